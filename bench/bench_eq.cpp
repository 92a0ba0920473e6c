// Recomputing a whole 22-band equaliser (20 peaking bands, high-pass and
// low-pass sides) at the 361 axis points, plus the summed curve: what a full
// reload of the microphone EQ costs the UI thread.
#include <benchmark/benchmark.h>

#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/eq.h"

namespace {

void PrepareMicEq(CEQ& eq)
{
    gDeviceParamImage.Clear();
    ResetModelGlobals();
    eq.Build(kEqMic, 0, 22, true);
    for (int b = 0; b < 20; ++b) {
        const std::int16_t rec[5] = {1, static_cast<std::int16_t>(eq.GetAt(b)->GetFreqIndex()),
                                     static_cast<std::int16_t>(b % 2 ? 150 : 90),
                                     static_cast<std::int16_t>(10 + 4 * b), 0};
        eq.SetPEQ(rec, b);
    }
    const std::int16_t xo[4] = {8, 40, 11, 320};   // 24 dB and 36 dB sides: the most sections
    eq.SetXover(xo);
    eq.SetCurveRect({0, 0, 900, 360});
}

void BM_RecomputeMicEq(benchmark::State& state)
{
    CEQ eq;
    PrepareMicEq(eq);
    for (auto _ : state) {
        for (int b = 0; b < eq.GetSize(); ++b)
            eq.GetAt(b)->RecomputeCurve();
        eq.RecomputeCurve();
        benchmark::DoNotOptimize(eq.GetCurvePoints());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * eq.GetSize());
}
BENCHMARK(BM_RecomputeMicEq)->Unit(benchmark::kMicrosecond);

void BM_RecomputeOnePeakingBand(benchmark::State& state)
{
    CEQ eq;
    PrepareMicEq(eq);
    CFilter* band = eq.GetAt(7);
    for (auto _ : state) {
        band->RecomputeCurve();
        benchmark::DoNotOptimize(band->GetResponse());
    }
}
BENCHMARK(BM_RecomputeOnePeakingBand)->Unit(benchmark::kMicrosecond);

} // namespace
