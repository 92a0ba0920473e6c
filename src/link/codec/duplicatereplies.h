#pragma once
// The answers a resend still owes. A unit that answers later than the resend
// gap gets a read twice and answers twice; the first answer takes the head
// away, and the second arrives while the next request is out. Records, the
// status block and system values say what they carry, so a duplicate of them
// never fits another read; but a name reply carries no row, and an
// acknowledgement names no write, so a duplicate would answer the next name
// read or write and shift every row after it.
//
// So when a head that went out more than once is answered, the answers its
// other transmissions may still bring are noted here, each with the time it
// is due, and the next reply of that kind within its time is taken for the
// duplicate and dropped. Which transmission the answer was for is judged by
// the unit's answer time, learnt from answers that cannot be mistaken (a
// request sent once, a duplicate that came): an answer much quicker than the
// unit answers must be for an earlier transmission. Without an answer time
// yet, the answer is taken for the first one. A duplicate that never comes
// (the first transmission or its answer was lost) thus costs at most one
// more resend of a later request, never a reply stored in the wrong place.
#include <cstdint>
#include <vector>

#include "link/codec/replykey.h"

class CDuplicateReplies
{
public:
    // Longest a noted duplicate is waited for past its due time, at least.
    static constexpr std::int64_t kGraceMs = 1000;
    // Most duplicates kept (the oldest goes first).
    static constexpr std::size_t kMaxNoted = 16;

    // The head of this key, transmitted at these times (oldest first), was
    // answered now: learn the answer time, note its duplicates.
    void Answered(const CReplyKey& key, const std::vector<std::int64_t>& transmitMs, std::int64_t nowMs);

    // A reply of this key arrived. When a duplicate of it is due, takes that
    // duplicate (true); `headFirstMs` (−1 for none) is the first transmission
    // of a head this reply would answer, which wins when the reply is nearer
    // that one's answer than the duplicate's.
    bool Take(const CReplyKey& key, std::int64_t nowMs, std::int64_t headFirstMs);

    void Clear();
    int Pending() const { return static_cast<int>(m_noted.size()); }
    // The unit's answer time in ms, −1 while none has been seen.
    std::int64_t AnswerMs() const { return m_nAnswerMs; }

private:
    struct SNoted {
        CReplyKey key;
        std::int64_t sentMs;  // the transmission it answers
        std::int64_t dueMs;   // when it is expected
        std::int64_t untilMs; // when it is no longer waited for
    };
    void DropExpired(std::int64_t nowMs);

    std::vector<SNoted> m_noted;
    std::int64_t m_nAnswerMs = -1;
};
