/*
 * Tracks the answers that a repeated request still owes and picks them out when they arrive.
 * Answered learns the answer time from a request sent once. For a repeated request it picks the
 * transmission whose age is nearest that time, and notes each later transmission with a due time
 * and a deadline. Take is called for each reply: it drops expired notes, then uses the first note
 * with a matching key unless a waiting head fits better. When it uses a note, it relearns the
 * answer time from it.
 */
#include "link/codec/duplicatereplies.h"

#include <algorithm>
#include <cstdlib>

void CDuplicateReplies::Answered(const CReplyKey& key, const std::vector<std::int64_t>& transmitMs,
                                 std::int64_t nowMs)
{
    const std::size_t n = transmitMs.size();
    if (n == 0)
        return;
    if (n == 1) {
        m_nAnswerMs = std::max<std::int64_t>(0, nowMs - transmitMs[0]);
        return;
    }
    // The transmission this answer was for: the one whose age is nearest the
    // unit's answer time, or the first while that is not known.
    std::size_t answered = 0;
    if (m_nAnswerMs >= 0) {
        std::int64_t best = -1;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t age = nowMs - transmitMs[i];
            if (age < 0)
                continue;
            // With an answer time of 300, sends at 0 and 600, and now 700, the ages 700 and 100
            // are 400 and 200 off. The second transmission wins, and nothing is noted after it.
            const std::int64_t off = std::llabs(age - m_nAnswerMs);
            if (best < 0 || off < best) {
                best = off;
                answered = i;
            }
        }
    }
    const std::int64_t took = std::max<std::int64_t>(0, nowMs - transmitMs[answered]);
    for (std::size_t j = answered + 1; j < n; ++j) {
        const std::int64_t due = transmitMs[j] + took;
        // Each later transmission is waited for until its due time plus the longer of the observed
        // delay and kGraceMs.
        m_noted.push_back({key, transmitMs[j], due, due + std::max(took, kGraceMs)});
    }
    if (m_noted.size() > kMaxNoted)
        m_noted.erase(m_noted.begin(), m_noted.end() - static_cast<std::ptrdiff_t>(kMaxNoted));
}

bool CDuplicateReplies::Take(const CReplyKey& key, std::int64_t nowMs, std::int64_t headFirstMs)
{
    DropExpired(nowMs);
    const auto it = std::find_if(m_noted.begin(), m_noted.end(), [&](const SNoted& d) { return d.key == key; });
    if (it == m_noted.end())
        return false;
    if (headFirstMs >= 0 && m_nAnswerMs >= 0) {
        // Both could be meant: the nearer due time wins.
        const std::int64_t headDue = headFirstMs + m_nAnswerMs;
        if (std::llabs(nowMs - headDue) < std::llabs(nowMs - it->dueMs))
            return false;
    }
    m_nAnswerMs = std::max<std::int64_t>(0, nowMs - it->sentMs);
    m_noted.erase(it);
    return true;
}

void CDuplicateReplies::Clear()
{
    m_noted.clear();
    m_nAnswerMs = -1;
}

void CDuplicateReplies::DropExpired(std::int64_t nowMs)
{
    std::erase_if(m_noted, [nowMs](const SNoted& d) { return nowMs > d.untilMs; });
}
