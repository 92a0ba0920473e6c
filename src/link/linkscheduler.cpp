#include "link/linkscheduler.h"

#include <QTimer>

#include <algorithm>

#include "link/codec/senddata.h"
#include "link/command.h"
#include "model/audiodata.h"

CLinkScheduler::CLinkScheduler(CCommand* pCommand, CAudioData* pModel, QObject* parent)
    : QObject(parent)
    , m_pCommand(pCommand)
    , m_pModel(pModel)
    , m_pReplyTimer(new QTimer(this))
    , m_pPollTimer(new QTimer(this))
{
    // Precise: a deadline is a duration, not a coarse hint.
    for (QTimer* t : {m_pReplyTimer, m_pPollTimer}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    connect(m_pReplyTimer, &QTimer::timeout, this, &CLinkScheduler::OnReplyTimeout);
    connect(m_pPollTimer, &QTimer::timeout, this, &CLinkScheduler::OnPollDue);
    if (m_pCommand)
        connect(m_pCommand, &CCommand::QueueChanged, this, &CLinkScheduler::RequestPump);
}

CLinkScheduler::~CLinkScheduler() = default;

void CLinkScheduler::Start(ELinkKind link)
{
    Stop();
    m_link = link;
    m_bRunning = true;
    m_pPollTimer->start(kPollIntervalMs);
    RequestPump();
}

void CLinkScheduler::Stop()
{
    m_bRunning = false;
    m_bPollDue = false;
    m_pReplyTimer->stop();
    m_pPollTimer->stop();
    m_pRearmedHead = nullptr;
    m_rearmedFrame.clear();
    m_nHeadTimeouts = 0;
}

int CLinkScheduler::ReplyTimeoutMs(const CSendData& head, ELinkKind link)
{
    if (link == kLinkUsb && gLinkKind != kLinkUsb)
        return kReplyTimeoutUsbOffMs;
    if (head.Is(frame::kFrame9Len, frame::kCmdWrite, frame::kModuleSystem, 0x13))
        return kReplyTimeoutSub13Ms;
    if (head.Is(frame::kFrame9Len, frame::kCmdWrite, frame::kModuleSystem, 0x15))
        return kReplyTimeoutSub15Ms;
    return kReplyTimeoutMs;
}

void CLinkScheduler::RequestPump()
{
    if (!m_bRunning || m_bPumpPosted)
        return;
    // Posted: whoever queued or answered finishes first, and several changes
    // in one go cost one pass.
    m_bPumpPosted = true;
    QMetaObject::invokeMethod(this, [this] {
        m_bPumpPosted = false;
        Pump();
    }, Qt::QueuedConnection);
}

void CLinkScheduler::Pump()
{
    if (!m_bRunning || !m_pCommand)
        return;
    if (m_pCommand->GetQueueCount() == 0) {
        m_pReplyTimer->stop();
        if (m_bPollDue) {
            // A due poll comes before the changed parameters.
            m_bPollDue = false;
            m_pPollTimer->start(kPollIntervalMs);
            const CFrameBuilder builder;
            m_pCommand->Enqueue(
                builder.BuildFrame9(frame::kCmdRead, frame::kModuleSystem, frame::kSubReadRecord, 0x0030));
        } else if (m_pModel) {
            // One changed parameter at a time, each after the previous reply.
            m_pCommand->Enqueue(m_pModel->NextDirtyFrame());
        }
    }
    CSendData* head = m_pCommand->GetHead();
    // A head that is out waits for its reply or its deadline.
    if (head && head->IsSendPending())
        Transmit(*head);
}

bool CLinkScheduler::IsRearmed(const CSendData& head) const
{
    return &head == m_pRearmedHead && head.GetLength() == int(m_rearmedFrame.size())
           && (m_rearmedFrame.empty() || std::equal(m_rearmedFrame.begin(), m_rearmedFrame.end(), head.GetData()));
}

void CLinkScheduler::Transmit(CSendData& head)
{
    // A head this class did not re-arm is a new request: its time-outs
    // start from nothing.
    if (!IsRearmed(head))
        m_nHeadTimeouts = 0;
    m_pRearmedHead = nullptr;
    m_rearmedFrame.clear();
    m_pReplyTimer->start(ReplyTimeoutMs(head, m_link));
    m_pCommand->SendHead();
    ++m_nTransmissions;
    emit Transmitted();
}

void CLinkScheduler::OnReplyTimeout()
{
    if (!m_bRunning || !m_pCommand)
        return;
    CSendData* head = m_pCommand->GetHead();
    if (!head || head->IsSendPending()) {
        // The head it was armed for is gone.
        Pump();
        return;
    }
    ++m_nHeadTimeouts;
    if (gRetryCount < kMaxResends && m_nHeadTimeouts < kMaxHeadTimeouts) {
        ++gRetryCount;
        m_pCommand->ResetRx();
        head->SetSendPending(true);
        head->SetWaitTicks(0);
        m_pRearmedHead = head;
        if (head->GetLength() > 0)
            m_rearmedFrame.assign(head->GetData(), head->GetData() + head->GetLength());
        Transmit(*head);
        return;
    }
    gRetryCount = 0;
    Stop();
    emit GiveUp();
}

void CLinkScheduler::OnPollDue()
{
    if (!m_bRunning)
        return;
    m_bPollDue = true;
    Pump();
}

int CLinkScheduler::ReplyDeadlineMs() const
{
    return m_pReplyTimer->isActive() ? m_pReplyTimer->remainingTime() : -1;
}

int CLinkScheduler::PollDeadlineMs() const
{
    return m_pPollTimer->isActive() ? m_pPollTimer->remainingTime() : -1;
}
