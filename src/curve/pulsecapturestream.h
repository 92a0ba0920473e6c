#pragma once
// The PC's sound input read from the sound server (PulseAudio, or PipeWire's
// PulseAudio service) over a connection of this stream's own: made at Start,
// closed at Stop. Nothing of it outlives the run, so a start after the server
// went away and came back (or after it first appeared) finds it like any
// other. Built only where libpulse is (LUMBRA_HAVE_PULSE); the recorder falls
// back to Qt Multimedia elsewhere.
//
// The server's own thread (libpulse's, one per connection) copies what the
// server delivers into the device Start returns, which lives on the thread
// that called Start (the capture thread) and is read there.
#include <QByteArray>
#include <memory>

#include "curve/recorder.h"

class CPulseCaptureStream : public CCaptureStream
{
public:
    // How long a connection waits for a server that does not answer (one
    // that is not there at all refuses at once). A local server answers in
    // a few milliseconds.
    static constexpr int kConnectTimeoutMs = 1000;

    // sourceName empty: whatever source is the server's default at Start.
    explicit CPulseCaptureStream(QByteArray sourceName);
    ~CPulseCaptureStream() override;

    // Connects and starts recording 16-bit stereo at 44,100 Hz; null when the
    // server cannot be reached within kConnectTimeoutMs or refuses the stream.
    QIODevice* Start(FailureHandler onFailure) override;
    void Stop() override;

    // Asks the server, over a short connection of its own, for the source
    // nDeviceId names: CRecorder::kWaveMapper the default one (the name stays
    // empty, so each start follows the server's default), otherwise the
    // index in the server's list of sources. CRecorder::kNoError, or
    // CRecorder::kErrBadDeviceId when there is no server or no such source.
    static int FindSource(int nDeviceId, QByteArray* pName);

private:
    struct Session;

    QByteArray m_sourceName;
    std::unique_ptr<Session> m_session;
};
