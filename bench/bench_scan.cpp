// The changed-parameter scan runs on every idle link tick: its cost when
// nothing is changed, and when only the last flag of the scan order is set.
#include <benchmark/benchmark.h>

#include "model/audiodata.h"

namespace {
CAudioData& Model()
{
    static CAudioData* model = [] {
        auto* m = new CAudioData;
        m->SetAllDirty(false);
        return m;
    }();
    return *model;
}

void BM_ScanNothingChanged(benchmark::State& state)
{
    CAudioData& d = Model();
    d.SetAllDirty(false);
    for (auto _ : state) {
        CFrame f = d.NextDirtyFrame();
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_ScanNothingChanged);

// The hidden save-mode flag is the last the scan visits; it goes out as a
// 29-byte block, so this includes building that frame.
void BM_ScanLastFlagSet(benchmark::State& state)
{
    CAudioData& d = Model();
    d.SetAllDirty(false);
    for (auto _ : state) {
        d.m_dataSystem.SetHideSaveModeDirty(true);
        CFrame f = d.NextDirtyFrame();
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_ScanLastFlagSet);

// The last module word (volume settings word 10): a 9-byte frame.
void BM_ScanLastModuleWordSet(benchmark::State& state)
{
    CAudioData& d = Model();
    d.SetAllDirty(false);
    for (auto _ : state) {
        d.m_dataVolSetting.SetWord10Dirty(true);
        CFrame f = d.NextDirtyFrame();
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_ScanLastModuleWordSet);
} // namespace

namespace {
// Flags that are raised but never sent (music 1's own words, the sound
// enhance current gains) make the scan walk those records on every call.
void BM_ScanWithUnsentFlags(benchmark::State& state)
{
    CAudioData& d = Model();
    d.SetAllDirty(false);
    d.GetMusicData(1)->SetEqBypassDirty(true);
    d.m_dataSoundEnhance.SetMusicBassCurrentDirty(true);
    for (auto _ : state) {
        CFrame f = d.NextDirtyFrame();
        benchmark::DoNotOptimize(f);
    }
    d.SetAllDirty(false);
}
BENCHMARK(BM_ScanWithUnsentFlags);
} // namespace
