#pragma once
// The Music page (page 0, shown first): the 15-band EQ and the crossover of
// the two music channels (left = module 0, right = module 1), and the input
// section that exists once for the unit and lives in the left channel: the
// input source, five input volumes sharing one place (the row of the chosen
// source is shown) and the key control.
//
// The edited channel is gMusicChannel (the tool bar's Left and Right); while
// the channels are linked it is the left one, and so is the channel the curve
// view shows, so a drag on the curve is the left channel's edit and its copy
// into the right one cannot undo it.
#include "pages/eqpagedlg.h"

class CBitmapSlider;
class CComboxBtn;
class CMusicBandEditor;
class CNumEdit;
class CNumSpin;
class CStaticTrans;

class CMusicDlg : public CEqPageDlg
{
public:
    static constexpr int kBands = 15;
    static constexpr int kColumns = 8;
    static constexpr int kInputSources = 6; // "Auto" and five inputs
    static constexpr int kVolumeRows = 5;

    enum {
        IDC_TYPE_LABEL = 1100, IDC_GAIN_LABEL = 1101, IDC_FREQ_LABEL = 1102, IDC_Q_LABEL = 1103,
        IDC_BAND_BUTTON = 1104, IDC_GAIN_FIELD = 1112, IDC_GAIN_SPIN = 1120, IDC_GAIN_SLIDER = 1128,
        IDC_FREQ_FIELD = 1136, IDC_FREQ_SPIN = 1144, IDC_Q_FIELD = 1152, IDC_Q_SPIN = 1160, IDC_TYPE = 1168,
        IDC_BAND_SCROLL = 1200, IDC_PICTURE_SCALE = 1201, IDC_PICTURE_SEPARATOR = 1202,
        IDC_INPUT_LABEL = 1203, IDC_INPUT_SELECT = 1204,
        IDC_OPTI_LABEL = 1207, IDC_OPTI_VOLUME = 1208, IDC_OPTI_SPIN = 1209,
        IDC_IN1_LABEL = 1210, IDC_IN1_VOLUME = 1211, IDC_IN1_SPIN = 1212,
        IDC_IN2_LABEL = 1213, IDC_IN2_VOLUME = 1214, IDC_IN2_SPIN = 1215,
        IDC_HP_TYPE_LABEL = 1216, IDC_HP_TYPE = 1217, IDC_LP_TYPE_LABEL = 1218, IDC_LP_TYPE = 1219,
        IDC_KEY_CONTROL_LABEL = 1220, IDC_KEY_CONTROL_VALUE = 1221, IDC_KEY_CONTROL_SLIDER = 1222,
        IDC_HP_FREQ_LABEL = 1223, IDC_HP_FREQ_VALUE = 1224, IDC_HP_FREQ_SLIDER = 1225,
        IDC_LP_FREQ_LABEL = 1226, IDC_LP_FREQ_VALUE = 1227, IDC_LP_FREQ_SLIDER = 1228,
        IDC_INPUT_LIST = 1229, IDC_HP_TYPE_LIST = 1231, IDC_LP_TYPE_LIST = 1232,
        IDC_BLUETOOTH_LABEL = 1239, IDC_USB_LABEL = 1240, IDC_BLUETOOTH_VOLUME = 1241, IDC_USB_VOLUME = 1242,
        IDC_BLUETOOTH_SPIN = 1243, IDC_USB_SPIN = 1244,
    };

    explicit CMusicDlg(QWidget* parent = nullptr);

    // Full refresh: the curve (when on screen), band columns and crossover of
    // music channel nSide (the left one while linked), the input section
    // from the left channel.
    void UpdateControls(int nSide) override;
    // Band columns and curve of channel nSide (the left one while linked):
    // after the tool bar's Left or Right the curve shows that channel and
    // its drags edit it.
    void ReloadBands(int nSide) override;

    // Shows a key-control value 0..14 as "%d" of value − 7; the model is not touched.
    void ShowKeyControl(int nValue);

    CMusicBandEditor* MusicEditor() const;

    // The input section. Volume rows in source order: IN1, IN2, OPTI,
    // Bluetooth, USB (source s shows row s − 1).
    struct SVolumeRow
    {
        CStaticTrans* m_lblCaption = nullptr;
        CNumEdit* m_editVolume = nullptr;
        CNumSpin* m_spinVolume = nullptr;
        int nSlot = 0;
    };
    CStaticTrans* m_lblInput = nullptr;
    CComboxBtn* m_cmbInput = nullptr;
    SVolumeRow m_volume[kVolumeRows];
    CStaticTrans* m_lblKeyControlValue = nullptr;
    CBitmapSlider* m_sliderKeyControl = nullptr;

protected:
    // The key-control row edits the left channel, which holds the input section.
    CAudioModuleData* RowData() const override;
    int RowChannel() const override { return 0; }
    bool OnPageCommand(int nId, int nCode) override;
    bool OnPageDropList(int nNotifyId, int nIndex) override;

private:
    void CreateInputSection();
    // The input list for gMusicInputCount, then the stored source shown.
    void RefreshInputSource();
    // Which volume row shows, and whether the rows can be edited, for source s.
    void ShowInputRows(int nSource);
    CValueRow* m_pKeyRow = nullptr;
};
