// Curve view costs: a full repaint of a 22-band module with the spectrum
// behind it, and the FFT plus bar heights for one second of captured audio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "../tests/curve/curvefixture.h"
#include "curve/fourier.h"

namespace {
QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "bench_curve";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

std::vector<std::uint8_t> NoiseAndToneBlock(std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(65536);
    auto* s = reinterpret_cast<std::int16_t*>(bytes.data());
    for (int i = 0; i < 32768; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double tone = 12000 * std::sin(2 * M_PI * 440.0 * (i / 2) / 44100.0);
        s[i] = std::int16_t(tone + double(std::int32_t(seed >> 16) - 32768) / 8);
    }
    return bytes;
}

void ShapeMic(CFakeCurveModel& model)
{
    for (int b = 0; b < 20; ++b) {
        CFilter* f = model.Band(kEqMic, 0, b);
        f->SetGainIndex(std::int16_t(90 + (b * 37) % 80));
        f->UpdateGain();
        f->SetQIndex(std::int16_t(10 + (b * 13) % 50));
        f->UpdateQ();
    }
    CFilter* hp = model.Band(kEqMic, 0, 20);
    hp->SetXoverType(8);
    hp->SetXoverFreqIndex(40);
    hp->UpdateHPFFreq();
    CFilter* lp = model.Band(kEqMic, 0, 21);
    lp->SetXoverType(8);
    lp->SetXoverFreqIndex(330);
    lp->UpdateLPFFreq();
}
} // namespace

// What one paint does: background and labels, then the whole plot (bars,
// fill, grid, line, 22 handles, a label) for a 22-band MIC EQ, 960 × 300.
static void BM_CurveFullRepaint22Bands(benchmark::State& state)
{
    App();
    CFakeCurveModel model;
    CDrawCurve view;
    view.resize(960, 300);
    view.SetAudioData(&model);
    view.InitPlotArea();
    ShapeMic(model);
    gCurEqPage = kEqMic;
    view.SetPageID(kEqMic);
    view.SetMICChannel(0);
    CDrawCurve* ctx = &view;
    auto block = NoiseAndToneBlock(1);
    view.SetSpectrumOn(1);
    SpectrumCallback(&ctx, block.data(), int(block.size()));
    for (auto _ : state) {
        view.DrawGrid();
        view.UpdateCurve(7);
        benchmark::DoNotOptimize(view.GetImage().constBits());
    }
}
BENCHMARK(BM_CurveFullRepaint22Bands)->Unit(benchmark::kMillisecond);

// One second of 44.1 kHz stereo: 44100 / 16384 ≈ 2.7 blocks; three are
// processed (bins of each block's first 8192 frames, then all 128 bar heights).
static void BM_SpectrumOneSecond(benchmark::State& state)
{
    App();
    CFakeCurveModel model;
    CDrawCurve view;
    view.resize(960, 300);
    view.SetAudioData(&model);
    view.InitPlotArea();
    view.SetPageID(10); // a page without a curve: no drawing in this measure
    std::vector<std::vector<std::uint8_t>> blocks;
    for (std::uint32_t i = 0; i < 3; ++i)
        blocks.push_back(NoiseAndToneBlock(i + 7));
    std::vector<double> v(CFourier::kFftSize);
    for (auto _ : state) {
        long long total = 0;
        for (const auto& b : blocks) {
            CFourier::ComputeBinValues(reinterpret_cast<const std::int16_t*>(b.data()), int(b.size() / 2), v.data());
            view.SetSpectrumData(CFourier::kDisplayBins, v.data());
            for (int i = 0; i < view.GetBarCount(); ++i)
                total += view.GetBarHeight(i);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SpectrumOneSecond)->Unit(benchmark::kMillisecond);
