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
    , m_pWakeTimer(new QTimer(this))
{
    // Precise: a deadline is a duration, not a coarse hint.
    m_pWakeTimer->setSingleShot(true);
    m_pWakeTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pWakeTimer, &QTimer::timeout, this, &CLinkScheduler::Wake);
    if (m_pCommand) {
        connect(m_pCommand, &CCommand::QueueChanged, this, &CLinkScheduler::RequestPump);
        connect(m_pCommand, &CCommand::OwedAnswerCame, this, &CLinkScheduler::OnOwedAnswer);
    }
}

CLinkScheduler::~CLinkScheduler() = default;

std::int64_t CLinkScheduler::Now() const
{
    return m_pCommand ? m_pCommand->GetQueue().NowMs() : 0;
}

void CLinkScheduler::Start(ELinkKind link)
{
    Stop();
    m_link = link;
    m_bRunning = true;
    m_nPollAtMs = Now() + kPollIntervalMs;
    Arm();
    RequestPump();
}

void CLinkScheduler::Stop()
{
    m_bRunning = false;
    m_bPollDue = false;
    m_bLastSentPoll = false;
    m_nReplyDueMs = m_nPollAtMs = -1;
    m_pWakeTimer->stop();
    m_pRearmedHead = nullptr;
    m_rearmedFrame.clear();
    m_nHeadTimeouts = 0;
}

void CLinkScheduler::SetTimerDriven(bool b)
{
    m_bTimerDriven = b;
    Arm();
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

CFrame CLinkScheduler::PollFrame()
{
    return CFrameBuilder().BuildFrame9(frame::kCmdRead, frame::kModuleSystem, frame::kSubReadRecord, kPollValue);
}

void CLinkScheduler::Feed()
{
    CFrame next;
    // A due poll goes first, but an edit goes between two polls: over a unit
    // slower than the poll interval the poll is always due when the queue
    // empties.
    if (m_pModel && (!m_bPollDue || m_bLastSentPoll))
        next = m_pModel->NextDirtyFrame();
    if (!next.IsEmpty()) {
        m_pCommand->Enqueue(std::move(next));
        return;
    }
    if (m_bPollDue) {
        PollQueued();
        m_pCommand->Enqueue(PollFrame());
    }
}

void CLinkScheduler::PollQueued()
{
    m_bPollDue = false;
    m_nPollAtMs = Now() + kPollIntervalMs;
}

void CLinkScheduler::Pump()
{
    if (!m_bRunning || !m_pCommand)
        return;
    if (m_pCommand->GetQueueCount() == 0) {
        m_nReplyDueMs = -1;
        Feed();
    }
    CSendData* head = m_pCommand->GetHead();
    // A head that is out waits for its reply or its deadline.
    if (head && head->IsSendPending()) {
        if (m_pCommand->IsHeadHeld()) {
            // An answer an earlier resend owes could be taken for this one's.
            // The unit answers in the order it heard, so the answer to a
            // status read sent now comes after every owed one: it settles
            // them, whatever the unit's pace.
            PollQueued();
            m_pCommand->EnqueueFront(PollFrame());
            head = m_pCommand->GetHead();
        }
        Transmit(*head);
    }
    Arm();
}

void CLinkScheduler::Wake()
{
    if (!m_bRunning)
        return;
    const std::int64_t now = Now();
    if (m_nPollAtMs >= 0 && now >= m_nPollAtMs) {
        m_nPollAtMs = -1;
        m_bPollDue = true;
    }
    if (m_nReplyDueMs >= 0 && now >= m_nReplyDueMs) {
        OnReplyTimeout();
        if (!m_bRunning)
            return;
    }
    Pump();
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
    m_bLastSentPoll = head.Is(frame::kFrame9Len, frame::kCmdRead, frame::kModuleSystem, frame::kSubReadRecord) &&
                      head.GetData()[6] == kPollValue && head.GetData()[7] == 0;
    const int timeoutMs = m_pCommand->SendHead(ReplyTimeoutMs(head, m_link));
    m_nReplyDueMs = Now() + timeoutMs;
    ++m_nTransmissions;
    emit Transmitted();
    Arm();
}

void CLinkScheduler::OnReplyTimeout()
{
    if (!m_bRunning || !m_pCommand)
        return;
    m_nReplyDueMs = -1;
    CSendData* head = m_pCommand->GetHead();
    if (!head || head->IsSendPending()) {
        // The head it was armed for is gone.
        Pump();
        return;
    }
    ++m_nHeadTimeouts;
    if (gRetryCount < kMaxResends && m_nHeadTimeouts < kMaxHeadTimeouts) {
        ++gRetryCount;
        m_pCommand->NoteTimeout();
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
    m_nPollAtMs = -1;
    m_bPollDue = true;
    Pump();
}

void CLinkScheduler::OnOwedAnswer()
{
    const CSendData* head = m_pCommand ? m_pCommand->GetHead() : nullptr;
    if (!m_bRunning || m_nReplyDueMs < 0 || !head || head->IsSendPending())
        return;
    m_nReplyDueMs = std::max(m_nReplyDueMs, Now() + head->LastTimeoutMs());
    Arm();
}

std::int64_t CLinkScheduler::NextWakeMs() const
{
    if (!m_bRunning)
        return -1;
    std::int64_t next = -1;
    for (std::int64_t t : {m_nReplyDueMs, m_nPollAtMs})
        if (t >= 0 && (next < 0 || t < next))
            next = t;
    return next;
}

void CLinkScheduler::Arm()
{
    const std::int64_t next = NextWakeMs();
    if (!m_bTimerDriven || next < 0) {
        m_pWakeTimer->stop();
        return;
    }
    m_pWakeTimer->start(static_cast<int>(std::clamp<std::int64_t>(next - Now(), 0, 1 << 30)));
}

int CLinkScheduler::ReplyDeadlineMs() const
{
    return m_nReplyDueMs >= 0 ? static_cast<int>(std::max<std::int64_t>(0, m_nReplyDueMs - Now())) : -1;
}

int CLinkScheduler::PollDeadlineMs() const
{
    return m_nPollAtMs >= 0 ? static_cast<int>(std::max<std::int64_t>(0, m_nPollAtMs - Now())) : -1;
}
