/*
 * Note adds each kind only once. Owes needs an exact match, while Holds goes through Answers, so a
 * kAny request is held by any owed kind.
 */
#include "link/codec/owedreplies.h"

#include <algorithm>

void COwedReplies::Note(const CReplyKey& key)
{
    if (!Owes(key))
        m_owed.push_back(key);
}

bool COwedReplies::Owes(const CReplyKey& reply) const
{
    return std::find(m_owed.begin(), m_owed.end(), reply) != m_owed.end();
}

bool COwedReplies::Holds(const CReplyKey& asked) const
{
    return std::any_of(m_owed.begin(), m_owed.end(), [&](const CReplyKey& o) { return o.Answers(asked); });
}
