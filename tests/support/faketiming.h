#pragma once
// When the fake unit's answers reach the program. The unit works through its
// requests one at a time, as a controller answering from its receive buffer
// does: each takes its service time after the one before is done, and a
// request may keep it busy longer once. Behind it lies a line whose latency
// may wander around its mean; answers never overtake each other on it.
//
//  - a quick unit: a short service time;
//  - a unit busy once: a quick one that takes a while over one request;
//  - a slow unit: a long service time, one request at a time (it may wander);
//  - a far unit: no service time, a latency that wanders;
//  - a unit that changes pace: one of these until a given request arrives,
//    another from that request on (a controller that starts a slow job, a
//    line that becomes congested).
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class CFakeTiming
{
public:
    using Bytes = std::vector<std::uint8_t>;

    static CFakeTiming Quick(int serviceMs = 0);
    static CFakeTiming BusyOnce(int serviceMs, int busyMs, std::function<bool(const Bytes&)> match);
    static CFakeTiming Slow(int serviceMs, int jitterMs = 0, unsigned seed = 1);
    static CFakeTiming Far(int latencyMs, int jitterMs, unsigned seed = 1);
    // `before` until a request that matches arrives, `after` from it on.
    static CFakeTiming ChangesAt(std::function<bool(const Bytes&)> match, const CFakeTiming& before,
                                 const CFakeTiming& after);

    // The answer to a request that reached the unit at arrivalMs (any clock)
    // reaches the program at the time returned.
    std::int64_t AnswerAt(std::int64_t arrivalMs, const Bytes& frame);
    // The answer time the unit shows to a lone request (service plus mean
    // latency), at the pace it ends with.
    int TypicalMs() const;

    int m_nServiceMs = 0;
    int m_nServiceJitterMs = 0; // the service time wanders uniformly by up to this, either way
    int m_nLatencyMs = 0;
    int m_nJitterMs = 0; // the latency wanders uniformly by up to this, either way
    // The request the unit is busy over once, and for how much longer.
    std::function<bool(const Bytes&)> m_fnBusyOnce;
    int m_nBusyMs = 0;

private:
    int Wander(int ms, int jitterMs);

    bool m_bBusyUsed = false;
    std::int64_t m_nFreeMs = INT64_MIN;    // when the unit is done with what it has
    std::int64_t m_nLastAtMs = INT64_MIN;  // when the last answer reached the program
    std::mt19937 m_rng{1};
    // The pace from the request that changes it on.
    std::function<bool(const Bytes&)> m_fnChangeAt;
    std::shared_ptr<const CFakeTiming> m_pAfter;
    bool m_bChanged = false;
};
