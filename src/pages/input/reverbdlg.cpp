/*
 * Builds the Reverb page from data alone. ReverbSpec fills an SEffectPageSpec with band ids, two
 * crossover sides, two phase switches, four value rows and one unit, and CEffectPageDlg builds the
 * controls from that spec.
 */
#include "pages/input/reverbdlg.h"

#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audioreverbdata.h"

namespace {
// Each band id opens a run of seven ids, one per band: the band buttons start at 2604, the gain
// fields at 2611 and the gain spins at 2618.
SEffectPageSpec ReverbSpec()
{
    using R = CAudioReverbData;
    using D = CReverbDlg;
    using F = SValueFormat;
    const F percent{.eKind = F::kIntStep, .pszUnit = "%"};
    // The value is shown as twice the stored number, so a stored 25 reads 50 ms and the row's
    // maximum of 100 reads 200 ms.
    const F preDelay{.eKind = F::kIntStep, .dScale = 2.0, .pszUnit = "ms"}; // 2 × v ms
    // The stored value is an index into gReverbTimeTable. timeMax is the last entry's index, so
    // the slider cannot step past the table.
    const F reverbTime{
        .eKind = F::kTable, .pTable = gReverbTimeTable, .nTableCount = kReverbTimeCount, .pszUnit = "ms"};
    const int timeMax = kReverbTimeCount - 1;

    // The two volume rows run 0..100 % in the first column, and pre-delay and reverb time sit in
    // the second column with the valueRight flag set. With nUnits = 1, pfnUnit ignores its index
    // and returns m_dataReverb every time.
    return SEffectPageSpec{
        .bands = {.nTypeLabel = 2600, .nGainLabel = 2601, .nFreqLabel = 2602, .nQLabel = 2603,
                  .nBandButton = 2604, .nGainField = 2611, .nGainSpin = 2618, .nGainSlider = 2625,
                  .nFreqField = 2660, .nFreqSpin = 2667, .nQField = 2674, .nQSpin = 2681, .nType = 2632},
        .hp = {.nTypeCaption = 2696, .nDrop = 2714, .nNotify = D::IDC_HP_NOTIFY,
               .nFreqCaption = 2698, .nFreqLabel = 2699, .nSlider = 2700,
               .xTypeCaption = 322, .yTypeCaption = 55, .xDrop = 336, .yDrop = 53,
               .xFreqCaption = 322, .yFreqCaption = 67, .xFreqLabel = 376, .yFreqLabel = 67,
               .xSlider = 322, .ySlider = 76},
        .lp = {.nTypeCaption = 2697, .nDrop = 2715, .nNotify = D::IDC_LP_NOTIFY,
               .nFreqCaption = 2701, .nFreqLabel = 2702, .nSlider = 2703,
               .xTypeCaption = 322, .yTypeCaption = 88, .xDrop = 336, .yDrop = 86,
               .xFreqCaption = 322, .yFreqCaption = 100, .xFreqLabel = 376, .yFreqLabel = 100,
               .xSlider = 322, .ySlider = 109},
        .nXoverCaption = 2694,
        .xXoverCaption = 335,
        .yXoverCaption = 43,
        .nXoverTextSlot = 12,
        .effectPhase = {D::IDC_EFFECT_PHASE, R::EffectPhase, 405, 13},
        .directPhase = {D::IDC_DIRECT_PHASE, R::DirectPhase, 405, 34},
        // clang-format off
        .rows = {
            // caption             word             max      format      text x    yCap cxCap xVal cxVal ySld valueRight
            {D::IDC_EFFECT_VOLUME, R::EffectVolume, 100,     percent,    7,   322, 3,   62,   385, 20,   13},
            {D::IDC_DIRECT_VOLUME, R::DirectVolume, 100,     percent,    8,   322, 24,  62,   385, 20,   33},
            {D::IDC_PRE_DELAY,     R::PreDelay,     100,     preDelay,   9,   418, 3,   50,   469, 30,   13,  true},
            {D::IDC_REVERB_TIME,   R::ReverbTime,   timeMax, reverbTime, 10,  418, 24,  42,   461, 38,   33,  true},
        },
        // clang-format on
        .nScaleStrip = 2716,
        .nSeparator = 2717,
        .nUnits = 1,
        .pfnUnit = [](CAudioData& d, int) -> CAudioModuleData* { return &d.m_dataReverb; },
        .pfnCurve = &CDrawCurve::SetReverbChannel,
    };
}
} // namespace

// A new spec is built for each page that is constructed.
CReverbDlg::CReverbDlg(QWidget* parent)
    : CEffectPageDlg(parent, ReverbSpec())
{
}
