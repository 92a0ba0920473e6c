#pragma once
// The Dynamic EQ page (page 1): the dynamic equaliser's three bands side by
// side, each a band column (gain, frequency, Q, BY/P/LS/HS) with its dynamics
// beside it: a work type (Off, Below, Above), threshold, attack, release and
// ratio. The module has one instance, so the page has no channel choice, no
// partner, no band window and no crossover; the band numbers are fixed marks,
// and the curve view keeps whichever band it selected itself.
#include "pages/eqpagedlg.h"

class CAudioDynamicEQData;
class CXPButton;

class CDynamicEQDlg : public CEqPageDlg
{
public:
    static constexpr int kBands = 3;
    // Control ids; each is the first of a run of three, one per band.
    enum {
        IDC_WORKTYPE_CAPTION = 1400,
        IDC_TYPE_LABEL = 1403,
        IDC_GAIN_LABEL = 1406,
        IDC_FREQ_LABEL = 1409,
        IDC_Q_LABEL = 1412,
        IDC_GAIN_FIELD = 1415,
        IDC_GAIN_SPIN = 1418,
        IDC_GAIN_SLIDER = 1421,
        IDC_FREQ_FIELD = 1424,
        IDC_FREQ_SPIN = 1427,
        IDC_Q_FIELD = 1430,
        IDC_Q_SPIN = 1433,
        IDC_TYPE = 1436, // BY, P, LS, HS: runs of three from here
        IDC_BELOW = 1448,
        IDC_ABOVE = 1451,
        IDC_OFF = 1454,
        // Dynamics rows: caption, then value label (+3) and slider (+6) runs;
        // threshold, attack, release and ratio follow each other every nine ids.
        IDC_THRESHOLD = 1457,
        IDC_BAND_NUMBER = 1496,
    };
    // Work types as the model stores them.
    enum EWorkType { kWorkOff, kWorkBelow, kWorkAbove, kWorkTypes };

    explicit CDynamicEQDlg(QWidget* parent = nullptr);

    // Full refresh: curve (band 0 selected, when on screen), band columns,
    // work types, dynamics rows. The channel is ignored.
    void UpdateControls(int nChannel) override;
    // Curve and band columns only (after the tool bar's EQ Reset).
    void ReloadBands(int nChannel) override;

    // Lights work type w of band b and stores it.
    void OnWorkTypeChanged(int nWorkType, int nBand);
    // The row of dynamics parameter p (CAudioDynamicEQData::EParam) of band b.
    CValueRow* DynamicsRow(int nParam, int nBand) const;

    CXPButton* m_btnBandNumber[kBands] = {};
    CXPButton* m_btnWorkType[kWorkTypes][kBands] = {}; // by work type

protected:
    bool OnPageCommand(int nId, int nCode) override;

private:
    void ShowWorkType(int nBand);

    CAudioDynamicEQData* m_pDynamicEQData = nullptr;
};
