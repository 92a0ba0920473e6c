#pragma once
// The front page of the side panel: the unit's three master volumes and their
// limits, the recall of user modes 1..6 (the seventh button shows a higher
// current mode), the panel lock with its 4-digit password, and the unit's
// network address. Volume, limit, lock and password go into the model as
// changed words; a recall and a new address go to the main window.
#include <QString>
#include <QWidget>

#include "pages/pagedlg.h"

class QLineEdit;
class QObject;
class CAudioData;
class CAudioVolSettingData;
class CAudioSystemData;
class CBitmapSlider;
class CLimitInputEdit;
class CStaticTrans;
class CXPButton;

enum : int {
    IDD_MAIN_CONTROL = 145,
    IDC_MC_MUSIC_HEAD = 4700,
    IDC_MC_MUSIC_VALUE = 4701,
    IDC_MC_MUSIC_LEVEL = 4702,
    IDC_MC_MUSIC_LIMIT_VALUE = 4703,
    IDC_MC_MUSIC_LIMIT = 4704,
    IDC_MC_MIC_HEAD = 4705,
    IDC_MC_MIC_VALUE = 4706,
    IDC_MC_MIC_LEVEL = 4707,
    IDC_MC_MIC_LIMIT_VALUE = 4708,
    IDC_MC_MIC_LIMIT = 4709,
    IDC_MC_EFFECT_HEAD = 4710,
    IDC_MC_EFFECT_VALUE = 4711,
    IDC_MC_EFFECT_LEVEL = 4712,
    IDC_MC_EFFECT_LIMIT_VALUE = 4713,
    IDC_MC_EFFECT_LIMIT = 4714,
    IDC_MC_MODE1 = 4715, // .. 4720 for modes 1..6
    IDC_MC_MODE_MORE = 4721,
    IDC_MC_LOCK_ENABLE = 4722,
    IDC_MC_LOCK_DISABLE = 4723,
    IDC_MC_NEW_LABEL = 4725,
    IDC_MC_OLD_LABEL = 4724,
    IDC_MC_PASSWORD_HEAD = 4726,
    IDC_MC_OLD_PASSWORD = 4727,
    IDC_MC_NEW_PASSWORD = 4728,
    IDC_MC_ADDRESS_HEAD = 4729,
    IDC_MC_ADDRESS = 4730,
    IDC_MC_PORT = 4731,
    IDC_MC_MODE_HEAD = 4732,
    IDC_MC_LOCK_HEAD = 4733,
    IDC_MC_CHECK_OLD = 4734,
    IDC_MC_MODIFY = 4735,
    IDC_MC_APPLY_ADDRESS = 4736,
};

enum : UINT {
    IDB_SIDE_LEVEL_CHANNEL = 255,
    IDB_SIDE_LEVEL_ACTIVE = 256,
    IDB_SIDE_LEVEL_THUMB = 257,
    IDB_SIDE_LEVEL_THUMB_ON = 258,
    IDB_SIDE_LIMIT_CHANNEL = 259,
    IDB_SIDE_LIMIT_ACTIVE = 260,
    IDB_SIDE_LIMIT_THUMB = 261,
    IDB_SIDE_LIMIT_THUMB_ON = 262,
    IDB_MODE_BUTTON = 263,
    IDB_MODE_BUTTON_ON = 264,
    IDB_LOCK_DISABLE_ON = 217,
    IDB_LOCK_BUTTON = 218,
    IDB_LOCK_ENABLE_ON = 273,
    IDB_SMALL_OK_BUTTON = 270,
};

// One step of a volume: up stops at the hard top 84 and then at the maximum
// the user set; down stops at 0. Returns the new value (unchanged when stuck).
int VolumeStep(int nCurrent, int nMax, bool bUp);

class CMainControlDlg : public CPageDlg
{
    Q_OBJECT
public:
    // Volume rows of the page.
    enum EVolume { VolMusic = 0, VolMic = 1, VolEffect = 2 };

    explicit CMainControlDlg(QWidget* parent = nullptr);
    ~CMainControlDlg() override;

