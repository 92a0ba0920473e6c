#include "link/codec/senddataqueue.h"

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
