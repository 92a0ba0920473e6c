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

void CSendDataQueue::MarkHeadTransmitted()
{
    CSendData* head = GetHead();
    if (!head)
        return;
    head->SetSendPending(false);
    head->SetWaitTicks(0);
    head->AddTransmission(NowMs());
}

EReplyFit CSendDataQueue::Fit(const CReplyKey& reply)
{
    const CSendData* head = IsHeadTransmitted() ? GetHead() : nullptr;
    const bool bAnswersHead = head && reply.Answers(CReplyKey::ForRequest(*head));
    std::int64_t headFirstMs = -1;
    if (bAnswersHead && !head->TransmitTimes().empty())
        headFirstMs = head->TransmitTimes().front();
    // A head whose sending time is unknown cannot be weighed against a
    // duplicate: its answer is taken as such.
    if ((!bAnswersHead || headFirstMs >= 0) && m_duplicates.Take(reply, NowMs(), headFirstMs))
        return EReplyFit::Duplicate;
    return bAnswersHead ? EReplyFit::Head : EReplyFit::Unrelated;
}

bool CSendDataQueue::RemoveAnsweredHead()
{
    const CSendData* head = GetHead();
    if (!head)
        return false;
    m_duplicates.Answered(CReplyKey::ForRequest(*head), head->TransmitTimes(), NowMs());
    return RemoveHead();
}
