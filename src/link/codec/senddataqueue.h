#pragma once
// The requests waiting for the unit, oldest first. Only the head is ever on
// the wire. The queue owns its requests: a pop or a clear destroys them. It
// never merges, reorders or drops anything, and has no size limit.
//
// It also judges what a reply is to it: the answer of the head (only a reply
// that carries what the head asked for), an answer an earlier resend still
// owed (dropped; settled by the unit's order, see COwedReplies), or nothing
// of its business; and it keeps what the session has learnt of the unit's
// answer time (CAnswerTime), from which each transmission's time-out is
// taken.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "link/codec/answertime.h"
#include "link/codec/owedreplies.h"
#include "link/codec/replykey.h"
#include "link/codec/senddata.h"

enum class EReplyFit {
    Head,      // answers the transmitted head
    Duplicate, // an answer an earlier resend still owed
    Unrelated, // answers nothing that is out
};

class CSendDataQueue
{
public:
    CSendDataQueue();

    void Add(std::unique_ptr<CSendData> request);
    // Ahead of everything else; only for a request the link itself needs
    // first (the read that settles owed answers). False, and nothing added,
    // while the head is out.
    bool AddFront(std::unique_ptr<CSendData> request);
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
    // The head goes on the wire now: no longer pending, its time noted. It is
    // given the longer of its designed time-out and what the unit has shown,
    // which is returned.
    std::int64_t MarkHeadTransmitted(std::int64_t designedTimeoutMs);
    // The head was not answered in time and goes out again.
    void NoteTimeout();
    // The pending head may not go out yet: an answer an earlier resend owes
    // could be taken for its answer. A request answered by something else
    // settles it.
    bool IsHeadHeld() const;

    // What a reply of this key is to the queue.
    EReplyFit Fit(const CReplyKey& reply) const;
    // Destroys the head this reply answered. By the unit's order every answer
    // owed before the head went out has come (or was lost): they are
    // settled. A head that went out once gives the unit's answer time; one
    // that went out more than once leaves the answers its other
    // transmissions owe, when the reply does not say which request it
    // answers. False when there was no head.
    bool RemoveAnsweredHead(const CReplyKey& reply);

    // Forget the unit: its answer time and the answers owed (another line,
    // another unit, a new session).
    void ForgetUnit();

    // Milliseconds of a steady clock; tests put their own in.
    using Clock = std::function<std::int64_t()>;
    void SetClock(Clock clock);
    std::int64_t NowMs() const { return m_clock(); }

private:
    std::deque<std::unique_ptr<CSendData>> m_requests;
    COwedReplies m_owed;
    CAnswerTime m_answerTime;
    Clock m_clock;
};
