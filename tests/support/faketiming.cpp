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

CFakeTiming CFakeTiming::Slow(int serviceMs)
{
    return Quick(serviceMs);
}

CFakeTiming CFakeTiming::Far(int latencyMs, int jitterMs, unsigned seed)
{
    CFakeTiming t;
    t.m_nLatencyMs = latencyMs;
    t.m_nJitterMs = jitterMs;
    t.m_nSeed = seed;
    t.m_rng.seed(seed);
    return t;
}

void CFakeTiming::Reset()
{
    m_bBusyUsed = false;
    m_nFreeMs = m_nLastAtMs = INT64_MIN;
    m_rng.seed(m_nSeed);
}

std::int64_t CFakeTiming::AnswerAt(std::int64_t arrivalMs, const Bytes& frame)
{
    std::int64_t service = m_nServiceMs;
    if (!m_bBusyUsed && m_fnBusyOnce && m_fnBusyOnce(frame)) {
        m_bBusyUsed = true;
        service += m_nBusyMs;
    }
    const std::int64_t done = std::max(arrivalMs, m_nFreeMs) + service;
    m_nFreeMs = done;
    std::int64_t latency = m_nLatencyMs;
    if (m_nJitterMs > 0)
        latency += std::uniform_int_distribution<int>(-m_nJitterMs, m_nJitterMs)(m_rng);
    const std::int64_t at = std::max(done + std::max<std::int64_t>(0, latency), m_nLastAtMs);
    m_nLastAtMs = at;
    return at;
}
