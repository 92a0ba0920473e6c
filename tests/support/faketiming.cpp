/*
 * Models when the fake unit's replies go out. Factory functions set a service time, line latency,
 * jitter from a seeded generator, a one-time busy delay for a matching frame, or a switch to
 * another timing at a matching frame. AnswerAt serves frames one at a time from m_nFreeMs, adds
 * latency, and never schedules a reply before the previous one. Because of this shared state,
 * calls must come in arrival order.
 */
#include "faketiming.h"

#include <algorithm>

CFakeTiming CFakeTiming::Quick(int serviceMs)
{
    CFakeTiming t;
    t.m_nServiceMs = serviceMs;
    return t;
}

CFakeTiming CFakeTiming::BusyOnce(int serviceMs, int busyMs, std::function<bool(const Bytes&)> match)
{
    CFakeTiming t = Quick(serviceMs);
    t.m_nBusyMs = busyMs;
    t.m_fnBusyOnce = std::move(match);
    return t;
}

CFakeTiming CFakeTiming::Slow(int serviceMs, int jitterMs, unsigned seed)
{
    CFakeTiming t = Quick(serviceMs);
    t.m_nServiceJitterMs = jitterMs;
    t.m_rng.seed(seed);
    return t;
}

CFakeTiming CFakeTiming::Far(int latencyMs, int jitterMs, unsigned seed)
{
    CFakeTiming t;
    t.m_nLatencyMs = latencyMs;
    t.m_nJitterMs = jitterMs;
    t.m_rng.seed(seed);
    return t;
}

CFakeTiming CFakeTiming::ChangesAt(std::function<bool(const Bytes&)> match, const CFakeTiming& before,
                                   const CFakeTiming& after)
{
    CFakeTiming t = before;
    t.m_fnChangeAt = std::move(match);
    t.m_pAfter = std::make_shared<const CFakeTiming>(after);
    return t;
}

// Uses the timing that applies after any switch: Quick(5) gives 5 ms, and Far(30, ...) gives 30
// ms.
int CFakeTiming::TypicalMs() const
{
    const CFakeTiming& last = m_pAfter ? *m_pAfter : *this;
    return last.m_nServiceMs + last.m_nLatencyMs;
}

int CFakeTiming::Wander(int ms, int jitterMs)
{
    // Jitter is drawn evenly from −jitter to +jitter, and the result is clamped at 0 so a time is
    // never negative.
    if (jitterMs > 0)
        ms += std::uniform_int_distribution<int>(-jitterMs, jitterMs)(m_rng);
    return std::max(0, ms);
}

std::int64_t CFakeTiming::AnswerAt(std::int64_t arrivalMs, const Bytes& frame)
{
    // The switch happens once, at the first matching frame. m_nFreeMs and m_nLastAtMs are kept, so
    // work in progress and replies on the line are unaffected.
    if (!m_bChanged && m_fnChangeAt && m_fnChangeAt(frame)) {
        // The new pace; what the unit has in hand and what is on the line
        // stay as they are.
        m_bChanged = true;
        const CFakeTiming& a = *m_pAfter;
        m_nServiceMs = a.m_nServiceMs;
        m_nServiceJitterMs = a.m_nServiceJitterMs;
        m_nLatencyMs = a.m_nLatencyMs;
        m_nJitterMs = a.m_nJitterMs;
        m_rng = a.m_rng;
    }
    std::int64_t service = Wander(m_nServiceMs, m_nServiceJitterMs);
    if (!m_bBusyUsed && m_fnBusyOnce && m_fnBusyOnce(frame)) {
        m_bBusyUsed = true;
        service += m_nBusyMs;
    }
    // Service starts when the frame arrives or when the unit is free, whichever is later. For
    // arrival 10, free at 15 and service 5, done is 20; with latency 3 the reply is at 23, unless
    // the last reply was at 25, which makes it 25.
    const std::int64_t done = std::max(arrivalMs, m_nFreeMs) + service;
    m_nFreeMs = done;
    const std::int64_t latency = Wander(m_nLatencyMs, m_nJitterMs);
    const std::int64_t at = std::max(done + latency, m_nLastAtMs);
    m_nLastAtMs = at;
    return at;
}
