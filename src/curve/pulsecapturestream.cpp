#include "curve/pulsecapturestream.h"

#ifdef LUMBRA_HAVE_PULSE

#include <QIODevice>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

#include <pulse/pulseaudio.h>

Q_LOGGING_CATEGORY(lcPulse, "lumbra.curve.pulse", QtWarningMsg)

namespace {
// What the server delivers, handed from its thread to the thread that reads.
class CPulseInputDevice : public QIODevice
{
public:
    // Beyond this, a reader that has fallen behind loses the oldest bytes
    // (whole frames: the server delivers whole frames).
    static constexpr qsizetype kMaxPending = 1 << 20;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        QMutexLocker lock(&m_lock);
        return m_pending.size() + QIODevice::bytesAvailable();
    }

    // On the server's thread.
    void Append(const void* pData, size_t nBytes)
    {
        {
            QMutexLocker lock(&m_lock);
            m_pending.append(static_cast<const char*>(pData), qsizetype(nBytes));
            if (m_pending.size() > kMaxPending)
                m_pending.remove(0, m_pending.size() - kMaxPending);
        }
        // One wake-up at a time; the reader takes everything there is.
        if (!m_bWakePending.exchange(true)) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_bWakePending = false;
                    emit readyRead();
                },
                Qt::QueuedConnection);
        }
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        QMutexLocker lock(&m_lock);
        const qint64 n = qMin<qint64>(maxSize, m_pending.size());
        std::memcpy(data, m_pending.constData(), size_t(n));
        m_pending.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable QMutex m_lock;
    QByteArray m_pending;
    std::atomic<bool> m_bWakePending{false};
};

bool Ended(pa_context_state_t s) { return !PA_CONTEXT_IS_GOOD(s); }
bool Ended(pa_stream_state_t s) { return !PA_STREAM_IS_GOOD(s); }
} // namespace

// One connection to the server with its own loop thread. Every member is
// touched only with the loop's lock held (the callbacks hold it), or before
// the loop runs and after it has stopped; m_bLocked only by the thread that
// made the session.
struct CPulseCaptureStream::Session
{
    pa_threaded_mainloop* m_pLoop = nullptr;
    pa_context* m_pContext = nullptr;
    pa_stream* m_pStream = nullptr;
    pa_time_event* m_pDeadline = nullptr;
    bool m_bLocked = false;    // this thread holds the loop's lock
    bool m_bTimedOut = false;
    bool m_bRunning = false;   // recording: a failure from now on is reported
    bool m_bReported = false;
    CPulseInputDevice* m_pDevice = nullptr;
    FailureHandler m_onFailure;

    ~Session() { Close(); }