    bool OnInitDialog();
    void SetLanguageTexts();
    void UpdateControls();
    void UpdateVolumeLabels();
    void ShowCurrentMode(int nMode);

    void OnSliderChanged(int nId, int nPos);
    void OnModeButton(int k); // k = 1..6
    void OnModeButton1() { OnModeButton(1); }
    void OnModeButton2() { OnModeButton(2); }
    void OnModeButton3() { OnModeButton(3); }
    void OnModeButton4() { OnModeButton(4); }
    void OnModeButton5() { OnModeButton(5); }
    void OnModeButton6() { OnModeButton(6); }
    void OnMoreModesButton() {}
    void OnEnableLock();
    void OnDisableLock();
    void OnCheckOldPassword();
    void OnModifyPassword();
    void OnApplyAddress();
    // One step of a volume (the main window's shortcuts): the model takes
    // it, the volume's slider and value label show it.
    void StepVolume(int nVolume, bool bUp);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The window that gets the mode recall; null: the main window (gMainDlg).
    void SetMainWnd(QObject* pWnd) { m_pMainWnd = pWnd; }

    // Controls the main window's volume shortcuts and the tests reach.
    CBitmapSlider* LevelSlider(int nVolume) const { return m_sldLevel[nVolume]; }
    CBitmapSlider* LimitSlider(int nVolume) const { return m_sldLimit[nVolume]; }
    CStaticTrans* LevelLabel(int nVolume) const { return m_lblLevel[nVolume]; }
    CStaticTrans* LimitLabel(int nVolume) const { return m_lblLimit[nVolume]; }
    CXPButton* ModeButton(int i) const { return m_btnMode[i]; } // 0..5 numbered, 6 "..."
    CXPButton* EnableLockButton() const { return m_btnEnable; }
    CXPButton* DisableLockButton() const { return m_btnDisable; }
    CLimitInputEdit* OldPasswordEdit() const { return m_editOld; }
    CLimitInputEdit* NewPasswordEdit() const { return m_editNew; }
    QLineEdit* AddressEdit() const { return m_editAddress; }
    QLineEdit* PortEdit() const { return m_editPort; }

    // A dotted IPv4 address normalised ("010.0.0.1" -> "10.0.0.1"); 0 when
    // blank, -1 when not four fields of 0..255, 1 when valid.
    static int ParseAddress(const QString& text, QString& normalised);

    CAudioData* m_pAudioData = nullptr;
    CAudioVolSettingData* m_pVolSetting = nullptr;
    CAudioSystemData* m_pSystemData = nullptr;

protected:

private:
    void CreateControls();
    void ShowLockState(bool bLocked);
    void EnablePasswordField(CLimitInputEdit* edit, bool bEnable);
    QObject* MainWnd() const;

    CStaticTrans* m_lblHead[3] = {};
    CStaticTrans* m_lblLevel[3] = {};
    CStaticTrans* m_lblLimit[3] = {};
    CBitmapSlider* m_sldLevel[3] = {};
    CBitmapSlider* m_sldLimit[3] = {};
    CStaticTrans* m_lblModeHead = nullptr;
    CXPButton* m_btnMode[7] = {};
    CStaticTrans* m_lblLockHead = nullptr;
    CXPButton* m_btnEnable = nullptr;
    CXPButton* m_btnDisable = nullptr;
    CStaticTrans* m_lblPasswordHead = nullptr;
    CStaticTrans* m_lblOld = nullptr;
    CStaticTrans* m_lblNew = nullptr;
    CLimitInputEdit* m_editOld = nullptr;
    CLimitInputEdit* m_editNew = nullptr;
    CXPButton* m_btnCheckOld = nullptr;
    CXPButton* m_btnModify = nullptr;
    CStaticTrans* m_lblAddressHead = nullptr;
    QLineEdit* m_editAddress = nullptr;
    QLineEdit* m_editPort = nullptr;
    CXPButton* m_btnApplyAddress = nullptr;
    QObject* m_pMainWnd = nullptr;
};
