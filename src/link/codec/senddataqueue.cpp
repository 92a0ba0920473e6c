#include "link/codec/senddataqueue.h"

#include <chrono>

namespace {
std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

CSendDataQueue::CSendDataQueue() : m_clock(SteadyMs)
{
}

void CSendDataQueue::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(SteadyMs);
}

void CSendDataQueue::Add(std::unique_ptr<CSendData> request)
{
    if (request)
        m_requests.push_back(std::move(request));
}

CSendData* CSendDataQueue::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_requests[static_cast<std::size_t>(i)].get() : nullptr;
}

bool CSendDataQueue::RemoveHead()
{
    if (m_requests.empty())
        return false;
    m_requests.pop_front();
    return true;
}

bool CSendDataQueue::IsHeadTransmitted() const
{
    const CSendData* head = GetHead();
    return head && !head->IsSendPending();
}

std::int64_t CSendDataQueue::MarkHeadTransmitted(std::int64_t designedTimeoutMs)
{
    CSendData* head = GetHead();
    if (!head)
        return 0;
    const std::int64_t timeoutMs = m_answerTime.TimeoutMs(designedTimeoutMs);
    head->SetSendPending(false);
    head->SetWaitTicks(0);
    head->AddTransmission(NowMs(), timeoutMs);
    return timeoutMs;
}

std::int64_t CSendDataQueue::HeadHeldUntilMs() const
{
    const CSendData* head = GetHead();
    if (!head)
        return -1;
    return m_owed.HoldsUntil(CReplyKey::ForRequest(*head), NowMs());
}

EReplyFit CSendDataQueue::Fit(const CReplyKey& reply)
{
    // No request an owed answer could answer has gone out since it was
    // noted, so it is that answer.
    if (m_owed.Take(reply, NowMs()))
        return EReplyFit::Duplicate;
    const CSendData* head = IsHeadTransmitted() ? GetHead() : nullptr;
    return head && reply.Answers(CReplyKey::ForRequest(*head)) ? EReplyFit::Head : EReplyFit::Unrelated;
}

bool CSendDataQueue::RemoveAnsweredHead(const CReplyKey& reply)
{
    const CSendData* head = GetHead();
    if (!head)
        return false;
    const std::int64_t now = NowMs();
    const std::vector<std::int64_t>& sent = head->TransmitTimes();
    m_answerTime.Answered(static_cast<int>(sent.size()), sent.empty() ? 0 : now - sent.front());
    if (sent.size() > 1 && !reply.NamesItsRequest()) {
        // Each owed answer is waited for one time-out as it now stands
        // (lengthened by this late answer) from this answer: a unit that
        // answers in order sends the others soon after it, however long it
        // was busy before.
        const std::int64_t wait = m_answerTime.TimeoutMs(head->LastTimeoutMs());
        m_owed.Note(reply, static_cast<int>(sent.size()) - 1, now + wait);
    }
    return RemoveHead();
}

void CSendDataQueue::ForgetUnit()
{
    m_owed.Clear();
    m_answerTime.Clear();
}
