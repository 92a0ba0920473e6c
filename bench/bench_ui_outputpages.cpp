// Output page costs in the real main window (offline, offscreen): an output
// page shown by the page bar, with its refresh from the model and the
// repaint of the page and the curve view; and the tool bar's scene and side
// switches on the shown main output page, likewise repainted. Each should
// fit one 60 Hz frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "link/command.h"
#include "model/audiodata.h"
#include "model/deviceparamimage.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/otherdlg.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"

namespace {
QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "bench_ui_outputpages";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The main window with every page built, shown, not connected.
struct SWindow
{
    SWindow()
    {
        App();
        LoadUiTextSets(1);
        ResetShellGlobals();
        ResetPageGlobals();
        ResetModelGlobals();
        gDeviceParamImage.Clear();
        theApp.m_pAudioData = &model;
        theApp.m_pCommand = &cmd;
        theApp.m_pUsbHid = nullptr;
        dlg = std::make_unique<CLumbraDlg>();
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT);
        dlg->show();
        gManualMode = 1;
        model.GetMusicData(0)->SetManualMode(1);
        // Bands that are not all flat, so the curve has something to draw.
        for (int c = 0; c < 4; ++c) {
            for (CAudioModuleData* d : {static_cast<CAudioModuleData*>(model.GetMainOutData(c)),
                                        static_cast<CAudioModuleData*>(model.GetAroundData(c))}) {
                for (int b = 0; b < 10; ++b) {
                    d->GetFilter(b)->SetGainIndex(std::int16_t(80 + (b * 29 + c * 17) % 90));
                    d->GetFilter(b)->UpdateGain();
                }
                d->RecomputeCurve();
            }
        }
        QApplication::processEvents();
    }
    ~SWindow()
    {
        dlg.reset();
        theApp.m_pAudioData = nullptr;
        theApp.m_pCommand = nullptr;
    }
    void Show(int n)
    {
        gCurPage = n;
        dlg->SwitchChDlg()->SelectPage(n);
    }
    // What the user waits for: the window painted with the new state.
    void Repaint() { dlg->repaint(); }

    CAudioData model;
    CCommand cmd;
    std::unique_ptr<CLumbraDlg> dlg;
};
} // namespace

// The page bar shows an output page (from the Music page): page globals, the
// page's full refresh, the curve view bound and redrawn, the window painted.
static void BM_ShowOutputPage(benchmark::State& state)
{
    SWindow w;
    const int page = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.Show(kPageMusic);
        w.Repaint();
        state.ResumeTiming();
        w.Show(page);
        w.Repaint();
    }
}
BENCHMARK(BM_ShowOutputPage)
    ->Arg(kPageMainOut)
    ->Arg(kPageAround)
    ->Arg(kPageCen)
    ->Arg(kPageSub)
    ->Arg(kPageRecordScore)
    ->Arg(kPageSoundEnhance)
    ->Unit(benchmark::kMillisecond);

// Sing / Disco on the shown main output page: the channel rebound, the page
// refreshed, the curve and the window repainted.
static void BM_SwitchScene(benchmark::State& state)
{
    SWindow w;
    w.Show(kPageMainOut);
    int n = 0;
    for (auto _ : state) {
        if (++n % 2)
            w.dlg->OtherDlg()->OnDiscoButton();
        else
            w.dlg->OtherDlg()->OnSingButton();
        w.Repaint();
    }
}
BENCHMARK(BM_SwitchScene)->Unit(benchmark::kMillisecond);

// Left / Right on the shown main output page.
static void BM_SwitchSide(benchmark::State& state)
{
    SWindow w;
    w.Show(kPageMainOut);
    int n = 0;
    for (auto _ : state) {
        if (++n % 2)
            w.dlg->OtherDlg()->OnRightButton();
        else
            w.dlg->OtherDlg()->OnLeftButton();
        w.Repaint();
    }
}
BENCHMARK(BM_SwitchSide)->Unit(benchmark::kMillisecond);
