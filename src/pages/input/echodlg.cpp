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

    return SEffectPageSpec{
        .bands = {2303, 2304, 2305, 2306, 2307, 2314, 2321, 2328, 2335, 2342, 2349, 2356, 2363},
        // type caption, drop, notify, freq caption, label, slider; then their places
        .hp = {2400, 2401, CEchoDlg::IDC_HP_NOTIFY, 2404, 2405, 2406, 322, 54, 336, 52, 322, 66, 376, 66, 322, 75},
        .lp = {2402, 2403, CEchoDlg::IDC_LP_NOTIFY, 2407, 2408, 2409, 322, 86, 336, 85, 322, 98, 376, 98, 322, 106},
        .nXoverCaption = 2398,
        .xXoverCaption = 348,
        .yXoverCaption = 41,
        .nXoverTextSlot = 11,
        .effectPhase = {CEchoDlg::IDC_EFFECT_PHASE, E::EffectPhase, 404, 12},
        .directPhase = {CEchoDlg::IDC_DIRECT_PHASE, E::DirectPhase, 404, 32},
        .rows =
            {
                // caption, word, max, format, text, x, caption y and width, value x and width, slider y
                {CEchoDlg::IDC_EFFECT_VOLUME, E::EffectVolume, 100, percent, 0, 322, 3, 70, 396, 20, 12},
                {CEchoDlg::IDC_DIRECT_VOLUME, E::DirectVolume, 100, percent, 1, 322, 23, 70, 396, 20, 32},
                {CEchoDlg::IDC_PRE_DELAY, E::PreDelay, 250, preDelay, 2, 418, 3, 56, 476, 24, 12},
                {CEchoDlg::IDC_DELAY, E::Delay, 250, delay, 3, 418, 25, 56, 476, 24, 35},
                {CEchoDlg::IDC_REPEAT, E::Repeat, 90, percent, 4, 418, 48, 56, 476, 24, 58},
                {CEchoDlg::IDC_RIGHT_PRE_DELAY, E::RightPreDelay, 50, percent, 5, 418, 72, 56, 476, 24, 83},
                {CEchoDlg::IDC_RIGHT_DELAY, E::RightDelay, 100, rightDelay, 6, 418, 98, 56, 476, 24, 106},
            },
        .nScaleStrip = 2429,
        .nSeparator = 2430,
        .nUnits = 2,
        .pfnUnit = [](CAudioData& d, int n) -> CAudioModuleData* { return d.GetEchoData(n); },
        .pfnCurve = &CDrawCurve::SetEchoChannel,
    };
}
} // namespace

CEchoDlg::CEchoDlg(QWidget* parent)
    : CEffectPageDlg(parent, EchoSpec())
{
}
