#include "pages/input/echodlg.h"

#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audioechodata.h"

namespace {
SEffectPageSpec EchoSpec()
{
    using E = CAudioEchoData;
    using F = SValueFormat;
    const F percent{F::kIntStep, 1.0, 0.0, nullptr, 0, "%"};
    const F preDelay{F::kIntStep, 1.0, 100.0, nullptr, 0, "ms"};   // v − 100 ms
    const F delay{F::kIntStep, 2.0, 0.0, nullptr, 0, "ms"};        // 2 × v ms
    const F rightDelay{F::kIntStep, 1.0, 50.0, nullptr, 0, "%"};   // v − 50 %

    SEffectPageSpec s{};
    s.nTypeLabel = 2303;
    s.nGainLabel = 2304;
    s.nFreqLabel = 2305;
    s.nQLabel = 2306;
    s.nBandButton = 2307;
    s.nGainField = 2314;
    s.nGainSpin = 2321;
    s.nGainSlider = 2328;
    s.nFreqField = 2335;
    s.nFreqSpin = 2342;
    s.nQField = 2349;
    s.nQSpin = 2356;
    s.nType = 2363;
    //      type caption, drop, notify, freq caption, label, slider; then their places
    s.hp = {2400, 2401, CEchoDlg::IDC_HP_NOTIFY, 2404, 2405, 2406, 322, 54, 370, 52, 322, 66, 376, 66, 322, 75};
    s.lp = {2402, 2403, CEchoDlg::IDC_LP_NOTIFY, 2407, 2408, 2409, 322, 86, 370, 85, 322, 98, 376, 98, 322, 106};
    s.nXoverCaption = 2398;
    s.xXoverCaption = 348;
    s.yXoverCaption = 41;
    s.nXoverTextSlot = 11;
    s.effectPhase = {CEchoDlg::IDC_EFFECT_PHASE, E::EffectPhase, 404, 12};
    s.directPhase = {CEchoDlg::IDC_DIRECT_PHASE, E::DirectPhase, 404, 32};
    s.rows = {
        // caption, word, max, format, text, x, caption y and width, value x and width, slider y
        {CEchoDlg::IDC_EFFECT_VOLUME, E::EffectVolume, 100, percent, 0, 322, 3, 70, 396, 20, 12},
        {CEchoDlg::IDC_DIRECT_VOLUME, E::DirectVolume, 100, percent, 1, 322, 23, 70, 396, 20, 32},
        {CEchoDlg::IDC_PRE_DELAY, E::PreDelay, 250, preDelay, 2, 418, 3, 56, 476, 24, 12},
        {CEchoDlg::IDC_DELAY, E::Delay, 250, delay, 3, 418, 25, 56, 476, 24, 35},
        {CEchoDlg::IDC_REPEAT, E::Repeat, 90, percent, 4, 418, 48, 56, 476, 24, 58},
        {CEchoDlg::IDC_RIGHT_PRE_DELAY, E::RightPreDelay, 50, percent, 5, 418, 72, 56, 476, 24, 83},
        {CEchoDlg::IDC_RIGHT_DELAY, E::RightDelay, 100, rightDelay, 6, 418, 98, 56, 476, 24, 106},
    };
    s.nScaleStrip = 2429;
    s.nSeparator = 2430;
    s.nUnits = 2;
    s.pfnUnit = [](CAudioData& d, int n) -> CAudioModuleData* { return d.GetEchoData(n); };
    s.pfnCurve = &CDrawCurve::SetEchoChannel;
    return s;
}
} // namespace

CEchoDlg::CEchoDlg(QWidget* parent)
    : CEffectPageDlg(parent, EchoSpec())
{
}
