#pragma once
// The Reverb page of the effect container: the reverb (module 7, one
// instance) — its 7-band EQ with crossover, effect and direct volumes with
// their phase, pre-delay and reverb time. The twin of the Echo page.
#include "pages/input/effectpagedlg.h"

class CReverbDlg : public CEffectPageDlg
{
public:
    enum {
        IDC_EFFECT_VOLUME = 2688, // caption; value label and slider follow
        IDC_DIRECT_VOLUME = 2691,
        IDC_PRE_DELAY = 2704,
        IDC_REVERB_TIME = 2707,
        IDC_EFFECT_PHASE = 2710,
        IDC_DIRECT_PHASE = 2711,
        IDC_HP_NOTIFY = 2712,
        IDC_LP_NOTIFY = 2713,
    };

    explicit CReverbDlg(QWidget* parent = nullptr);
};
