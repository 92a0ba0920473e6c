#pragma once
// The answers still owed by a request that went out more than once. A name
// reply carries no row and an acknowledgement names no write, so such a
// reply answers whatever head asked for its kind, and nothing tells which
// transmission it was for. So when a head that went out n times is answered,
// n − 1 answers of that kind are noted as owed, and no request that such an
// answer could answer goes out until each owed answer has come (and been
// dropped) or its time-out has passed. Nothing is guessed: a duplicate can
// never land on another request, and a transmission that was lost costs one
// wait. Replies that name their request (records, chunks, the status block,
// system values) are matched by what they carry and are never owed.
#include <cstdint>
#include <vector>

#include "link/codec/replykey.h"

class COwedReplies
{
public:
    // Most entries kept (the oldest goes first); far more than a request
    // can owe before the link is given up.
    static constexpr std::size_t kMaxOwed = 32;

    // count answers of this kind are owed, each waited for until untilMs.
    void Note(const CReplyKey& key, int count, std::int64_t untilMs);
    // A reply of this kind came: when one is owed, it is that one (true).
    bool Take(const CReplyKey& reply, std::int64_t nowMs);
    // Until when a request expecting `asked` must wait (−1: it need not):
    // the last time-out among the owed answers that could answer it.
    std::int64_t HoldsUntil(const CReplyKey& asked, std::int64_t nowMs) const;

    void Clear() { m_owed.clear(); }

private:
    struct SOwed {
        CReplyKey key;
        std::int64_t untilMs;
    };
    std::vector<SOwed> m_owed;
};
