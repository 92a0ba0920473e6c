#pragma once
// The second page of the side panel: the unit's three maximum volumes, its 16
// stored user modes (recall, store under a name) and the PC mode files
// (".q9dat", the whole model) in the "Mode" folder beside the executable:
// listed, saved, loaded into the unit and deleted.
//
// The file list, the file-name field and their buttons are the file block it
// shares with the hidden system page (pages/modefileblock.h), over the
// mode-file store: one name check, an all-or-nothing read of the exact size,
// an atomic save, nothing outside the mode folder, and a chosen file kept by
// name. A right double-click leaves the choice on the file chosen last.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "pages/modefileblock.h"
#include "pages/pagedlg.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QObject;
class CAudioData;
class CAudioVolSettingData;
class CAudioSystemData;
class CBitmapSlider;
class CLimitInputEdit;
class CStaticTrans;
class CXPButton;

enum : int {
    IDD_SYSTEM_SETTING = 144,
    IDC_SS_MAX_HEAD = 5000,
    IDC_SS_MAX_MUSIC_LABEL = 5001,
    IDC_SS_MAX_MUSIC_VALUE = 5002,
    IDC_SS_MAX_MUSIC = 5003,
    IDC_SS_MAX_MIC_LABEL = 5004,
    IDC_SS_MAX_MIC_VALUE = 5005,
    IDC_SS_MAX_MIC = 5006,
    IDC_SS_MAX_EFFECT_LABEL = 5007,
    IDC_SS_MAX_EFFECT_VALUE = 5008,
    IDC_SS_MAX_EFFECT = 5009,
    IDC_SS_MODE_LABEL = 5010,
    IDC_SS_NAME_LABEL = 5011,
    IDC_SS_LOAD_MODE = 5012,
    IDC_SS_SAVE_MODE = 5013,
    IDC_SS_MODE_NAME = 5014,
    IDC_SS_MODE_COMBO = 5015,
    IDC_SS_FILE_LIST = 5016,
    IDC_SS_FILE_LABEL = 5017,
    IDC_SS_FILE_NAME = 5018,
    IDC_SS_LOAD_FILE = 5019,
    IDC_SS_SAVE_FILE = 5020,
    IDC_SS_MODE_HEAD = 5021,
};

enum : UINT {
    IDB_MODE_LOAD_BUTTON = 222,
    IDB_MODE_LOAD_BUTTON_ON = 223,
    IDB_FILE_BUTTON = 226,
    IDB_FILE_BUTTON_ON = 227,
};

class CSystemSettingDlg : public CPageDlg
{
    Q_OBJECT
public:
    static constexpr int kMaxFiles = 1000;
    static constexpr int kNameLen = 20;

    explicit CSystemSettingDlg(QWidget* parent = nullptr);
    ~CSystemSettingDlg() override;

    bool OnInitDialog();
    void SetLanguageTexts();
    void UpdateControls();
    void UpdateMaxVolumeLabels();

    void OnSliderChanged(int nId, int nPos);
    void OnModeSelChange(int nIndex);
    void RecallDeviceMode();
    void SaveDeviceMode();
    void ListModeFiles();
    void SaveModeFile();
    void UploadModeFile();
    void OnFileListClick(int nRow);
    void DeleteModeFile(int nRow);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The mode folder; empty: "Mode" beside the executable. Tests set their own.
    void SetModeFolder(const QString& folder) { m_pFiles->Store().SetFolder(folder); }
    QString ModeFolder() const { return m_pFiles->Store().Folder(); }
    // The window that gets the recall and upload; null: the main window.
    void SetMainWnd(QObject* pWnd) { m_pMainWnd = pWnd; }

    QComboBox* ModeCombo() const { return m_cmbMode; }
    CLimitInputEdit* ModeNameEdit() const { return m_editModeName; }
    QTreeWidget* FileList() const { return m_pFiles->FileList(); }
    QLineEdit* FileNameEdit() const { return m_pFiles->NameEdit(); }
    CBitmapSlider* MaxSlider(int i) const { return m_sldMax[i]; }
    CStaticTrans* MaxLabel(int i) const { return m_lblMaxValue[i]; }
    const QStringList& FileNames() const { return m_pFiles->Store().Names(); }
    QString SelectedFileName() const { return m_pFiles->Store().SelectedName(); }

    CAudioData* m_pAudioData = nullptr;
    CAudioSystemData* m_pSystemData = nullptr;
    CAudioVolSettingData* m_pVolSetting = nullptr;

private:
    void CreateControls();
    void FillModeCombo();
    QObject* MainWnd() const;

    CStaticTrans* m_lblMaxHead = nullptr;
    CStaticTrans* m_lblMax[3] = {};
    CStaticTrans* m_lblMaxValue[3] = {};
    CBitmapSlider* m_sldMax[3] = {};
    CStaticTrans* m_lblModeHead = nullptr;
    CStaticTrans* m_lblMode = nullptr;
    CStaticTrans* m_lblName = nullptr;
    QComboBox* m_cmbMode = nullptr;
    CLimitInputEdit* m_editModeName = nullptr;
    CXPButton* m_btnLoadMode = nullptr;
    CXPButton* m_btnSaveMode = nullptr;
    // The ".q9dat" files: the whole model, at most kMaxFiles listed.
    std::unique_ptr<CModeFileBlock> m_pFiles;
    QObject* m_pMainWnd = nullptr;
};