    // Starts the loop and connects within the time limit. Returns with the
    // loop locked whenever it runs, whatever the outcome (Unlock ends that).
    bool Connect()
    {
        m_pLoop = pa_threaded_mainloop_new();
        if (!m_pLoop)
            return false;
        if (pa_threaded_mainloop_start(m_pLoop) < 0) {
            pa_threaded_mainloop_free(m_pLoop);
            m_pLoop = nullptr;
            return false;
        }
        pa_threaded_mainloop_lock(m_pLoop);
        m_bLocked = true;
        m_pContext = pa_context_new(pa_threaded_mainloop_get_api(m_pLoop), "Lumbra");
        if (!m_pContext)
            return false;
        pa_context_set_state_callback(m_pContext, &Session::OnContextState, this);
        // Starting a sound server is not the spectrum's business, and the
        // client library would wait for one it spawns without a limit.
        if (pa_context_connect(m_pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        m_pDeadline = pa_context_rttime_new(m_pContext,
                                            pa_rtclock_now() + pa_usec_t(kConnectTimeoutMs) * PA_USEC_PER_MSEC,
                                            &Session::OnDeadline, this);
        return Wait([this] { return ContextDone(); }) && pa_context_get_state(m_pContext) == PA_CONTEXT_READY;
    }

    bool ContextDone() const
    {
        const pa_context_state_t s = pa_context_get_state(m_pContext);
        return s == PA_CONTEXT_READY || Ended(s);
    }

    // Lock held: waits until done() or the deadline.
    template <class Done>
    bool Wait(Done done)
    {
        while (!done()) {
            if (m_bTimedOut)
                return false;
            pa_threaded_mainloop_wait(m_pLoop);
        }
        return true;
    }

    // Lock held: runs op to its end within the deadline.
    bool Run(pa_operation* op)
    {
        if (!op)
            return false;
        Wait([this, op] {
            return pa_operation_get_state(op) != PA_OPERATION_RUNNING || Ended(pa_context_get_state(m_pContext));
        });
        const bool ok = pa_operation_get_state(op) == PA_OPERATION_DONE;
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_operation_cancel(op); // its callback is not called after this
        pa_operation_unref(op);
        return ok;
    }

    // Lock held: the connection now runs on its own; the time limit is over.
    void ClearDeadline()
    {
        if (m_pDeadline) {
            pa_threaded_mainloop_get_api(m_pLoop)->time_free(m_pDeadline);
            m_pDeadline = nullptr;
        }
    }

    void Unlock()
    {
        if (m_bLocked) {
            m_bLocked = false;
            pa_threaded_mainloop_unlock(m_pLoop);
        }
    }

    // The loop thread stops first, so no callback runs from there while the
    // stream and the connection are let go; a disconnect calls the state
    // callbacks on this thread, so they are taken off first: ending the
    // connection here is no failure to report.
    void Close()
    {
        Unlock();
        if (m_pLoop)
            pa_threaded_mainloop_stop(m_pLoop);
        m_bRunning = false;
        if (m_pStream) {
            pa_stream_set_state_callback(m_pStream, nullptr, nullptr);
            pa_stream_set_read_callback(m_pStream, nullptr, nullptr);
            pa_stream_unref(m_pStream);
            m_pStream = nullptr;
        }
        if (m_pContext) {
            pa_context_set_state_callback(m_pContext, nullptr, nullptr);
            pa_context_disconnect(m_pContext);
            pa_context_unref(m_pContext);
            m_pContext = nullptr;
        }
        if (m_pLoop) {
            pa_threaded_mainloop_free(m_pLoop); // frees the deadline with it
            m_pLoop = nullptr;
            m_pDeadline = nullptr;
        }
    }

    // ---- on the loop thread, lock held
    void Lost()
    {
        if (!m_bRunning || m_bReported)
            return;
        m_bReported = true;
        qCWarning(lcPulse, "The sound input ended (its server or source went away)");
        // Told on the reading thread; gone with the device if the stream stops first.
        QMetaObject::invokeMethod(m_pDevice, m_onFailure, Qt::QueuedConnection);
    }

    static void OnContextState(pa_context* c, void* user)
    {
        auto* s = static_cast<Session*>(user);
        if (Ended(pa_context_get_state(c)))
            s->Lost();
        pa_threaded_mainloop_signal(s->m_pLoop, 0);
    }
    static void OnStreamState(pa_stream* st, void* user)
    {
        auto* s = static_cast<Session*>(user);
        if (Ended(pa_stream_get_state(st)))
            s->Lost();
        pa_threaded_mainloop_signal(s->m_pLoop, 0);
    }
    static void OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* user)
    {
        auto* s = static_cast<Session*>(user);
        s->m_bTimedOut = true;
        pa_threaded_mainloop_signal(s->m_pLoop, 0);
    }
    static void OnRead(pa_stream* st, size_t, void* user)
    {
        auto* s = static_cast<Session*>(user);
        while (pa_stream_readable_size(st) > 0) {
            const void* data = nullptr;
            size_t n = 0;
            if (pa_stream_peek(st, &data, &n) < 0 || n == 0)
                return;
            // A hole (no data for a stretch) is left out: the spectrum
            // needs no unbroken timeline.
            if (data)
                s->m_pDevice->Append(data, n);
            pa_stream_drop(st);
        }
    }
};

CPulseCaptureStream::CPulseCaptureStream(QByteArray sourceName)
    : m_sourceName(std::move(sourceName))
{
}

CPulseCaptureStream::~CPulseCaptureStream()
{
    Stop();
}

QIODevice* CPulseCaptureStream::Start(FailureHandler onFailure)
{
    Stop();
    auto session = std::make_unique<Session>();
    auto device = std::make_unique<CPulseInputDevice>();
    device->open(QIODevice::ReadOnly);
    session->m_pDevice = device.get();
    session->m_onFailure = std::move(onFailure);

    bool ok = session->Connect();
    if (ok) {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, std::uint32_t(CRecorder::kSampleRate),
                                  std::uint8_t(CRecorder::kChannels)};
        session->m_pStream = pa_stream_new(session->m_pContext, "Spectrum", &spec, nullptr);
        ok = session->m_pStream != nullptr;
    }
    if (ok) {
        pa_stream* st = session->m_pStream;
        pa_stream_set_state_callback(st, &Session::OnStreamState, session.get());
        pa_stream_set_read_callback(st, &Session::OnRead, session.get());
        // A short fragment: the server hands data over as it comes, and
        // blocks are cut from it by the recorder.
        pa_buffer_attr attr;
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = std::uint32_t(-1);
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = std::uint32_t(-1);
        attr.fragsize = std::uint32_t(CRecorder::kPeriodBytes);
        const char* source = m_sourceName.isEmpty() ? nullptr : m_sourceName.constData();
        ok = pa_stream_connect_record(st, source, &attr, PA_STREAM_ADJUST_LATENCY) >= 0 &&
             session->Wait([st] {
                 const pa_stream_state_t s = pa_stream_get_state(st);
                 return s == PA_STREAM_READY || Ended(s);
             }) &&
             pa_stream_get_state(st) == PA_STREAM_READY;
    }
    if (ok) {
        session->ClearDeadline();
        session->m_bRunning = true;
    }
    if (!ok && session->m_pContext)
        qCWarning(lcPulse, "No sound input: %s", session->m_bTimedOut ? "the sound server did not answer"
                                                                       : pa_strerror(pa_context_errno(session->m_pContext)));
    session->Unlock();
    if (!ok) {
        session.reset(); // no callback may reach the device once it goes
        return nullptr;
    }
    m_session = std::move(session);
    return device.release();
}

