#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <vector>

#include "curve/recorder.h"

namespace {
// A byte source that produces a counting pattern in odd-sized chunks on the
// capture thread, the way an audio input delivers whatever it has.
class CCountingDevice : public QIODevice
{
public:
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_pending.size() + QIODevice::bytesAvailable(); }
    void Produce(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pending.append(char(m_next++ & 0xFF));
        emit readyRead();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, m_pending.size());
        std::memcpy(data, m_pending.constData(), size_t(n));
        m_pending.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
    unsigned m_next = 0;
};

struct StreamLog {
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    std::atomic<int> destroyedAfterStop{0};
    std::atomic<bool> onCaptureThread{true};
};

class CCountingStream : public CCaptureStream
{
public:
    explicit CCountingStream(StreamLog* log) : m_log(log) {}
    ~CCountingStream() override
    {
        if (m_stopped)
            ++m_log->destroyedAfterStop;
        delete m_timer;
        delete m_dev;
    }
    QIODevice* Start() override
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            m_log->onCaptureThread = false;
        ++m_log->started;
        m_dev = new CCountingDevice;
        m_dev->open(QIODevice::ReadOnly);
        m_timer = new QTimer;
        QObject::connect(m_timer, &QTimer::timeout, [this] { m_dev->Produce(333); });
        m_timer->start(1);
        return m_dev;
    }
    void Stop() override
    {
        m_timer->stop();
        m_stopped = true;
        ++m_log->stopped;
    }

private:
    StreamLog* m_log;
    CCountingDevice* m_dev = nullptr;
    QTimer* m_timer = nullptr;
    bool m_stopped = false;
};

struct Sink {
    std::vector<QByteArray> blocks;
    bool offThread = false;
    static void Callback(void* ctx, const std::uint8_t* data, int n)
    {
        auto* s = static_cast<Sink*>(ctx);
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            s->offThread = true;
        s->blocks.emplace_back(reinterpret_cast<const char*>(data), n);
    }
};

void PumpUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

TEST(Recorder, NoInputDeviceFailsToOpenAndNothingRuns)
{
    if (!QMediaDevices::defaultAudioInput().isNull())
        GTEST_SKIP() << "this machine has a sound input";
    CRecorder rec(0x4000);
    EXPECT_EQ(rec.GetBufferBytes(), 65536);
    EXPECT_NE(rec.Open(), CRecorder::kNoError);
    EXPECT_FALSE(rec.IsOpen());
    EXPECT_EQ(rec.Open(7), CRecorder::kErrBadDeviceId);
    rec.Start(); // not open: only a trace line
    EXPECT_FALSE(rec.IsRecording());
}

TEST(Recorder, StartNeedsOpenAndOpenTwiceChangesNothing)
{
    StreamLog log;
    CRecorder rec(256);
    rec.SetStreamFactory([&log] { return std::make_unique<CCountingStream>(&log); });
    rec.Start();
    EXPECT_FALSE(rec.IsRecording());
    EXPECT_EQ(log.started, 0);
    ASSERT_EQ(rec.Open(), CRecorder::kNoError);
    EXPECT_EQ(rec.Open(), CRecorder::kNoError);
    EXPECT_TRUE(rec.IsOpen());
    EXPECT_FALSE(rec.IsRecording());
}

TEST(Recorder, FilledBlocksArriveWholeInOrderOnTheOwnerThreadAndStopEndsThem)
{
    StreamLog log;
    Sink sink;
    {
        CRecorder rec(256); // 1024-byte blocks
        rec.SetStreamFactory([&log] { return std::make_unique<CCountingStream>(&log); });
        rec.SetCallback(&sink, &Sink::Callback);
        ASSERT_EQ(rec.Open(), CRecorder::kNoError);
        ASSERT_EQ(rec.Start(), CRecorder::kNoError);
        EXPECT_TRUE(rec.IsRecording());
        PumpUntil([&] { return sink.blocks.size() >= 8; });
        EXPECT_EQ(rec.Stop(), CRecorder::kNoError);
        EXPECT_FALSE(rec.IsRecording());
        EXPECT_EQ(log.stopped, 1);
        EXPECT_EQ(log.destroyedAfterStop, 1) << "the source stops before it is released";

        const size_t atStop = sink.blocks.size();
        PumpUntil([] { return false; }, 100);
        EXPECT_EQ(sink.blocks.size(), atStop) << "nothing is delivered after Stop";
        rec.Close();
        EXPECT_FALSE(rec.IsOpen());
    }
    EXPECT_TRUE(log.onCaptureThread);
    EXPECT_FALSE(sink.offThread);
    ASSERT_GE(sink.blocks.size(), 8u);
    unsigned expect = 0;
    for (const QByteArray& b : sink.blocks) {
        ASSERT_EQ(b.size(), 1024);
        for (char c : b)
            ASSERT_EQ(std::uint8_t(c), std::uint8_t(expect++ & 0xFF)) << "a byte was lost or repeated";
    }
}

TEST(Recorder, DestroyingWhileRecordingStopsCleanly)
{
    StreamLog log;
    Sink sink;
    {
        CRecorder rec(256);
        rec.SetStreamFactory([&log] { return std::make_unique<CCountingStream>(&log); });
        rec.SetCallback(&sink, &Sink::Callback);
        ASSERT_EQ(rec.Open(), CRecorder::kNoError);
        ASSERT_EQ(rec.Start(), CRecorder::kNoError);
        QThread::msleep(30); // blocks are queued to us but not yet delivered
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(log.stopped, 1);
    EXPECT_EQ(log.destroyedAfterStop, 1);
    EXPECT_TRUE(sink.blocks.empty());
}
