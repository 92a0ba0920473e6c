#pragma once
// The Sound enhance page (page 10): the gain limits of the sound-enhance
// module's two 3-band EQs (music and MIC; module 21) and the band gains
// kept between them, the gain step the users' edits move by, and, while a
// unit is connected, the recall of a hidden mode.
//
// A grid of six rows (music bass, middle, treble, MIC bass, middle, treble)
// by three columns (Max Gain, Current, Max Decay) of gain fields. Lowering a
// maximum below the band's gain, or raising a minimum above it, moves the
// gain too; a gain typed outside its limits is held between them by the rule
// every editor of these bands shares (HoldBetweenLimits). After an edit the
// Current field shows the gain the band holds, "--" where that lies outside
// the field's range. The curve view shows the EQ edited last.
#include "pages/pagedlg.h"

class CAudioModuleData;
class CAudioSoundEnhanceData;
class CAudioSystemData;
class CFilter;
class CSxGroupBox;
class QComboBox;

class CSoundEnhanceDlg : public CPageDlg
{
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 3; // Max Gain, Current, Max Decay
    enum : int {
        IDC_SE_FIELD_FIRST = 4409,     // field of row r, column k: + 3r + k
        IDC_SE_SPIN_FIRST = 4427,
        IDC_SE_GROUP = 4447,
        IDC_SE_GAIN_STEP_CAPTION = 4451,
        IDC_SE_GAIN_STEP = 4452,
        IDC_SE_GAIN_STEP_LIST = 4453,
        IDC_SE_MODE_TITLE = 4533,
        IDC_SE_MODE_CAPTION = 4534,
        IDC_SE_MODE_LIST = 4535,
        IDC_SE_LOAD_MODE = 4536,
    };

    explicit CSoundEnhanceDlg(QWidget* parent = nullptr);

    // Full refresh from the model: the curve view shows the music EQ (while
    // the page is on screen), fields, gain step and the mode block.
    void UpdateControls(int nChannel = 0) override;
    // Recalls the hidden mode chosen in the list, after the user confirms.
    void LoadDeviceMode();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int MusicSelBand() const { return m_nMusicSelBand; }
    int MicSelBand() const { return m_nMicSelBand; }

    CSxGroupBox* m_grpLimit = nullptr;
    CNumEdit* m_editCell[kRows][kColumns] = {};
    CNumSpin* m_spinCell[kRows][kColumns] = {};
    CComboxBtn* m_cmbGainStep = nullptr;
    CStaticTrans* m_lblModeTitle = nullptr;
    CStaticTrans* m_lblMode = nullptr;
    QComboBox* m_cmbMode = nullptr;
    CXPButton* m_btnLoadMode = nullptr;

private:
    void CreateControls();
    void OnLimitCommand(int nRow, int nColumn);
    void OnGainStepChosen(int nIndex);
    void TakeCurve(bool bMic);
    void Redraw(int nBand);
    CFilter* Band(int nRow) const;
    void FillModeList();

    CAudioSoundEnhanceData* m_pSoundEnhanceData = nullptr;
    CAudioSystemData* m_pSystemData = nullptr;
    int m_nMusicSelBand = 0;
    int m_nMicSelBand = 0;
};
