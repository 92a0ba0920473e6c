// The running link against the fake unit on loopback TCP: the full read in
// link ticks and wall time, the CPU use of the connected idle application,
// and the time from start to a shown main window.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "controls/statictrans.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/linkbatches.h"
#include "link/linkscheduler.h"
#include "link/usbhid.h"
#include "model/audiodata.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"
#include "../tests/support/fakehiddevice.h"
#include "../tests/support/fakeunittcp.h"

namespace {
QApplication& App()
{
    static int argc = 1;
    static char arg0[] = "bench_link";
    static char* argv[] = {arg0, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Runs the event loop (sleeping while there is nothing to do) until pred
// holds or ms passed.
template <class Pred>
bool RunUntil(Pred pred, int ms)
{
    if (pred())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    check.start(2);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return pred();
}

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The application's shared objects with no USB device present.
struct SharedObjects
{
    SharedObjects()
    {
        App();
        LoadUiTextSets(1);
        CPrompt::SetResponder([](const CPrompt::Shown&) { return int(CPrompt::IdOk); });
        hid.SetPresent(false);
        sock.SetCommand(&cmd);
        usb.SetCommand(&cmd);
        theApp.m_pAudioData = &model;
        theApp.m_pCommand = &cmd;
        theApp.m_pClientSocket = &sock;
        theApp.m_pUsbHid = &usb;
    }
    ~SharedObjects()
    {
        theApp.m_pAudioData = nullptr;
        theApp.m_pCommand = nullptr;
        theApp.m_pClientSocket = nullptr;
        theApp.m_pUsbHid = nullptr;
        ResetLinkState();
    }
    CAudioData model;
    CCommand cmd;
    CClientSocket sock;
    CFakeHidDevice hid;
    CUSBHid usb{&hid};
};
} // namespace

// The full read through the link tick on its real 10 ms timer.
static void BM_FullReadTcp(benchmark::State& state)
{
    SharedObjects objs;
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    const quint16 port = unit.Listen();
    objs.sock.Connect(QStringLiteral("127.0.0.1"), port);
    if (!RunUntil([&] { return objs.sock.IsConnected(); }, 3000)) {
        state.SkipWithError("no connection");
        return;
    }
    gLinkKind = gSessionLinkKind = kLinkNet;
    CLinkScheduler sched(&objs.cmd, &objs.model);
    sched.SetSocket(&objs.sock);
    int nRequests = 0;
    int nTicks = 0;
    double wallMs = 0;
    for (auto _ : state) {
        nRequests = CLinkBatches::Queue(objs.cmd, CLinkBatches::FullRead(objs.model, kLinkNet));
        int tick = 0;
        int used = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (objs.cmd.GetQueueCount())
                ++used;
            sched.Tick(kLinkNet, tick, CLinkScheduler::kPollInterval);
        });
        QElapsedTimer t;
        t.start();
        timer.start(kLinkTickMs);
        RunUntil([&] { return objs.cmd.GetQueueCount() == 0; }, 20000);
        timer.stop();
        wallMs = double(t.elapsed());
        nTicks = used;
    }
    state.counters["requests"] = nRequests;
    state.counters["ticks"] = nTicks;
    state.counters["wall_ms"] = wallMs;
    state.counters["bound_ms"] = 1.2 * nRequests * kLinkTickMs;
}
BENCHMARK(BM_FullReadTcp)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU use of the connected, idle application (main window, link tick and
// idle polls running) over 10 s.
static void BM_ConnectedIdleCpu(benchmark::State& state)
{
    const bool bConnect = state.range(0) != 0;
    SharedObjects objs;
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    const quint16 port = unit.Listen();
    auto dlg = std::make_unique<CLumbraDlg>();
    dlg->KillTimer(IDT_CREATE_PAGES);
    dlg->CreateRemainingPages();
    dlg->KillTimer(IDT_CONNECT_PROMPT);
    dlg->show();
    objs.sock.Connect(QStringLiteral("127.0.0.1"), port);
    RunUntil([&] { return objs.sock.IsConnected(); }, 3000);
    gDeviceAnswered = 1;
    if (bConnect)
        dlg->OnConnected(1001);
    if (bConnect && !RunUntil([&] { return dlg->SwitchChDlg()->StatusLabel()->text() == "OnLine"; }, 10000)) {
        state.SkipWithError("not online");
        return;
    }
    double cpuPercent = 0;
    for (auto _ : state) {
        const double cpu0 = CpuSeconds();
        QElapsedTimer t;
        t.start();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        cpuPercent = 100.0 * (CpuSeconds() - cpu0) / (double(t.elapsed()) / 1000.0);
    }
    state.counters["cpu_percent"] = cpuPercent;
    state.counters["polls"] = unit.m_unit.m_nPolls;
    dlg.reset();
}
// Argument 0: the same window offline (no link tick), for comparison.
BENCHMARK(BM_ConnectedIdleCpu)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the main window's construction to its being shown.
static void BM_StartupToShownWindow(benchmark::State& state)
{
    SharedObjects objs;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto dlg = std::make_unique<CLumbraDlg>();
        dlg->show();
        RunUntil([&] { return dlg->isVisible(); }, 1000);
        QCoreApplication::processEvents();
        state.counters["shown_ms"] = double(t.nsecsElapsed()) / 1e6;
        dlg.reset();
        ResetShellGlobals();
    }
}
BENCHMARK(BM_StartupToShownWindow)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
