#include "curve/recorder.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QThread>

#ifdef LUMBRA_HAVE_PULSE
#include "curve/pulsecapturestream.h"
#else
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#endif

Q_LOGGING_CATEGORY(lcRecorder, "lumbra.curve.recorder", QtWarningMsg)

namespace {
#ifdef LUMBRA_HAVE_PULSE
// The sound server, over a connection of the stream's own at every start.
int OpenAudioInput(int nDeviceId, CaptureStreamFactory* pFactory)
{
    QByteArray source;
    const int err = CPulseCaptureStream::FindSource(nDeviceId, &source);
    if (err != CRecorder::kNoError)
        return err;
    *pFactory = [source] { return std::make_unique<CPulseCaptureStream>(source); };
    return CRecorder::kNoError;
}
#else
QAudioFormat CaptureFormat()
{
    QAudioFormat fmt;
    fmt.setSampleRate(CRecorder::kSampleRate);
    fmt.setChannelCount(CRecorder::kChannels);
    fmt.setSampleFormat(QAudioFormat::Int16);
    return fmt;
}

// The system's sound input through Qt Multimedia, read in push mode.
class CAudioInputStream : public CCaptureStream
{
public:
    explicit CAudioInputStream(const QAudioDevice& device) : m_device(device) {}
    ~CAudioInputStream() override { Stop(); }

    QIODevice* Start(FailureHandler onFailure) override
    {
        m_source = std::make_unique<QAudioSource>(m_device, CaptureFormat());
        // A short period: the server hands data over as it comes, and blocks
        // are cut from it here.
        m_source->setBufferSize(CRecorder::kPeriodBytes);
        QIODevice* io = m_source->start();
        if (!io || m_source->error() != QAudio::NoError) {
            m_source.reset();
            return nullptr;
        }
        // Push mode never stops by itself: a stop we did not ask for, or an
        // error state, is the source failing (the backend then deletes the
        // device it handed out).
        QAudioSource* source = m_source.get();
        QObject::connect(source, &QAudioSource::stateChanged, source,
                         [source, onFailure = std::move(onFailure)](QAudio::State state) {
                             const QAudio::Error error = source->error();
                             if (state == QAudio::StoppedState
                                 || (error != QAudio::NoError && error != QAudio::UnderrunError))
                                 onFailure();
                         });
        return io;
    }
    void Stop() override
    {
        if (m_source) {
            QObject::disconnect(m_source.get(), &QAudioSource::stateChanged, nullptr, nullptr);
            m_source->stop();
            m_source.reset();
        }
    }

private:
    QAudioDevice m_device;
    std::unique_ptr<QAudioSource> m_source;
};

// Where libpulse is not at hand: Qt Multimedia's audio input. (Its sound
// server connection is made once per process, so a capture lost with its
// server may not come back until the program restarts.)
int OpenAudioInput(int nDeviceId, CaptureStreamFactory* pFactory)
{
    QAudioDevice device;
    if (nDeviceId == CRecorder::kWaveMapper) {
        device = QMediaDevices::defaultAudioInput();
    } else {
        const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
        if (nDeviceId >= 0 && nDeviceId < inputs.size())
            device = inputs.at(nDeviceId);
    }
    if (device.isNull())
        return CRecorder::kErrBadDeviceId;
    if (!device.isFormatSupported(CaptureFormat()))
        return CRecorder::kErrBadFormat;
    *pFactory = [device] { return std::make_unique<CAudioInputStream>(device); };
    return CRecorder::kNoError;
}
#endif
} // namespace

// Lives on the capture thread from Start to Stop: reads the stream, cuts it
// into blocks and queues a copy of each full block to the owner's thread.
struct CRecorder::Capture : public QObject
{
    CRecorder* m_pRecorder = nullptr;
    QObject* m_pReceiver = nullptr;
    unsigned m_nSession = 0;
    int m_nBlockBytes = 0;
    std::unique_ptr<CCaptureStream> m_stream;
    // The source owns the device and may delete it when it fails: never
    // held as a plain pointer.
    QPointer<QIODevice> m_pDevice;
    bool m_bFailed = false;
    QByteArray m_block;

    bool Begin(const CaptureStreamFactory& factory)
    {
        m_stream = factory ? factory() : nullptr;
        m_pDevice = m_stream ? m_stream->Start([this] { Failed(); }) : nullptr;
        if (!m_pDevice || m_bFailed) {
            m_pDevice = nullptr;
            m_stream.reset();
            return false;
        }
        m_block.reserve(m_nBlockBytes);
        QObject::connect(m_pDevice, &QIODevice::readyRead, this, [this] { ReadAvailable(); });
        return true;
    }

    // The source failed: nothing more is read, the partial block is dropped
    // and the owner is told once (it stops the capture on its thread).
    void Failed()
    {
        if (m_bFailed)
            return;
        m_bFailed = true;
        if (m_pDevice)
            QObject::disconnect(m_pDevice, nullptr, this, nullptr);
        m_pDevice = nullptr;
        m_block.clear();
        CRecorder* rec = m_pRecorder;
        const unsigned session = m_nSession;
        QMetaObject::invokeMethod(
            m_pReceiver, [rec, session] { rec->OnCaptureFailed(session); }, Qt::QueuedConnection);
    }

