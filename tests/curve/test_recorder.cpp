/*
 * Tests CRecorder with a fake capture source (CFakeCaptureStream, which logs into CCaptureLog)
 * and, in PulseAudio builds, the real CPulseCaptureStream against a server that is absent or never
 * answers. Blocks reach Sink through a plain callback with a context pointer. Sink keeps each
 * block and notes whether any arrived off the owner thread. PumpUntil runs the event loop so
 * queued blocks and failure reports get delivered. The tests cover open before start, whole blocks
 * in order, stopping and destroying mid-capture, a failure reported once, and a fresh source for
 * every start.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <vector>

#include "curve/recorder.h"
#include "support/fakecapturestream.h"

#ifdef LUMBRA_HAVE_PULSE
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "curve/pulsecapturestream.h"
#else
#include <QAudioDevice>
#include <QMediaDevices>
#endif

namespace {
struct Sink {
    std::vector<QByteArray> blocks;
    bool offThread = false;
    // ctx is the Sink passed to SetCallback; each call copies its n bytes into a new block.
    static void Callback(void* ctx, const std::uint8_t* data, int n)
    {
        auto* s = static_cast<Sink*>(ctx);
        // Any call that is not on the application's main thread is flagged.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            s->offThread = true;
        s->blocks.emplace_back(reinterpret_cast<const char*>(data), n);
    }
};

// Runs events in steps of up to 10 ms until done() holds or ms milliseconds pass. A timeout
// returns quietly so the checks that follow can report it, and a done() that is always false just
// pumps for a fixed time.
void PumpUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Points the sound server's clients at another address for one test.
class CPulseServerAt
{
public:
    // Keeps the old value and whether PULSE_SERVER was set at all, so the destructor can restore
    // it, or unset it when it was unset before.
    explicit CPulseServerAt(const QByteArray& address)
        : m_old(qgetenv("PULSE_SERVER"))
        , m_had(qEnvironmentVariableIsSet("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", address);
    }
    ~CPulseServerAt()
    {
        if (m_had)
            qputenv("PULSE_SERVER", m_old);
        else
            qunsetenv("PULSE_SERVER");
    }

private:
    QByteArray m_old;
    bool m_had;
};
} // namespace

TEST(Recorder, NoInputDeviceFailsToOpenAndNothingRuns)
{
#ifdef LUMBRA_HAVE_PULSE
    QTemporaryDir dir;
    // A path in an empty temporary directory: nothing listens there, so connecting fails.
    const CPulseServerAt nowhere("unix:" + dir.filePath(QStringLiteral("native")).toLocal8Bit());
#else
    // Without PulseAudio the input cannot be redirected, so the test runs only on a machine with
    // no input.
    if (!QMediaDevices::defaultAudioInput().isNull())
        GTEST_SKIP() << "this machine has a sound input";
#endif
    CRecorder rec(0x4000);
    // 0x4000 = 16384 frames of 4 bytes (16-bit stereo) make 65536 bytes per block.
    EXPECT_EQ(rec.GetBufferBytes(), 65536);
    EXPECT_NE(rec.Open(), CRecorder::kNoError);
    EXPECT_FALSE(rec.IsOpen());
    // Device 7 is reported as a bad device ID.
    EXPECT_EQ(rec.Open(7), CRecorder::kErrBadDeviceId);
    rec.Start(); // not open: only a trace line
    EXPECT_FALSE(rec.IsRecording());
}

TEST(Recorder, StartNeedsOpenAndOpenTwiceChangesNothing)
{
    CCaptureLog log;
    CRecorder rec(256);
    rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
    // Start before Open must not start the source; the log shows no start.
    rec.Start();
    EXPECT_FALSE(rec.IsRecording());
    EXPECT_EQ(log.started, 0);
    ASSERT_EQ(rec.Open(), CRecorder::kNoError);
    // A second Open on an open recorder returns no error and leaves it open but not recording.
    EXPECT_EQ(rec.Open(), CRecorder::kNoError);
    EXPECT_TRUE(rec.IsOpen());
    EXPECT_FALSE(rec.IsRecording());
}

TEST(Recorder, FilledBlocksArriveWholeInOrderOnTheOwnerThreadAndStopEndsThem)
{
    CCaptureLog log;
    Sink sink;
    {
        CRecorder rec(256); // 1024-byte blocks
        rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
        rec.SetCallback(&sink, &Sink::Callback);
        ASSERT_EQ(rec.Open(), CRecorder::kNoError);
        ASSERT_EQ(rec.Start(), CRecorder::kNoError);
        EXPECT_TRUE(rec.IsRecording());
        // Waits for at least 8 blocks or 5 s.
        PumpUntil([&] { return sink.blocks.size() >= 8; });
        EXPECT_EQ(rec.Stop(), CRecorder::kNoError);
        EXPECT_FALSE(rec.IsRecording());
        EXPECT_EQ(log.stopped, 1);
        // The fake counts a destruction that happens after its stop.
        EXPECT_EQ(log.destroyedAfterStop, 1) << "the source stops before it is released";

        const size_t atStop = sink.blocks.size();
        // Pumps for 100 ms so any block that was still queued would get delivered.
        PumpUntil([] { return false; }, 100);
        EXPECT_EQ(sink.blocks.size(), atStop) << "nothing is delivered after Stop";
        rec.Close();
        EXPECT_FALSE(rec.IsOpen());
    }
    // The fake produced on a capture thread, yet every callback ran on the owner thread.
    EXPECT_TRUE(log.onCaptureThread);
    EXPECT_FALSE(sink.offThread);
    ASSERT_GE(sink.blocks.size(), 8u);
    // The fake writes a running byte counter, so consecutive blocks must continue it mod 256
    // without a gap or repeat.
    unsigned expect = 0;
    for (const QByteArray& b : sink.blocks) {
        ASSERT_EQ(b.size(), 1024);
        for (char c : b)
            ASSERT_EQ(std::uint8_t(c), std::uint8_t(expect++ & 0xFF)) << "a byte was lost or repeated";
    }
}

TEST(Recorder, DestroyingWhileRecordingStopsCleanly)
{
    CCaptureLog log;
    Sink sink;
    {
        CRecorder rec(256);
        rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
        rec.SetCallback(&sink, &Sink::Callback);
        ASSERT_EQ(rec.Open(), CRecorder::kNoError);
        ASSERT_EQ(rec.Start(), CRecorder::kNoError);
        QThread::msleep(30); // blocks are queued to us but not yet delivered
    }
    // Runs any events queued before the recorder went away; none may reach the sink.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.stopped, 1);
    EXPECT_EQ(log.destroyedAfterStop, 1);
    EXPECT_TRUE(sink.blocks.empty());
}

TEST(Recorder, ASourceThatFailsMidCaptureStopsTheRunAndIsReportedOnce)
{
    // The audio server goes away: the source deletes its device and reports.
    // Either the owner hears of it first, or the user stops the capture
    // before the report arrives; neither may touch the deleted device.
    for (const bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "stopped before the report" : "reported first");
        CCaptureLog log;
        Sink sink;
        int reports = 0;
        bool recordingAtReport = true;
        CRecorder rec(256);
        rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
        rec.SetCallback(&sink, &Sink::Callback);
        // Counts reports and notes whether the recorder still counted as recording when the report
        // came.
        rec.SetFailureHandler([&] {
            ++reports;
            recordingAtReport = rec.IsRecording();
        });
        ASSERT_EQ(rec.Open(), CRecorder::kNoError);
        ASSERT_EQ(rec.Start(), CRecorder::kNoError);
        PumpUntil([&] { return sink.blocks.size() >= 2; });

        // The fake fails on its next step.
        log.failNow = true;
        if (stopFirst) {
            // Waits until the fake has failed, so Stop races the report that is already on its
            // way.
            while (log.failed == 0)
                QThread::msleep(1);
            EXPECT_EQ(rec.Stop(), CRecorder::kNoError);
            // Gives a stray report 50 ms to arrive.
            PumpUntil([] { return false; }, 50);
            EXPECT_EQ(reports, 0) << "a stopped run reports nothing";
        } else {
            PumpUntil([&] { return reports > 0; });
            EXPECT_EQ(reports, 1);
            EXPECT_FALSE(recordingAtReport) << "the run has stopped when the owner hears of it";
            EXPECT_FALSE(rec.IsRecording());
            EXPECT_TRUE(rec.IsOpen());
        }
        EXPECT_EQ(log.stopped, 1);
        EXPECT_EQ(log.destroyedAfterStop, 1);
        // Block count at the failure, used to see the restart deliver new blocks.
        const size_t atFailure = sink.blocks.size();

        // The same recorder starts again on a source that works.
        log.failNow = false;
        ASSERT_EQ(rec.Start(), CRecorder::kNoError);
        PumpUntil([&] { return sink.blocks.size() >= atFailure + 2; });
        EXPECT_GE(sink.blocks.size(), atFailure + 2);
        EXPECT_EQ(reports, stopFirst ? 0 : 1);
    }
}

TEST(Recorder, ASourceThatGivesNoDeviceFailsToStart)
{
    CCaptureLog log;
    // The fake refuses to give a device; Start then returns kErrAllocated.
    log.refuseStart = true;
    CRecorder rec(256);
    rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
    ASSERT_EQ(rec.Open(), CRecorder::kNoError);
    EXPECT_EQ(rec.Start(), CRecorder::kErrAllocated);
    EXPECT_FALSE(rec.IsRecording());
    // The fake was still asked once to start.
    EXPECT_EQ(log.started, 1);
}

TEST(Recorder, EveryStartTakesAFreshSourceSoTheInputComesBackWithItsServer)
{
    // The audio server goes away while the capture runs, is still away at
    // the next start, and then comes back.
    CCaptureLog log;
    Sink sink;
    int reports = 0;
    CRecorder rec(256);
    rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
    rec.SetCallback(&sink, &Sink::Callback);
    rec.SetFailureHandler([&] { ++reports; });
    ASSERT_EQ(rec.Open(), CRecorder::kNoError);
    ASSERT_EQ(rec.Start(), CRecorder::kNoError);
    PumpUntil([&] { return sink.blocks.size() >= 2; });

    // The fake's server goes away while it is capturing.
    log.serverGone = true;
    PumpUntil([&] { return reports > 0; });
    ASSERT_EQ(reports, 1);
    EXPECT_FALSE(rec.IsRecording());
    EXPECT_EQ(rec.Start(), CRecorder::kErrAllocated) << "still gone";
    EXPECT_FALSE(rec.IsRecording());

    log.serverGone = false;
    const size_t before = sink.blocks.size();
    ASSERT_EQ(rec.Start(), CRecorder::kNoError) << "back";
    PumpUntil([&] { return sink.blocks.size() >= before + 2; });
    EXPECT_GE(sink.blocks.size(), before + 2);
    // Three starts: the first run, the one refused while the server was gone, and the one after it
    // came back.
    EXPECT_EQ(log.started, 3) << "one source per start";
    EXPECT_EQ(reports, 1);
    rec.Close();
}

#ifdef LUMBRA_HAVE_PULSE
TEST(PulseCaptureStream, NoServerOrOneThatNeverAnswersGivesNoInputAndDoesNotHang)
{
    // Nothing at the address (refused at once), and a socket that takes the
    // connection and never says a word (given up after the time limit).
    QTemporaryDir dir;
    const QByteArray silentPath = dir.filePath(QStringLiteral("silent")).toLocal8Bit();
    // A Unix socket that listens and accepts but never writes stands for a server that never
    // answers.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit sun_path with room for the terminating zero that the zeroed addr already
    // holds.
    ASSERT_LT(size_t(silentPath.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, silentPath.constData(), size_t(silentPath.size()));
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(silent, 4), 0);

    // First an address with nothing bound, then the silent socket.
    const QByteArray servers[] = {"unix:" + dir.filePath(QStringLiteral("none")).toLocal8Bit(), "unix:" + silentPath};
    for (const QByteArray& server : servers) {
        SCOPED_TRACE(server.constData());
        const CPulseServerAt at(server);
        QByteArray name = "unchanged";
        // FindSource for kWaveMapper fails with kErrBadDeviceId and must leave name as it was.
        EXPECT_EQ(CPulseCaptureStream::FindSource(CRecorder::kWaveMapper, &name), CRecorder::kErrBadDeviceId);
        EXPECT_EQ(name, "unchanged");
        bool failed = false;
        CPulseCaptureStream stream({});
        // Start gives a null device when no server answers.
        EXPECT_EQ(stream.Start([&] { failed = true; }), nullptr);
        stream.Stop();
        // Runs any deferred report; the failure handler must not have been called.
        QCoreApplication::processEvents();
        EXPECT_FALSE(failed) << "a start that failed reports nothing later";
    }
    ::close(silent);
}
#endif
