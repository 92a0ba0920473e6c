/*
 * Ties the request queue to one transport. SetTransport routes the line's BytesReceived to
 * OnTransportBytes, which picks the USB or the stream decoder by the transport's link kind. Each
 * decoder returns CReplyOutcome values, which Apply turns into a posted listener message and the
 * QueueChanged, OwedAnswerCame and Received signals. SendHead writes the head and marks it
 * transmitted, while PopHead and ClearQueue drop requests and reset the receive state.
 */
#include "link/command.h"

#include <QByteArray>

#include "link/linktransport.h"
#include "platform/msghandler.h"

CCommand::CCommand(QObject* parent) : QObject(parent)
{
}

CCommand::~CCommand() = default;

void CCommand::SetTransport(CLinkTransport* pTransport)
{
    // Setting the same transport again keeps the unit's learnt answer time and its owed answers.
    if (pTransport == m_pTransport)
        return;
    // The old connection goes first, so bytes still arriving on the previous line are never
    // decoded.
    disconnect(m_received);
    m_pTransport = pTransport;
    // Answers owed on the old line will not come on this one, and its unit
    // may answer at another pace.
    m_queue.ForgetUnit();
    if (pTransport)
        m_received = connect(pTransport, &CLinkTransport::BytesReceived, this, &CCommand::OnTransportBytes);
}

int CCommand::SendHead(int nDesignedTimeoutMs)
{
    CSendData* head = m_queue.GetHead();
    if (!head)
        return 0;
    // With no transport or an empty frame nothing is written, but the head is still marked
    // transmitted and its time-out runs.
    if (m_pTransport && head->GetLength() > 0)
        m_pTransport->WriteBytes(head->GetData(), head->GetLength());
    return static_cast<int>(m_queue.MarkHeadTransmitted(nDesignedTimeoutMs));
}

void CCommand::Enqueue(CSendData* pRequest)
{
    // The raw pointer is adopted; the queue destroys it on pop or clear.
    Enqueue(std::unique_ptr<CSendData>(pRequest));
}

void CCommand::Enqueue(std::unique_ptr<CSendData> request)
{
    if (!request)
        return;
    m_queue.Add(std::move(request));
    emit QueueChanged();
}

bool CCommand::Enqueue(CFrame frame)
{
    if (frame.IsEmpty())
        return false;
    Enqueue(std::make_unique<CSendData>(std::move(frame)));
    return true;
}

bool CCommand::EnqueueFront(CFrame frame)
{
    if (frame.IsEmpty() || !m_queue.AddFront(std::make_unique<CSendData>(std::move(frame))))
        return false;
    emit QueueChanged();
    return true;
}

void CCommand::PopHead()
{
    const bool bPopped = m_queue.RemoveHead();
    // The receive state is reset even when the queue was empty; QueueChanged is emitted only when
    // a head was destroyed.
    ResetRx();
    if (bPopped)
        emit QueueChanged();
}

void CCommand::ClearQueue()
{
    if (m_queue.IsEmpty())
        return;
    // No QueueChanged is emitted here; nothing new may go out.
    m_queue.RemoveAll();
    ResetRx();
}

void CCommand::ResetRx()
{
    if (m_pTransport)
        m_pTransport->PurgeInput();
    m_rxDecoder.Reset();
}

void CCommand::OnTransportBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const int n = static_cast<int>(bytes.size());
    // Without a transport, bytes are treated as stream data.
    if (m_pTransport && m_pTransport->LinkKind() == kLinkUsb)
        OnHidReport(data, n);
    else
        OnStreamData(data, n);
}

void CCommand::OnStreamData(const std::uint8_t* data, int n)
{
    if (!data || n <= 0)
        return;
    const std::vector<CReplyOutcome> outcomes = m_rxDecoder.Feed(data, n, m_queue);
    for (const CReplyOutcome& outcome : outcomes)
        Apply(outcome);
    // Each outcome emits Received through Apply; a read that produced none emits it once here, so
    // every read yields at least one Received.
    if (outcomes.empty())
        emit Received();
}

void CCommand::OnHidReport(const std::uint8_t* report, int len)
{
    const CReplyOutcome outcome = m_usbDecoder.Decode(report, len, m_queue);
    // An acknowledgement resets the serial/TCP receive state; the USB line
    // itself has nothing to purge.
    if (outcome.bResetRx)
        m_rxDecoder.Reset();
    Apply(outcome);
}

void CCommand::Apply(const CReplyOutcome& outcome)
{
    if (outcome.nMessage)
        PostMessage(m_pListener, outcome.nMessage, outcome.wParam, 0);
    if (outcome.bPopped)
        emit QueueChanged();
    if (outcome.bOwed)
        emit OwedAnswerCame();
    emit Received();
}
