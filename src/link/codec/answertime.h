#pragma once
// How long this unit takes to answer, learnt over a session the way a
// retransmission timer learns a round trip: a smoothed mean and a mean
// deviation, sampled only from answers that cannot be mistaken (a request
// that went out once). A request is given the longer of its designed
// time-out and what the unit has shown (mean plus four deviations, with a
// floor under the margin and a cap). A request answered only after it went
// out again gives no sample but doubles the time-out, which stays so until a
// clean sample comes: a unit slower than the designed gap would otherwise
// never be sampled, since each request would go out again before its
// answer. While the time-out is so lengthened, each time-out doubles it
// again, so a unit working through its requests one at a time is not given
// copy after copy of the same one. A unit that has never answered, or that
// answered in time until it fell silent, keeps the designed schedule exactly
// and is given up as soon as ever.
#include <cstdint>

class CAnswerTime
{
public:
    static constexpr std::int64_t kMarginFloorMs = 100; // least margin over the mean
    static constexpr std::int64_t kCapMs = 3000;        // longest learnt time-out
    static constexpr int kMaxBackoff = 5;

    // A request that went out this many times was answered, ms after its
    // first transmission.
    void Answered(int transmissions, std::int64_t ms);
    // A request is written again after its time-out.
    void TimedOut();
    // The time-out of a transmission whose designed time-out is designedMs.
    std::int64_t TimeoutMs(std::int64_t designedMs) const;

    void Clear() { *this = CAnswerTime(); }

private:
    void Sample(std::int64_t ms);
    bool HasSample() const { return m_nSamples > 0; }

    bool m_bAnswered = false;
    int m_nSamples = 0;
    double m_dSmoothedMs = 0;
    double m_dDeviationMs = 0;
    int m_nBackoff = 0;
};
