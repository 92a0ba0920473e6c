// The running link against the fake unit: the full read over loopback TCP
// and over a pseudo-terminal paced at 115200 baud (from the first request to
// the last reply), the time from a parameter's setter to its frame reaching
// the unit, the CPU use of the connected idle application, and the time from
// start to a shown main window.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "controls/statictrans.h"
#include "link/codec/linkstate.h"
#include "link/linkscheduler.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"
#include "../tests/support/fakehiddevice.h"
#include "../tests/support/fakeunitpty.h"
#include "../tests/support/fakeunittcp.h"
#include "../tests/support/appobjects.h"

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
    check.start(1);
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

// The application's shared objects (no USB device present), put into the
// application object.
struct SharedObjects
{
    SharedObjects()
    {
        App();
        LoadUiTextSets(1);
        CPrompt::SetResponder([](const CPrompt::Shown&) { return int(CPrompt::IdOk); });
        QObject::connect(&links.m_session, &CLinkSession::Busy, [this](int ms) {
            if (ms == 0)
                readStart.start(); // the connection starts: the full read is queued
        });
        QObject::connect(&links.m_session, &CLinkSession::Online, [this] {
            readMs = double(readStart.nsecsElapsed()) / 1e6;
            ++online;
        });
    }
    // Runs the search until the unit has been read; false when it was not.
    bool SearchAndRead(int ms)
    {
        const int before = online;
        links.m_session.ShowConnectDialog();
        return RunUntil([&] { return online > before && links.m_cmd.GetQueueCount() == 0; }, ms);
    }
    CTestLinks links;
    CAppObjects app{links};
    QElapsedTimer readStart;
    double readMs = 0;
    int online = 0;
};

constexpr int kLineRate = 115200;
} // namespace

// The full read (67 requests) over loopback TCP, from the first request to
// the last reply, each request sent as soon as the one before is answered.
static void BM_FullReadTcp(benchmark::State& state)
{
    SharedObjects objs;
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    gDevicePort = unit.Listen();
    double worst = 0, sum = 0;
    int n = 0;
    for (auto _ : state) {
        if (!objs.SearchAndRead(20000)) {
            state.SkipWithError("not online");
            return;
        }
        state.SetIterationTime(objs.readMs / 1000.0);
        worst = std::max(worst, objs.readMs);
        sum += objs.readMs;
        ++n;
        objs.links.m_session.CloseNetLink();
    }
    state.counters["requests"] = 67;
    state.counters["read_ms_mean"] = sum / std::max(n, 1);
    state.counters["read_ms_worst"] = worst;
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_FullReadTcp)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same over a pseudo-terminal whose far end answers like a unit on a
// 115200-baud line: compared with the time its bytes take on such a line.
static void BM_FullReadSerial115200(benchmark::State& state)
{
    SharedObjects objs;
    CFakeUnitPty unit;
    unit.m_unit.FillPattern();
    unit.SetLineRate(kLineRate);
    objs.links.m_ports = {unit.SlavePath()};
    gDevicePort = 1; // nothing listens there
    qint64 bytesAtStart = 0;
    QObject::connect(&objs.links.m_session, &CLinkSession::Busy, [&](int ms) {
        if (ms == 0)
            bytesAtStart = unit.BytesOnTheLine();
    });
    double wireMs = 0, worstRatio = 0;
    for (auto _ : state) {
        if (!objs.SearchAndRead(20000)) {
            state.SkipWithError("not online");
            return;
        }
        const qint64 bytes = unit.BytesOnTheLine() - bytesAtStart;
        wireMs = 1000.0 * double(bytes) * 10.0 / kLineRate;
        state.SetIterationTime(objs.readMs / 1000.0);
        worstRatio = std::max(worstRatio, objs.readMs / wireMs);
        state.counters["bytes"] = double(bytes);
        state.counters["read_ms"] = objs.readMs;
        objs.links.m_session.CloseComLink();
    }
    state.counters["wire_ms"] = wireMs;
    state.counters["worst_ratio"] = worstRatio;
    state.counters["target_ratio"] = 1.2;
}
BENCHMARK(BM_FullReadSerial115200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// From a parameter's setter to its frame arriving at the unit (loopback
// TCP), with nothing in flight.
static void BM_EditToWire(benchmark::State& state)
{
    SharedObjects objs;
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    gDevicePort = unit.Listen();
    if (!objs.SearchAndRead(20000)) {
        state.SkipWithError("not online");
        return;
    }
    QElapsedTimer clock;
    double arrivedUs = -1;
    unit.m_unit.m_fnOnRequest = [&](const Bytes& f) {
        if (f.size() == 9 && f[3] == 0xB7 && f[4] == 25)
            arrivedUs = double(clock.nsecsElapsed()) / 1e3;
    };
    CLinkSession& session = objs.links.m_session;
    double worst = 0, sum = 0;
    int n = 0;
    std::int16_t value = 10;
    for (auto _ : state) {
        RunUntil([&] { return objs.links.m_cmd.GetQueueCount() == 0; }, 2000);
        arrivedUs = -1;
        value = std::int16_t(value == 10 ? 11 : 10);
        clock.start();
        objs.links.m_model.m_dataVolSetting.SetMusicVolume(value);
        if (!RunUntil([&] { return arrivedUs >= 0; }, 2000)) {
            state.SkipWithError("the edit never arrived");
            return;
        }
        state.SetIterationTime(arrivedUs / 1e6);
        worst = std::max(worst, arrivedUs);
        sum += arrivedUs;
        ++n;
    }
    state.counters["edit_us_mean"] = sum / std::max(n, 1);
    state.counters["edit_us_worst"] = worst;
    state.counters["target_us"] = 2000;
    state.counters["resends"] = session.Scheduler().Transmissions() - 67 - n;
}
BENCHMARK(BM_EditToWire)->Iterations(50)->Unit(benchmark::kMicrosecond)->UseManualTime();

// CPU use of the connected, idle application (main window, session, idle
// polls) over 10 s.
static void BM_ConnectedIdleCpu(benchmark::State& state)
{
    const bool bConnect = state.range(0) != 0;
    SharedObjects objs;
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    gDevicePort = unit.Listen();
    auto dlg = std::make_unique<CLumbraDlg>();
    dlg->KillTimer(IDT_CREATE_PAGES);
    dlg->CreateRemainingPages();
    dlg->KillTimer(IDT_CONNECT_PROMPT);
    dlg->show();
    if (bConnect && !objs.SearchAndRead(20000)) {
        state.SkipWithError("not online");
        return;
    }
    RunUntil([] { return false; }, 1000); // the search's view and the popups settle
    double cpuPercent = 0;
    const int polls0 = unit.m_unit.m_nPolls;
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
    state.counters["polls"] = unit.m_unit.m_nPolls - polls0;
    dlg.reset();
}
// Argument 0: the same window offline, for comparison.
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