    void ReadAvailable()
    {
        if (!m_pDevice)
            return;
        for (;;) {
            const qint64 want = m_nBlockBytes - m_block.size();
            const QByteArray got = m_pDevice->read(want);
            if (got.isEmpty())
                break;
            m_block.append(got);
            if (m_block.size() == m_nBlockBytes) {
                QByteArray full;
                full.swap(m_block);
                m_block.reserve(m_nBlockBytes);
                CRecorder* rec = m_pRecorder;
                const unsigned session = m_nSession;
                // The receiver is the context: if the recorder is gone the call is dropped.
                QMetaObject::invokeMethod(
                    m_pReceiver,
                    [rec, session, full] {
                        if (rec->m_bRecording && rec->m_nSession == session)
                            rec->ProcessBuffer(full);
                    },
                    Qt::QueuedConnection);
            }
        }
    }

    // The source stops before its buffers and this object are released.
    void End(QThread* ownerThread)
    {
        if (m_pDevice)
            QObject::disconnect(m_pDevice, nullptr, this, nullptr);
        m_pDevice = nullptr;
        m_bFailed = true;   // a failure reported while stopping is not news
        if (m_stream) {
            m_stream->Stop();
            m_stream.reset();
        }
        m_block.clear();
        moveToThread(ownerThread);
    }

    // From the owner's thread: ends the capture on its thread, stops that
    // thread and frees both.
    static void Shutdown(Capture* capture, QThread* thread)
    {
        QThread* owner = QThread::currentThread();
        QMetaObject::invokeMethod(capture, [capture, owner] { capture->End(owner); }, Qt::BlockingQueuedConnection);
        thread->quit();
        thread->wait();
        delete capture;
        delete thread;
    }
};

CRecorder::CRecorder(int nSamples)
    : m_nBufferBytes(nSamples > 0 ? nSamples * kChannels * kBitsPerSample / 8 : 0)
    , m_pReceiver(new QObject)
{
}

CRecorder::~CRecorder()
{
    if (m_bRecording)
        Stop();
    if (m_bOpen)
        Close();
    m_pfnCallback = nullptr;
    m_pContext = nullptr;
    delete m_pReceiver; // drops any block still queued to us
}

void CRecorder::SetCallback(void* pContext, RecorderCallback pfnCallback)
{
    m_pContext = pContext;
    m_pfnCallback = pfnCallback;
}

void CRecorder::SetStreamFactory(CaptureStreamFactory factory)
{
    m_streamFactory = std::move(factory);
}

void CRecorder::SetFailureHandler(std::function<void()> handler)
{
    m_failureHandler = std::move(handler);
}

void CRecorder::OnCaptureFailed(unsigned nSession)
{
    // A failure of an earlier run, or one already stopped, changes nothing.
    if (!m_bRecording || nSession != m_nSession)
        return;
    qCWarning(lcRecorder, "The audio input failed during capture");
    Stop();
    if (m_failureHandler) {
        // The handler may replace itself; call a copy.
        const std::function<void()> handler = m_failureHandler;
        handler();
    }
}

int CRecorder::Open(int nDeviceId)
{
    if (m_bOpen) {
        qCDebug(lcRecorder, "Device Already Opened. Please Stop Recorder before attempting to Open");
        return kNoError;
    }
    if (m_nBufferBytes <= 0)
        return kErrBadFormat;

    if (m_streamFactory) {
        m_openStream = m_streamFactory;
    } else if (const int err = OpenAudioInput(nDeviceId, &m_openStream); err != kNoError) {
        m_openStream = nullptr;
        return err;
    }
    m_nDeviceId = nDeviceId;
    m_bOpen = 1;
    return kNoError;
}

int CRecorder::Start()
{
    if (!m_bOpen) {
        qCDebug(lcRecorder, "Device not Opened. Please open device before attempting to Start");
        return kNoError;
    }
    if (m_bRecording)
        return kNoError;

    ++m_nSession;
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("lumbra-capture"));
    auto* capture = new Capture;
    capture->m_pRecorder = this;
    capture->m_pReceiver = m_pReceiver;
    capture->m_nSession = m_nSession;
    capture->m_nBlockBytes = m_nBufferBytes;
    capture->moveToThread(thread);
    thread->start(QThread::HighestPriority);

    bool started = false;
    const CaptureStreamFactory factory = m_openStream;
    QMetaObject::invokeMethod(
        capture, [capture, &factory, &started] { started = capture->Begin(factory); },
        Qt::BlockingQueuedConnection);

    if (!started) {
        Capture::Shutdown(capture, thread);
        return kErrAllocated;
    }
    m_pThread = thread;
    m_pCapture = capture;
    m_bRecording = 1;
    return kNoError;
}

int CRecorder::Stop()
{
    if (!m_bOpen || !m_bRecording)
        return kNoError;
    if (m_pCapture && m_pThread) {
        Capture::Shutdown(m_pCapture, m_pThread);
        m_pCapture = nullptr;
        m_pThread = nullptr;
    }
    m_bRecording = 0;
    return kNoError;
}

void CRecorder::Close()
{
    if (m_bRecording)
        Stop();
    m_openStream = nullptr;
    m_bOpen = 0;
    m_bRecording = 0;
}

void CRecorder::ProcessBuffer(const QByteArray& block)
{
    if (m_pfnCallback)
        m_pfnCallback(m_pContext, reinterpret_cast<const std::uint8_t*>(block.constData()), int(block.size()));
}
