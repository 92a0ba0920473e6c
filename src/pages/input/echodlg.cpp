/*
 * Describes the Echo page purely as data. EchoSpec fills an SEffectPageSpec with control ids,
 * places, value formats and parameter rows, and the constructor hands it to CEffectPageDlg, which
 * builds and drives every control from it. The spec's nUnits of 2 and its GetEchoData lookup let
 * the shared page be bound to either echo unit.
 */
#include "pages/input/echodlg.h"

#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audioechodata.h"

namespace {
SEffectPageSpec EchoSpec()
{
    using E = CAudioEchoData;
    using D = CEchoDlg;
    using F = SValueFormat;
    // Four rows share this format: both volumes, repeat and the right pre-delay. Each of the other
    // three formats serves exactly one row.
    const F percent{.eKind = F::kIntStep, .pszUnit = "%"};
    const F preDelay{.eKind = F::kIntStep, .dOffset = 100.0, .pszUnit = "ms"}; // v − 100 ms
    const F delay{.eKind = F::kIntStep, .dScale = 2.0, .pszUnit = "ms"};       // 2 × v ms
    const F rightDelay{.eKind = F::kIntStep, .dOffset = 50.0, .pszUnit = "%"}; // v − 50 %

    // Each row's caption id is followed by its value label and slider, so the ids step by three.
    // For example, IDC_DELAY 2413 gives 2414 and 2415, and IDC_REPEAT starts at 2416. Each phase
    // switch sits at y 12 or 32, the slider line of the volume it belongs to.
    return SEffectPageSpec{
        .bands = {.nTypeLabel = 2303, .nGainLabel = 2304, .nFreqLabel = 2305, .nQLabel = 2306,
                  .nBandButton = 2307, .nGainField = 2314, .nGainSpin = 2321, .nGainSlider = 2328,
                  .nFreqField = 2335, .nFreqSpin = 2342, .nQField = 2349, .nQSpin = 2356, .nType = 2363},
        .hp = {.nTypeCaption = 2400, .nDrop = 2401, .nNotify = D::IDC_HP_NOTIFY,
               .nFreqCaption = 2404, .nFreqLabel = 2405, .nSlider = 2406,
               .xTypeCaption = 322, .yTypeCaption = 54, .xDrop = 336, .yDrop = 52,
               .xFreqCaption = 322, .yFreqCaption = 66, .xFreqLabel = 376, .yFreqLabel = 66,
               .xSlider = 322, .ySlider = 75},
        .lp = {.nTypeCaption = 2402, .nDrop = 2403, .nNotify = D::IDC_LP_NOTIFY,
               .nFreqCaption = 2407, .nFreqLabel = 2408, .nSlider = 2409,
               .xTypeCaption = 322, .yTypeCaption = 86, .xDrop = 336, .yDrop = 85,
               .xFreqCaption = 322, .yFreqCaption = 98, .xFreqLabel = 376, .yFreqLabel = 98,
               .xSlider = 322, .ySlider = 106},
        .nXoverCaption = 2398,
        .xXoverCaption = 348,
        .yXoverCaption = 41,
        .nXoverTextSlot = 11,
        .effectPhase = {D::IDC_EFFECT_PHASE, E::EffectPhase, 404, 12},
        .directPhase = {D::IDC_DIRECT_PHASE, E::DirectPhase, 404, 32},
        // clang-format off
        .rows = {
            // caption               word              max  format      text x    yCap cxCap xVal cxVal ySld
            {D::IDC_EFFECT_VOLUME,   E::EffectVolume,  100, percent,    0,   322, 3,   70,   396, 20,   12},
            {D::IDC_DIRECT_VOLUME,   E::DirectVolume,  100, percent,    1,   322, 23,  70,   396, 20,   32},
            {D::IDC_PRE_DELAY,       E::PreDelay,      250, preDelay,   2,   418, 3,   56,   476, 24,   12},
            {D::IDC_DELAY,           E::Delay,         250, delay,      3,   418, 25,  56,   476, 24,   35},
            {D::IDC_REPEAT,          E::Repeat,        90,  percent,    4,   418, 48,  56,   476, 24,   58},
            {D::IDC_RIGHT_PRE_DELAY, E::RightPreDelay, 50,  percent,    5,   418, 72,  56,   476, 24,   83},
            {D::IDC_RIGHT_DELAY,     E::RightDelay,    100, rightDelay, 6,   418, 98,  56,   476, 24,   106},
        },
        // clang-format on
        .nScaleStrip = 2429,
        .nSeparator = 2430,
        .nUnits = 2,
        .pfnUnit = [](CAudioData& d, int n) -> CAudioModuleData* { return d.GetEchoData(n); },
        .pfnCurve = &CDrawCurve::SetEchoChannel,
    };
}
} // namespace

// EchoSpec's result is taken by value and moved into the base's m_spec, so the page keeps its own
// copy of the spec.
CEchoDlg::CEchoDlg(QWidget* parent)
    : CEffectPageDlg(parent, EchoSpec())
{
}
