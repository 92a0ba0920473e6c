#pragma once
// The Aux page (page 11, access level 1): the sound-enhance music and
// microphone EQs within the limits the sound enhance page sets (two editors;
// the curve view follows the one edited), and a settings block: the three
// initial volumes, the high-pass on the path from music to the main output,
// and the switches "L R Channels Alone" and "Mode Alone Volume".
//
// The switches decide from the stored value at each click: only a stored 1
// counts as on for LRLink's "linked" and for Mode Alone Volume's "on".
// Turning "L R Channels Alone" off links the channels: music channel 1, and
// the right main and surround channels of the scene, take the left ones'
// settings on the PC (nothing of the copies is sent; the link words and
// LRLink are).
#include <memory>

#include "pages/eqpagedlg.h"
#include "pages/hidden/hideoneeqeditor.h"

class CAudioMusicData;
class CAudioSoundEnhanceData;
class CAudioSystemData;
class CAudioVolSettingData;
class CComboxBtn;
class CStaticTrans;
class CXPButton;

class CHideOneDlg : public CEqPageDlg
{
public:
    enum : int {
        IDD_HIDE_ONE = 271,
        IDC_HO_TYPE_LABEL = 4454,
        IDC_HO_GAIN_LABEL = 4455,
        IDC_HO_FREQ_LABEL = 4456,
        IDC_HO_Q_LABEL = 4457,
        IDC_HO_MUSIC_BAND = 4458,  // band columns of the music EQ from here
        IDC_HO_SCALE = 4494,
        IDC_HO_MIC_BAND = 4495,    // band columns of the microphone EQ from here
        IDC_HO_MUSIC_HEAD = 4531,
        IDC_HO_MIC_HEAD = 4532,
        IDC_HO_HPF_TYPE_LABEL = 7400,
        IDC_HO_HPF_TYPE = 7401,
        IDC_HO_HPF_FREQ_LABEL = 7402,
        IDC_HO_HPF_FREQ_VALUE = 7403,
        IDC_HO_HPF_FREQ = 7404,
        IDC_HO_VOLUME_HEAD = 7406,
        IDC_HO_MUSIC_VOLUME_LABEL = 7407,
        IDC_HO_MUSIC_VOLUME_VALUE = 7408,
        IDC_HO_MUSIC_VOLUME = 7409,
        IDC_HO_MIC_VOLUME_LABEL = 7410,
        IDC_HO_MIC_VOLUME_VALUE = 7411,
        IDC_HO_MIC_VOLUME = 7412,
        IDC_HO_EFFECT_VOLUME_LABEL = 7413,
        IDC_HO_EFFECT_VOLUME_VALUE = 7414,
        IDC_HO_EFFECT_VOLUME = 7415,
        IDC_HO_LR_ALONE = 7416,
        IDC_HO_MODE_ALONE = 7417,
        IDC_HO_LR_ALONE_LABEL = 7418,
        IDC_HO_LR_ALONE_NOTE = 7419,
        IDC_HO_MODE_ALONE_LABEL = 7420,
        IDC_HO_MODE_ALONE_NOTE = 7421,
        IDC_HO_LR_ALONE_STATE = 7422,
        IDC_HO_MODE_ALONE_STATE = 7423,
    };
    static constexpr int kHpfTypeNotify = 1238;

    explicit CHideOneDlg(QWidget* parent = nullptr);
    ~CHideOneDlg() override;

    // Full refresh from the model: both EQs, the settings block, and (when
    // on screen) the curve view on the music EQ. The selections stay.
    void UpdateControls(int nChannel) override;
    // Drags on the music EQ arrive as set 0, on the microphone EQ as set 1.
    void OnCurveDragEq(int nEqPart, int nBand, bool bQ) override;

    void OnLeftRightIndependentToggle();
    void OnModeIndependentVolumeToggle();

    CHideOneEqEditor* MusicEditor() const;
    CHideOneEqEditor* MicEditor() const { return m_pMicEditor.get(); }
    CValueRow* HpfRow() const { return m_pHpfRow.get(); }
    CComboxBtn* HpfTypeButton() const { return m_cmbHpfType; }
    CXPButton* LeftRightSwitch() const { return m_btnLeftRight; }
    CXPButton* ModeVolumeSwitch() const { return m_btnModeVolume; }
    CStaticTrans* LeftRightState() const { return m_lblLeftRightState; }
    CStaticTrans* ModeVolumeState() const { return m_lblModeVolumeState; }

protected:
    CAudioModuleData* RowData() const override;
    bool OnPageCommand(int nId, int nCode) override;
    bool OnPageSlider(int nId) override;
    bool OnPageDropList(int nNotifyId, int nIndex) override;

private:
    void CreateSettings();
    void RefreshSettings();
    void ShowSwitch(CXPButton* pSwitch, CStaticTrans* pState, bool bOn);
    // Links the left and right channels on the PC: music, and the main and
    // surround sides of the scene.
    void LinkChannels();

    CAudioMusicData* m_pMusicData = nullptr;          // music channel 0: the high-pass and link words
    CAudioVolSettingData* m_pVolSetting = nullptr;
    CAudioSoundEnhanceData* m_pSoundEnhance = nullptr;
    CAudioSystemData* m_pSystemData = nullptr;
    std::unique_ptr<CHideOneEqEditor> m_pMicEditor;
    std::unique_ptr<CValueRow> m_pHpfRow;              // music word 92, not the volume rows' object
    CComboxBtn* m_cmbHpfType = nullptr;
    CXPButton* m_btnLeftRight = nullptr;
    CXPButton* m_btnModeVolume = nullptr;
    CStaticTrans* m_lblLeftRightState = nullptr;
    CStaticTrans* m_lblModeVolumeState = nullptr;
};
