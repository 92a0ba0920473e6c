#pragma once
// The answers still owed by a request that went out more than once. A name
// reply carries no row and an acknowledgement names no write, so such a
// reply answers whatever head asked for its kind, and nothing tells which
// transmission it was for. So when a head that went out more than once is
// answered, its kind is noted as owed: every reply of that kind that comes
// is an answer to one of its other transmissions and is dropped, and no
// request that such a reply could answer goes out.
//
// What settles them is the unit's order, never the clock. The unit hears one
// line and answers in the order it heard, so every answer still owed comes
// before the answer to any request written after the head was answered. When
// such a request is answered (by a reply that could not be an owed one), the
// owed answers have all come, or were lost and never will: nothing is owed
// any more. The scheduler sees to it that one is written, when the next
// request would otherwise wait: a status read, whose answer names itself.
// Replies that name their request (records, chunks, the status block, system
// values) are matched by what they carry and are never owed.
#include <vector>

#include "link/codec/replykey.h"

class COwedReplies
{
public:
    // Answers of this kind are owed by the head just answered.
    void Note(const CReplyKey& key);
    // A reply of this kind is one an earlier resend owed.
    bool Owes(const CReplyKey& reply) const;
    // A request expecting `asked` must wait until the owed answers are
    // settled: one of them could be taken for its answer.
    bool Holds(const CReplyKey& asked) const;
    // A request written after every owed answer was noted has been answered:
    // by the unit's order, the owed answers are all in (or lost).
    void Settle() { m_owed.clear(); }

private:
    std::vector<CReplyKey> m_owed; // each kind once
};
