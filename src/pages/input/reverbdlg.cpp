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

    SEffectPageSpec s{};
    s.nTypeLabel = 2600;
    s.nGainLabel = 2601;
    s.nFreqLabel = 2602;
    s.nQLabel = 2603;
    s.nBandButton = 2604;
    s.nGainField = 2611;
    s.nGainSpin = 2618;
    s.nGainSlider = 2625;
    s.nFreqField = 2660;
    s.nFreqSpin = 2667;
    s.nQField = 2674;
    s.nQSpin = 2681;
    s.nType = 2632;
    //      type caption, drop, notify, freq caption, label, slider; then their places
    s.hp = {2696, 2714, CReverbDlg::IDC_HP_NOTIFY, 2698, 2699, 2700, 322, 55, 369, 53, 322, 67, 376, 67, 322, 76};
    s.lp = {2697, 2715, CReverbDlg::IDC_LP_NOTIFY, 2701, 2702, 2703, 322, 88, 369, 86, 322, 100, 376, 100, 322, 109};
    s.nXoverCaption = 2694;
    s.xXoverCaption = 335;
    s.yXoverCaption = 43;
    s.nXoverTextSlot = 12;
    s.effectPhase = {CReverbDlg::IDC_EFFECT_PHASE, R::EffectPhase, 405, 13};
    s.directPhase = {CReverbDlg::IDC_DIRECT_PHASE, R::DirectPhase, 405, 34};
    s.rows = {
        // caption, word, max, format, text, x, caption y and width, value x and width, slider y, right-aligned
        {CReverbDlg::IDC_EFFECT_VOLUME, R::EffectVolume, 100, percent, 7, 322, 3, 62, 385, 20, 13},
        {CReverbDlg::IDC_DIRECT_VOLUME, R::DirectVolume, 100, percent, 8, 322, 24, 62, 385, 20, 33},
        {CReverbDlg::IDC_PRE_DELAY, R::PreDelay, 100, preDelay, 9, 418, 3, 50, 469, 30, 13, true},
        {CReverbDlg::IDC_REVERB_TIME, R::ReverbTime, kReverbTimeCount - 1, reverbTime, 10, 418, 24, 42, 461, 38, 33,
         true},
    };
    s.nScaleStrip = 2716;
    s.nSeparator = 2717;
    s.nUnits = 1;
    s.pfnUnit = [](CAudioData& d, int) -> CAudioModuleData* { return &d.m_dataReverb; };
    s.pfnCurve = &CDrawCurve::SetReverbChannel;
    return s;
}
} // namespace

CReverbDlg::CReverbDlg(QWidget* parent)
    : CEffectPageDlg(parent, ReverbSpec())
{
}
