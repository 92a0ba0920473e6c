#include "link/codec/owedreplies.h"

#include <algorithm>

void COwedReplies::Note(const CReplyKey& key, int count, std::int64_t untilMs)
{
    for (int i = 0; i < count; ++i)
        m_owed.push_back({key, untilMs});
    if (m_owed.size() > kMaxOwed)
        m_owed.erase(m_owed.begin(), m_owed.end() - static_cast<std::ptrdiff_t>(kMaxOwed));
}

bool COwedReplies::Take(const CReplyKey& reply, std::int64_t nowMs)
{
    std::erase_if(m_owed, [nowMs](const SOwed& o) { return nowMs >= o.untilMs; });
    const auto it = std::find_if(m_owed.begin(), m_owed.end(), [&](const SOwed& o) { return o.key == reply; });
    if (it == m_owed.end())
        return false;
    m_owed.erase(it);
    return true;
}

std::int64_t COwedReplies::HoldsUntil(const CReplyKey& asked, std::int64_t nowMs) const
{
    std::int64_t until = -1;
    for (const SOwed& o : m_owed)
        if (nowMs < o.untilMs && o.key.Answers(asked))
            until = std::max(until, o.untilMs);
    return until;
}
