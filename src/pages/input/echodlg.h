#pragma once
// The Echo page of the effect container: echo unit A (module 5) or B
// (module 6), whichever the container bound last — its 7-band EQ with
// crossover, effect and direct volumes with their phase, pre-delay, delay,
// repeat and the right channel's pre-delay and delay.
#include "pages/input/effectpagedlg.h"

class CEchoDlg : public CEffectPageDlg
{
public:
    enum {
        IDC_EFFECT_VOLUME = 2392, // caption; value label and slider follow
        IDC_DIRECT_VOLUME = 2395,
        IDC_PRE_DELAY = 2410,
        IDC_DELAY = 2413,
        IDC_REPEAT = 2416,
        IDC_RIGHT_PRE_DELAY = 2419,
        IDC_RIGHT_DELAY = 2422,
        IDC_EFFECT_PHASE = 2425,
        IDC_DIRECT_PHASE = 2426,
        IDC_HP_NOTIFY = 2427,
        IDC_LP_NOTIFY = 2428,
    };

    // Bound to echo unit A until the container binds another.
    explicit CEchoDlg(QWidget* parent = nullptr);
};
