#pragma once
// Records the PC's sound input for the live spectrum: 16-bit stereo at
// 44,100 Hz from the default input, cut into fixed blocks. A capture thread
// reads the audio source and hands a copy of every filled block to the thread
// that owns the recorder (the UI thread), where the callback runs; nothing of
// the view or the spectrum data is touched from the capture thread.
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QObject;
class QThread;

// Called on the owner's thread with one filled block (nBytes bytes of
// interleaved little-endian 16-bit samples).
using RecorderCallback = void (*)(void* pContext, const std::uint8_t* pData, int nBytes);

// Where captured bytes come from. Created, started, stopped and destroyed on
// the capture thread. The default reads the system's audio input; tests put a
// generated stream in its place.
class CCaptureStream
{
public:
    using FailureHandler = std::function<void()>;
    virtual ~CCaptureStream() = default;
    // The device to read from once it has data (readyRead), or null on
    // failure. onFailure is called on the capture thread when the source
    // fails later (its server went away, the input vanished); the source may
    // have destroyed the device by then.
    virtual QIODevice* Start(FailureHandler onFailure) = 0;
    // Stops delivering; the device is not read after this.
    virtual void Stop() = 0;
};
using CaptureStreamFactory = std::function<std::unique_ptr<CCaptureStream>()>;

class CRecorder
{
public:
    static constexpr int kWaveMapper = -1;          // the default input device
    static constexpr int kNoError = 0;
    static constexpr int kErrBadDeviceId = 2;       // no such input device
    static constexpr int kErrAllocated = 4;         // the device refused to start
    static constexpr int kErrBadFormat = 32;        // 16-bit stereo 44.1 kHz not supported

    // nSamples stereo frames per block: a block is nSamples × 2 channels × 2 bytes.
    explicit CRecorder(int nSamples);
    virtual ~CRecorder();
    CRecorder(const CRecorder&) = delete;
    CRecorder& operator=(const CRecorder&) = delete;

    void SetCallback(void* pContext, RecorderCallback pfnCallback);

    // Checks that the input device (kWaveMapper: the default one, else the
    // index among the inputs) exists and takes the format. Returns kNoError or
    // an error code, and stays closed on error.
    int Open(int nDeviceId = kWaveMapper);
    // Starts the capture thread and the device. kNoError or an error code; on
    // error nothing is left running.
    int Start();
    // Stops the device and the capture thread (waiting for it) before anything
    // is released. Blocks still queued to the owner are dropped.
    int Stop();
    void Close();

    bool IsRecording() const { return m_bRecording != 0; }
    bool IsOpen() const { return m_bOpen != 0; }
    int GetBufferBytes() const { return m_nBufferBytes; }

    // Hands one filled block to the callback (owner's thread).
    void ProcessBuffer(const QByteArray& block);

    // Replaces the audio input by another byte source (null: the audio input again).
    void SetStreamFactory(CaptureStreamFactory factory);

    // Called on the owner's thread when a running capture fails. The
    // recorder has stopped by then (it stays open); blocks of that run are
    // no longer delivered.
    void SetFailureHandler(std::function<void()> handler);

    static constexpr int kBitsPerSample = 16;
    static constexpr int kChannels = 2;
    static constexpr int kSampleRate = 44100;
    // What the audio input is asked to deliver at a time: 2048 frames, about
    // 46 ms. Blocks are cut from these, so a block is analysed as soon as it
    // is complete; a buffer as large as a block or more would become the
    // server's fragment and hold the data back for whole seconds.
    static constexpr int kPeriodBytes = 2048 * kChannels * kBitsPerSample / 8;

private:
    struct Capture;

    // The capture of session nSession failed (owner's thread).
    void OnCaptureFailed(unsigned nSession);

    void* m_pContext = nullptr;
    RecorderCallback m_pfnCallback = nullptr;
    int m_nDeviceId = kWaveMapper;
    int m_bRecording = 0;
    int m_bOpen = 0;
    int m_nBufferBytes = 0;
    unsigned m_nSession = 0;       // blocks of an earlier run are not delivered
    CaptureStreamFactory m_streamFactory;
    CaptureStreamFactory m_openStream; // what Open chose; Start makes the stream from it
    std::function<void()> m_failureHandler;
    QObject* m_pReceiver = nullptr; // lives on the owner's thread; queued blocks target it
    QThread* m_pThread = nullptr;
    Capture* m_pCapture = nullptr;  // lives on the capture thread while recording
};
