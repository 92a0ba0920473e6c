#include "pages/input/reverbdlg.h"

#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audioreverbdata.h"

namespace {
SEffectPageSpec ReverbSpec()
{
    using R = CAudioReverbData;
    using F = SValueFormat;
    const F percent{F::kIntStep, 1.0, 0.0, nullptr, 0, "%"};
    const F preDelay{F::kIntStep, 2.0, 0.0, nullptr, 0, "ms"}; // 2 × v ms
    const F reverbTime{F::kTable, 1.0, 0.0, gReverbTimeTable, kReverbTimeCount, "ms"};

    return SEffectPageSpec{
        .bands = {2600, 2601, 2602, 2603, 2604, 2611, 2618, 2625, 2660, 2667, 2674, 2681, 2632},
        // type caption, drop, notify, freq caption, label, slider; then their places
        .hp = {2696, 2714, CReverbDlg::IDC_HP_NOTIFY, 2698, 2699, 2700, 322, 55, 336, 53, 322, 67, 376, 67, 322, 76},
        .lp = {2697, 2715, CReverbDlg::IDC_LP_NOTIFY, 2701, 2702, 2703, 322, 88, 336, 86, 322, 100, 376, 100, 322, 109},
        .nXoverCaption = 2694,
        .xXoverCaption = 335,
        .yXoverCaption = 43,
        .nXoverTextSlot = 12,
        .effectPhase = {CReverbDlg::IDC_EFFECT_PHASE, R::EffectPhase, 405, 13},
        .directPhase = {CReverbDlg::IDC_DIRECT_PHASE, R::DirectPhase, 405, 34},
        .rows =
            {
                // caption, word, max, format, text, x, caption y and width, value x and width, slider y,
                // value right-aligned
                {CReverbDlg::IDC_EFFECT_VOLUME, R::EffectVolume, 100, percent, 7, 322, 3, 62, 385, 20, 13},
                {CReverbDlg::IDC_DIRECT_VOLUME, R::DirectVolume, 100, percent, 8, 322, 24, 62, 385, 20, 33},
                {CReverbDlg::IDC_PRE_DELAY, R::PreDelay, 100, preDelay, 9, 418, 3, 50, 469, 30, 13, true},
                {CReverbDlg::IDC_REVERB_TIME, R::ReverbTime, kReverbTimeCount - 1, reverbTime, 10, 418, 24, 42, 461,
                 38, 33, true},
            },
        .nScaleStrip = 2716,
        .nSeparator = 2717,
        .nUnits = 1,
        .pfnUnit = [](CAudioData& d, int) -> CAudioModuleData* { return &d.m_dataReverb; },
        .pfnCurve = &CDrawCurve::SetReverbChannel,
    };
}
} // namespace

CReverbDlg::CReverbDlg(QWidget* parent)
    : CEffectPageDlg(parent, ReverbSpec())
{
}
