// Page costs in the real main window (offline, no unit): showing a page from
// the page bar with its full refresh and the curve repaint, the tool bar's
// scene and side switches on an output page, and an edit on a page control up
// to its frame in the request queue.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "controls/bitmapslider.h"
#include "curve/drawcurve.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "pages/input/micadlg.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"
#include "platform/messages.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/otherdlg.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"

namespace {
QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "bench_pages";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The main window with every page built and shown on screen.
struct SWindow
{
    SWindow()
    {
        App();
        LoadUiTextSets(1);
        ResetShellGlobals();
        ResetPageGlobals();
        CPrompt::SetResponder([](const CPrompt::Shown&) { return int(CPrompt::IdOk); });
        theApp.m_pAudioData = &model;
        theApp.m_pCommand = &command;
        dlg = std::make_unique<CLumbraDlg>();
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT);
        dlg->show();
        QApplication::processEvents();
    }
    ~SWindow()
    {
        dlg.reset();
        theApp.m_pAudioData = nullptr;
        theApp.m_pCommand = nullptr;
    }
    void Show(int nPage)
    {
        gCurPage = nPage;
        dlg->SwitchChDlg()->SelectPage(nPage);
        dlg->DrawCurve()->repaint();
    }
    CAudioData model;
    CCommand command;
    std::unique_ptr<CLumbraDlg> dlg;
};
} // namespace

// Page bar click to a repainted curve, alternating between two pages so every
// iteration is a real page change. Target: under 16 ms (one frame at 60 Hz).
static void BM_ShowPage(benchmark::State& state)
{
    SWindow w;
    const int pages[2] = {int(state.range(0)), int(kPageMusic)};
    int i = 0;
    for (auto _ : state)
        w.Show(pages[i++ & 1]);
}
BENCHMARK(BM_ShowPage)->Arg(kPageMic1)->Arg(kPageDynamicEQ)->Arg(kPageEffect)->Arg(kPageMainOut)->Arg(kPageAround)
    ->Arg(kPageCen)->Arg(kPageSub)->Arg(kPageRecordScore)->Arg(kPageSoundEnhance)->Unit(benchmark::kMillisecond);

// A gain slider move on the MIC 1 page until its frame is in the queue (what
// the link's next step does with a changed word). Target: under 1 ms.
static void BM_EditToQueuedFrame(benchmark::State& state)
{
    SWindow w;
    w.Show(kPageMic1);
    auto* page = dynamic_cast<CMicADlg*>(w.dlg->Page(kPageMic1));
    CBitmapSlider* slider = page->Editor()->m_sldGain[2];
    w.model.SetAllDirty(false);
    int pos = 0;
    for (auto _ : state) {
        pos = (pos + 7) % 181;
        slider->SetPos(pos);
        SendMessage(page, WM_SLIDER_MOVED, WPARAM(slider->GetDlgCtrlID()), pos);
        w.command.Enqueue(w.model.NextDirtyFrame());
        state.PauseTiming();
        w.command.ClearQueue();
        w.dlg->DrawCurve()->repaint(); // the curve catches up at its next paint, outside the edit
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditToQueuedFrame)->Unit(benchmark::kMicrosecond);


// Sing / Disco (nSide −1) or Left / Right (nSide 1) on the shown main output
// page, alternating: the channel rebound, the page refreshed, the page and
// the curve repainted. Target: under 16 ms.
static void SwitchOnMainOutput(benchmark::State& state, bool bSide)
{
    SWindow w;
    w.Show(kPageMainOut);
    COtherDlg* tools = w.dlg->OtherDlg();
    CPageDlg* page = w.dlg->Page(kPageMainOut);
    int i = 0;
    for (auto _ : state) {
        const bool bSecond = (i++ & 1) == 0;
        if (bSide)
            bSecond ? tools->OnRightButton() : tools->OnLeftButton();
        else
            bSecond ? tools->OnDiscoButton() : tools->OnSingButton();
        page->repaint();
        w.dlg->DrawCurve()->repaint();
    }
}
static void BM_SwitchScene(benchmark::State& state) { SwitchOnMainOutput(state, false); }
static void BM_SwitchSide(benchmark::State& state) { SwitchOnMainOutput(state, true); }
BENCHMARK(BM_SwitchScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchSide)->Unit(benchmark::kMillisecond);
