#pragma once
// The page bar: the strip of page buttons between the title strip and the
// page area. All page switching goes through SelectPage. It also shows the
// link state, holds the Connect button and the Aux button of the hidden
// settings.
#include <QWidget>

#include "platform/wndbase.h"

class CXPButton;
class CStaticTrans;
class CDrawCurve;

constexpr unsigned IDT_CONNECT_BUTTON = 16;

enum : int {
    IDC_PAGE_MUSIC = 6200, // pages 0..10 are 6200..6210
    IDC_PAGE_STATUS = 6211,
    IDC_PAGE_CONNECT = 6212,
    IDC_PAGE_LANGUAGE = 6214,
    IDC_PAGE_AUX = 6215,
};

enum : UINT {
    IDB_PAGE_BUTTON_ON = 166,
    IDB_PAGE_BUTTON = 167,
    IDB_CONNECT_BUTTON = 205,
    IDB_CONNECT_BUTTON_ON = 206,
    IDB_LANGUAGE_BUTTON = 208,
    IDB_AUX_BUTTON_ON = 265,
    IDB_AUX_BUTTON = 266,
};

class CSwitchChDlg : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int kPageButtons = 11;
    static constexpr int kConnectHoldTicks = 5; // re-enabled on the tick after this many

    explicit CSwitchChDlg(QWidget* parent = nullptr);
    ~CSwitchChDlg() override;

    bool OnInitDialog();
    void SetTexts();

    // Shows page n (0..12); callers set gCurPage first.
    void SelectPage(int n);

    void OnMusicButton();
    void OnDynamicEQButton();
    void OnMic1Button();
    void OnMic2Button();
    void OnEffectButton();
    void OnMainOutButton();
    void OnSurroundButton();
    void OnCenterButton();
    void OnSubButton();
    void OnRecordButton();
    void OnSoundEnhanceButton();
    void OnAuxButton();
    void OnStatusClick();
    void OnConnectButton();
    LRESULT OnSelectMicPage(WPARAM wParam);
    LRESULT OnShowHiddenPage();
    LRESULT OnAccessLevel1();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(unsigned id) override;

    CXPButton* PageButton(int n) const { return (n >= 0 && n < kPageButtons) ? m_btnPage[n] : nullptr; }
    CStaticTrans* StatusLabel() const { return m_lblStatus; }
    CXPButton* ConnectButton() const { return m_btnConnect; }
    CXPButton* AuxButton() const { return m_btnAux; }
    CXPButton* LanguageButton() const { return m_btnLanguage; }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A page-bar button of pages 0..10: gCurPage, SelectPage, sound-enhance flag.
    void OnPageButton(int n);
    void ApplyAccessButtons(int n);
    void ShowPage(int n);

    CStaticTrans* m_lblStatus = nullptr;
    CXPButton* m_btnAux = nullptr;
    CXPButton* m_btnLanguage = nullptr;
    CXPButton* m_btnConnect = nullptr;
    CXPButton* m_btnPage[kPageButtons] = {};
    CDrawCurve* m_pDrawCurve = nullptr;
    int m_nStatusClicks = 0;
    int m_nConnectTicks = 0;
};
