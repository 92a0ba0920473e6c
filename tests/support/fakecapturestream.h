#pragma once
// The audio input's place below the recorder, taken by a generated stream:
// a counting byte pattern in odd-sized chunks on the capture thread, the way
// an audio input delivers whatever it has. On request it fails as a real
// source does when its server goes away: it deletes the device it handed out
// and reports the failure; while the server stays away no new stream starts,
// and once it is back a new stream works again. Header only: used by the
// tests that link the recorder.
#include <QCoreApplication>
#include <QIODevice>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <memory>

#include "curve/recorder.h"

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

// What the streams of one test did, and what the test asks of them.
struct CCaptureLog
{
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    std::atomic<int> destroyedAfterStop{0};
    std::atomic<bool> onCaptureThread{true};
    std::atomic<bool> refuseStart{false};   // Start gives no device
    std::atomic<bool> failNow{false};       // the running source fails on its next tick
    std::atomic<bool> serverGone{false};    // both of the above until it is cleared
    std::atomic<int> failed{0};             // failures reported
};

class CFakeCaptureStream : public CCaptureStream
{
public:
    explicit CFakeCaptureStream(CCaptureLog* log) : m_log(log) {}
    ~CFakeCaptureStream() override
    {
        if (m_stopped)
            ++m_log->destroyedAfterStop;
        delete m_timer;
        delete m_dev;
    }
    QIODevice* Start(FailureHandler onFailure) override
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            m_log->onCaptureThread = false;
        ++m_log->started;
        if (m_log->refuseStart || m_log->serverGone)
            return nullptr;
        m_onFailure = std::move(onFailure);
        m_dev = new CCountingDevice;
        m_dev->open(QIODevice::ReadOnly);
        m_timer = new QTimer;
        QObject::connect(m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer->start(1);
        return m_dev;
    }
    void Stop() override
    {
        if (m_timer)
            m_timer->stop();
        m_stopped = true;
        ++m_log->stopped;
    }

    static CaptureStreamFactory Factory(CCaptureLog* log)
    {
        return [log] { return std::make_unique<CFakeCaptureStream>(log); };
    }

private:
    void Tick()
    {
        if (!m_log->failNow && !m_log->serverGone) {
            m_dev->Produce(333);
            return;
        }
        // The server went away: the backend deletes its device, then says so.
        m_timer->stop();
        delete m_dev;
        m_dev = nullptr;
        ++m_log->failed;
        m_onFailure();
    }

    CCaptureLog* m_log;
    FailureHandler m_onFailure;
    CCountingDevice* m_dev = nullptr;
    QTimer* m_timer = nullptr;
    bool m_stopped = false;
};
