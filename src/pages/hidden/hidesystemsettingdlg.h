#pragma once
// The hidden system page, the fourth tab of the hidden-settings container:
// the unit's 16 hidden modes (choose one, recall it on the unit, store the
// unit's hidden EQs into it under a typed name) and the hidden presets
// (".qvxdat" in the "Mode" folder beside the executable: the hidden music
// record and the two hidden MIC records), listed, uploaded to the unit,
// saved from the model and deleted.
//
// A hidden-mode index from the unit outside 0..15 selects no mode; Load Mode
// and Save Mode then do nothing, and no name is read or written outside the
// 16 rows. Save Mode writes the typed name into its row only once the user
// has confirmed, and not at all when it does not fit. The presets go through
// the file block the system settings page carries too (pages/modefileblock.h):
// one name check, an all-or-nothing read of the exact size, an atomic save,
// nothing outside the folder; the file chosen for an upload is the list's
// current entry, which a right double-click moves to its row.
#include <QString>
#include <memory>

#include "pages/modefileblock.h"
#include "pages/pagedlg.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class CAudioData;
class CAudioSystemData;
class CLimitInputEdit;
class CStaticTrans;
class CXPButton;

class CHideSystemSettingDlg : public CPageDlg
{
public:
    enum : int {
        IDD_HIDE_SYSTEM_SETTING = 241,
        IDC_HSS_MODE_LABEL = 7210,
        IDC_HSS_NAME_LABEL = 7211,
        IDC_HSS_LOAD_MODE = 7212,
        IDC_HSS_SAVE_MODE = 7213,
        IDC_HSS_MODE_NAME = 7214,
        IDC_HSS_MODE_COMBO = 7215,
        IDC_HSS_FILE_LIST = 7216,
        IDC_HSS_FILE_LABEL = 7217,
        IDC_HSS_FILE_NAME = 7218,
        IDC_HSS_LOAD_FILE = 7219,
        IDC_HSS_SAVE_FILE = 7220,
        IDC_HSS_MODE_HEAD = 7221,
    };

    explicit CHideSystemSettingDlg(QWidget* parent = nullptr);
    ~CHideSystemSettingDlg() override;

    // The mode list and the current hidden mode from the model (the file
    // list is left as it is).
    void UpdateControls(int nChannel) override;
    void SetLanguageTexts();

    void OnModeSelChange(int nIndex);
    void RecallDeviceMode();
    void SaveDeviceMode();
    void ListPresetFiles();
    void OnFileListClick(int nRow);
    void UploadPresetFile();
    void SavePresetFile();
    void DeletePresetFile(int nRow);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The preset folder; empty: "Mode" beside the executable. Tests set their own.
    void SetModeFolder(const QString& folder) { m_pFiles->Store().SetFolder(folder); }
    // The window that gets the recall and upload; null: the main window.
    void SetMainWnd(QObject* pWnd) { m_pMainWnd = pWnd; }

    const CModeFileStore& Files() const { return m_pFiles->Store(); }
    QComboBox* ModeCombo() const { return m_cmbMode; }
    CLimitInputEdit* ModeNameEdit() const { return m_editModeName; }
    QTreeWidget* FileList() const { return m_pFiles->FileList(); }
    QLineEdit* FileNameEdit() const { return m_pFiles->NameEdit(); }

private:
    void CreateControls();
    QObject* MainWnd() const;
    // Load Mode and Save Mode: online ("Please connect the device" else) and
    // a mode in 0..15 chosen.
    bool CanUseMode();

    CStaticTrans* m_lblMode = nullptr;
    CStaticTrans* m_lblName = nullptr;
    CXPButton* m_btnLoadMode = nullptr;
    CXPButton* m_btnSaveMode = nullptr;
    CLimitInputEdit* m_editModeName = nullptr;
    QComboBox* m_cmbMode = nullptr;
    // The ".qvxdat" presets: the three hidden records, any number of them.
    std::unique_ptr<CModeFileBlock> m_pFiles;
    CStaticTrans* m_lblModeHead = nullptr;
    CAudioData* m_pAudioData = nullptr;
    CAudioSystemData* m_pSystemData = nullptr;
    QObject* m_pMainWnd = nullptr;
};
