/*
 * Owns the waiting requests in a deque, oldest first, and times every transmission and answer of
 * the head by a replaceable millisecond clock. MarkHeadTransmitted stamps the head with a time-out
 * taken from CAnswerTime, and NoteTimeout and RemoveAnsweredHead report back how the head fared.
 * Fit and IsHeadHeld consult COwedReplies. RemoveAnsweredHead settles the owed answers before it
 * notes any new ones, so those two steps must stay in that order.
 */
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
    // An empty clock falls back to the steady clock, so NowMs always has something to call.
    m_clock = clock ? std::move(clock) : Clock(SteadyMs);
}

void CSendDataQueue::Add(std::unique_ptr<CSendData> request)
{
    if (request)
        m_requests.push_back(std::move(request));
}

bool CSendDataQueue::AddFront(std::unique_ptr<CSendData> request)
{
    // A transmitted head awaits its reply; putting a request in front of it would make the next
    // reply be judged against the wrong head.
    if (!request || IsHeadTransmitted())
        return false;
    m_requests.push_front(std::move(request));
    return true;
}

CSendData* CSendDataQueue::GetAt(int i) const
{
    // An index outside 0 to count − 1 gives null rather than throwing.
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
    // The time-out is taken before the head is stamped, and the same value is both stored on the
    // head and returned.
    const std::int64_t timeoutMs = m_answerTime.TimeoutMs(designedTimeoutMs);
    head->SetSendPending(false);
    head->SetWaitTicks(0);
    head->AddTransmission(NowMs(), timeoutMs);
    return timeoutMs;
}

void CSendDataQueue::NoteTimeout()
{
    if (const CSendData* head = GetHead())
        m_answerTime.TimedOut(head->LastTimeoutMs());
}

bool CSendDataQueue::IsHeadHeld() const
{
    const CSendData* head = GetHead();
    // Only a head that has not gone out can be held, and only while an owed answer of its own key
    // is outstanding.
    return head && head->IsSendPending() && m_owed.Holds(CReplyKey::ForRequest(*head));
}

EReplyFit CSendDataQueue::Fit(const CReplyKey& reply) const
{
    // No request such a reply could answer has gone out since its kind was
    // owed, so it is one of the owed answers.
    if (m_owed.Owes(reply))
        return EReplyFit::Duplicate;
    // A head still pending cannot be answered, so a reply arriving before transmission is
    // Unrelated.
    const CSendData* head = IsHeadTransmitted() ? GetHead() : nullptr;
    return head && reply.Answers(CReplyKey::ForRequest(*head)) ? EReplyFit::Head : EReplyFit::Unrelated;
}

bool CSendDataQueue::RemoveAnsweredHead(const CReplyKey& reply)
{
    const CSendData* head = GetHead();
    if (!head)
        return false;
    const std::vector<std::int64_t>& sent = head->TransmitTimes();
    // The count of transmissions, the time since the first one (0 if none) and the last time-out
    // go to CAnswerTime.
    m_answerTime.Answered(static_cast<int>(sent.size()), sent.empty() ? 0 : NowMs() - sent.front(),
                          head->LastTimeoutMs());
    // The head went out after the owed answers were noted, and the unit
    // answers in the order it heard: they are all in, or never coming.
    m_owed.Settle();
    // Two or more transmissions mean up to that many answers may come; only a reply that cannot
    // name its request is noted as owed.
    if (sent.size() > 1 && !reply.NamesItsRequest())
        m_owed.Note(reply);
    return RemoveHead();
}

void CSendDataQueue::ForgetUnit()
{
    m_owed.Settle();
    m_answerTime.Clear();
}
