#pragma once
// The page tool bar between the page area and the curve view: the live
// spectrum (Spectrum, Catch), the channel pair switches (Sync, Left, Right),
// manual / automatic mode and the scene of the output pages (Manual, Auto,
// Sing, Disco), and the reset and bypass of the shown instance's parametric
// EQ (EQ Reset, EQ Bypass). After every page change the page bar calls
// UpdateForPage, which shows the buttons that make sense there and lights
// them from the model.
#include <QWidget>

#include "platform/wndbase.h"

class CAudioData;
class CAudioModuleData;
class CCommand;
class CDrawCurve;
class CXPButton;
class CPageDlg;
struct SPageRow;

// Written here first (the tool bar), read by the output pages.
extern int gSpectrumState;   // 0 off, 1 running, 2 frozen
extern int gMainOutSideLeft; // 1: Left was chosen last on the main output page
extern int gAroundSideLeft;  // the same on the surround page

enum : int {
    IDD_OTHER = 141,
    IDC_TB_SPECTRUM = 6507,
    IDC_TB_CATCH = 6508,
    IDC_TB_SYNC = 6509,
    IDC_TB_LEFT = 6510,
    IDC_TB_RIGHT = 6511,
    IDC_TB_MANUAL = 6512,
    IDC_TB_AUTO = 6513,
    IDC_TB_SING = 6514,
    IDC_TB_DISCO = 6515,
    IDC_TB_EQ_RESET = 6517,
    IDC_TB_EQ_BYPASS = 6518,
};

enum : UINT {
    IDB_TOOL_BUTTON_ON = 211,
    IDB_TOOL_BUTTON = 212,
    IDB_TOOL_AUTO_ON = 272,
};

class COtherDlg : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    explicit COtherDlg(QWidget* parent = nullptr);
    ~COtherDlg() override;

    bool OnInitDialog();
    void SetLanguageTexts();
    void UpdateForPage();

    void OnSpectrumButton();
    void OnCatchButton();
    void OnSyncButton();
    void OnLeftButton();
    void OnRightButton();
    void OnManualButton();
    void OnAutoButton();
    void OnSingButton();
    void OnDiscoButton();
    void ResetEQ();
    void OnEqBypassButton();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Model, queue and curve view; taken from the application object and
    // gDrawCurve at initialisation (tests set their own).
    void SetAudioData(CAudioData* p) { m_pAudioData = p; }
    void SetCommand(CCommand* p) { m_pCommand = p; }
    void SetDrawCurve(CDrawCurve* p) { m_pDrawCurve = p; }

    // The instance whose EQ the shown page edits (as the bypass guard reads
    // it), or null on a page without one.
    CAudioModuleData* ShownEqInstance() const;

    CXPButton* m_btnSpectrum = nullptr;
    CXPButton* m_btnCatch = nullptr;
    CXPButton* m_btnSync = nullptr;
    CXPButton* m_btnLeft = nullptr;
    CXPButton* m_btnRight = nullptr;
    CXPButton* m_btnManual = nullptr;
    CXPButton* m_btnAuto = nullptr;
    CXPButton* m_btnSing = nullptr;
    CXPButton* m_btnDisco = nullptr;
    CXPButton* m_btnEqReset = nullptr;
    CXPButton* m_btnEqBypass = nullptr;
    CAudioData* m_pAudioData = nullptr;
    CDrawCurve* m_pDrawCurve = nullptr;
    CCommand* m_pCommand = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void OnChannelButton(int nWhich); // 0 Sync, 1 Left, 2 Right
    void OnSceneButton(int nScene);
    void LightTriple(CXPButton* pLit);
    void ShowBypassLook(const CAudioModuleData* p);
    void LightBypass(const CAudioModuleData* p);
    CAudioModuleData* BypassShown(const SPageRow& row) const;
    void ShowOutputPage(const SPageRow& row, bool bManual);
    void SetOutputEdit(const SPageRow& row, bool bEnable);
    void RefreshPage(const SPageRow& row);
    const SPageRow* ScenePage() const;
    void SpectrumFailed();
    bool OpenRecorder();
    bool StartRecorder();
    void OnCaptureFailed();
    void InvalidateCurve();
};

// Shared looks of the tool bar buttons.
void SetToolLook(CXPButton* btn, int nCheck, COLORREF clrText);
