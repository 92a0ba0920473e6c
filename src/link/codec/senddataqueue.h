#pragma once
// The requests waiting for the unit, oldest first. Only the head is ever on
// the wire. The queue owns its requests: a pop or a clear destroys them. It
// never merges, reorders or drops anything, and has no size limit.
#include <deque>
#include <memory>

#include "link/codec/senddata.h"

class CSendDataQueue
{
public:
    void Add(std::unique_ptr<CSendData> request);
    int GetCount() const { return static_cast<int>(m_requests.size()); }
    bool IsEmpty() const { return m_requests.empty(); }
    // Null when empty.
    CSendData* GetHead() const { return m_requests.empty() ? nullptr : m_requests.front().get(); }
    CSendData* GetAt(int i) const;
    // Destroys the head; false when there was none.
    bool RemoveHead();
    void RemoveAll() { m_requests.clear(); }

    // A head that has gone out and waits for its reply. Replies count only for
    // such a head, so a late duplicate never answers a request still unsent.
    bool IsHeadTransmitted() const;

private:
    std::deque<std::unique_ptr<CSendData>> m_requests;
};