void CPulseCaptureStream::Stop()
{
    if (!m_session)
        return;
    CPulseInputDevice* device = m_session->m_pDevice;
    m_session.reset(); // the server's thread ends here
    // Queued wake-ups and a queued failure report go with it.
    delete device;
}

int CPulseCaptureStream::FindSource(int nDeviceId, QByteArray* pName)
{
    if (nDeviceId < 0 && nDeviceId != CRecorder::kWaveMapper)
        return CRecorder::kErrBadDeviceId;
    struct Found {
        Session* session;
        std::vector<QByteArray> names;
        QByteArray defaultName;
    };
    Session session;
    Found found{&session, {}, {}};
    bool ok = session.Connect();
    if (ok && nDeviceId == CRecorder::kWaveMapper) {
        ok = session.Run(pa_context_get_server_info(
                 session.m_pContext,
                 [](pa_context*, const pa_server_info* info, void* user) {
                     auto* f = static_cast<Found*>(user);
                     if (info && info->default_source_name)
                         f->defaultName = info->default_source_name;
                     pa_threaded_mainloop_signal(f->session->m_pLoop, 0);
                 },
                 &found)) &&
             !found.defaultName.isEmpty();
    } else if (ok) {
        ok = session.Run(pa_context_get_source_info_list(
                 session.m_pContext,
                 [](pa_context*, const pa_source_info* info, int eol, void* user) {
                     auto* f = static_cast<Found*>(user);
                     if (eol == 0 && info && info->name)
                         f->names.emplace_back(info->name);
                     if (eol != 0)
                         pa_threaded_mainloop_signal(f->session->m_pLoop, 0);
                 },
                 &found)) &&
             nDeviceId < int(found.names.size());
    }
    session.Unlock();
    if (!ok)
        return CRecorder::kErrBadDeviceId;
    if (pName)
        *pName = nDeviceId == CRecorder::kWaveMapper ? QByteArray() : found.names[size_t(nDeviceId)];
    return CRecorder::kNoError;
}

#endif // LUMBRA_HAVE_PULSE
