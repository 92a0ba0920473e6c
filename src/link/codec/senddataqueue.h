#pragma once
// The requests waiting for the unit, oldest first. Only the head is ever on
// the wire. The queue owns its requests: a pop or a clear destroys them. It
// never merges, reorders or drops anything, and has no size limit.
//
// It also judges what a reply is to it: the answer of the head (only a reply
// that carries what the head asked for), a duplicate an earlier resend still
// owed (dropped, see CDuplicateReplies), or nothing of its business.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "link/codec/duplicatereplies.h"
#include "link/codec/replykey.h"
#include "link/codec/senddata.h"

enum class EReplyFit {
    Head,      // answers the transmitted head
    Duplicate, // a late second answer to a request already answered
    Unrelated, // answers nothing that is out
};

class CSendDataQueue
{
public:
    CSendDataQueue();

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
    // The head goes on the wire now: no longer pending, its time noted.
    void MarkHeadTransmitted();

    // What a reply of this key is to the queue. A duplicate is used up.
    EReplyFit Fit(const CReplyKey& reply);
    // Destroys the head its reply answered, noting the duplicates its earlier
    // transmissions may still bring; false when there was no head.
    bool RemoveAnsweredHead();
    // Forget the duplicates owed (another line, another unit).
    void ForgetDuplicates() { m_duplicates.Clear(); }
    const CDuplicateReplies& Duplicates() const { return m_duplicates; }

    // Milliseconds of a steady clock; tests put their own in.
    using Clock = std::function<std::int64_t()>;
    void SetClock(Clock clock);
    std::int64_t NowMs() const { return m_clock(); }

private:
    std::deque<std::unique_ptr<CSendData>> m_requests;
    CDuplicateReplies m_duplicates;
    Clock m_clock;
};
