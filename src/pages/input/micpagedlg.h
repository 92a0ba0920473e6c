#pragma once
// What the MIC 1 and MIC 2 pages share: one microphone channel's 20-band EQ
// with crossover (eight band columns), input level, feedback suppression,
// limiter and noise gate. The two pages differ only in their control ids,
// the channel they are bound to and how they keep a linked edit to one frame
// (see SPartnerPolicy): their classes give the data.
#include "pages/eqpagedlg.h"

// The ids of one microphone page.
struct SMicPageIds
{
    int nBase;          // first id of the EQ rows: labels, buttons, fields, spins, sliders, types
    int nScroll;
    int nDividerA, nDividerB;
    int nInputLevel;    // caption of the first row; rows of three (caption, value, slider) follow
    int nFeedback;
    int nLimitTitle, nLimitSpacer;
    int nLimitThreshold, nLimitAttack, nLimitRelease, nLimitRatio;
    int nHpTypeCaption, nLpTypeCaption;
    int nHpFreqCaption, nLpFreqCaption;   // value label and slider follow each
    int nGateTitle, nGateSpacer;
    int nGateThreshold, nGateAttack, nGateRelease;
    int nHpNotify, nLpNotify, nHpDrop, nLpDrop;
    int nLowPassDy = 0; // the low-pass rows of one template sit a unit lower
    int nLimitTitleSlot, nGateTitleSlot; // UI text group 7
};

class CMicPageDlg : public CEqPageDlg
{
public:
    static constexpr int kBands = 20;
    static constexpr int kColumns = 8;

    CMicPageDlg(QWidget* parent, int nChannel, const SMicPageIds& ids, bool bSecond);

    // Full refresh: curve (when on screen), band columns, crossover, microphone rows.
    void UpdateControls(int nChannel) override;
    // Rebinds the channel; band columns and curve only.
    void ReloadBands(int nChannel) override;

    int Channel() const { return m_nChannel; }
    CAudioModuleData* ChannelData() const;

private:
    void BindChannel(int nChannel);

    int m_nChannel;
};
