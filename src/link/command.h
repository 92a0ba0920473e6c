#pragma once
// The one channel between the program and the unit. It owns the request
// queue (only its head is ever on the wire), writes the head on the line in
// use, and decodes what that line receives (serial and TCP: CReplyDecoder;
// USB: CUsbReplyDecoder) into the device parameter image. Completed reads
// are announced to its listener by posted messages. UI thread only.
//
// The line is any CLinkTransport; bytes from a line that is not the one in
// use are not decoded, so a straggling answer on one link never counts for
// another.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "link/codec/replydecoder.h"
#include "link/codec/senddataqueue.h"
#include "link/codec/linktiming.h"
#include "link/codec/usbreplydecoder.h"
#include "link/linktransport.h"
#include "model/frame.h"
#include "platform/messages.h"


class CCommand : public QObject
{
    Q_OBJECT
public:
    explicit CCommand(QObject* parent = nullptr);
    ~CCommand() override;

    // Who hears of completed reads (WM_DEVICE_ONLINE, …): the link session.
    void SetListener(QObject* pListener) { m_pListener = pListener; }
    QObject* GetListener() const { return m_pListener; }

    // The line requests go out on and replies come in from; null for none.
    void SetTransport(CLinkTransport* pTransport);
    CLinkTransport* GetTransport() const { return m_pTransport; }

    // Writes the head on the line and marks it as transmitted (send pending
    // cleared), whether or not the line took it: a frame that does not
    // arrive is the reply time-out's. Returns the time-out it is given: the
    // longer of the designed one and what the unit has shown; 0 on an empty
    // queue.
    int SendHead(int nDesignedTimeoutMs = linktiming::kReplyTimeoutMs);
    // The pending head may not go out before a request answered by something
    // else has settled the answers an earlier resend still owes of its kind.
    bool IsHeadHeld() const { return m_queue.IsHeadHeld(); }
    // The head is written again after its time-out.
    void NoteTimeout() { m_queue.NoteTimeout(); }
    // What was learnt of the unit and owed by it is forgotten (the session
    // ended, or another line is in use).
    void ForgetUnit() { m_queue.ForgetUnit(); }

    // Queue. The queue owns what is added; an empty frame is not queued.
    void Enqueue(CSendData* pRequest);
    void Enqueue(std::unique_ptr<CSendData> request);
    bool Enqueue(CFrame frame);
    // Ahead of every queued request (the head must not be out): a request
    // the link needs before the others.
    bool EnqueueFront(CFrame frame);
    int GetQueueCount() const { return m_queue.GetCount(); }
    CSendData* GetHead() const { return m_queue.GetHead(); }
    const CSendDataQueue& GetQueue() const { return m_queue; }
    // The clock transmissions and replies are timed by (tests set their own).
    void SetClock(CSendDataQueue::Clock clock) { m_queue.SetClock(std::move(clock)); }
    // Destroys the head (if any), then resets the receive state.
    void PopHead();
    // Destroys every request and resets the receive state; an empty queue is
    // left entirely alone.
    void ClearQueue();

    // Purges the line's input, empties the receive buffer (spaces). The USB
    // assembly area is kept.
    void ResetRx();
    int GetRxCount() const { return m_rxDecoder.GetRxCount(); }
    const std::uint8_t* GetRxBuffer() const { return m_rxDecoder.GetRxBuffer(); }
    const std::uint8_t* GetAssembly() const { return m_usbDecoder.GetAssembly(); }

    // Reply decoding. A reply taken off the line keeps whatever followed it
    // in the same read.
    void OnStreamData(const std::uint8_t* data, int n);   // serial or TCP bytes
    void OnHidReport(const std::uint8_t* report, int len); // one 65-byte report

signals:
    // Requests were queued, or a reply took the head away: the next request
    // may go out.
    void QueueChanged();
    // Bytes from the line were decoded (after their effects).
    void Received();
    // An answer an earlier resend owed came (and was dropped): the unit is
    // still working through what was sent before the head.
    void OwedAnswerCame();

private:
    void OnTransportBytes(const QByteArray& bytes);
    void Apply(const CReplyOutcome& outcome);

    QPointer<QObject> m_pListener;
    QPointer<CLinkTransport> m_pTransport;
    QMetaObject::Connection m_received;
    CSendDataQueue m_queue;
    CReplyDecoder m_rxDecoder;
    CUsbReplyDecoder m_usbDecoder;
};
