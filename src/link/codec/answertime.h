#pragma once
// How long this unit takes to answer, learnt over a session the way a
// retransmission timer learns a round trip: a smoothed mean and a mean
// deviation, sampled only from answers that cannot be mistaken (a request
// that went out once). A request is given the longer of its designed
// time-out and what the unit has shown (mean plus four deviations, with a
// floor under the margin).
//
// A request answered only after it went out again gives no sample; instead
// the time-out its last transmission had (designed or learnt, whichever was
// longer) is doubled, as a retransmission timer backs off, and stays so until
// a clean sample comes. A unit that has just slowed down would otherwise go
// on being asked everything twice, and never be sampled. While the time-out
// is so lengthened each time-out doubles it again, so a unit working through
// its requests one at a time is not given copy after copy of the same one. A
// unit that has never answered, or that answered in time until it fell
// silent, keeps the designed schedule exactly and is given up as soon as
// ever.
//
// The time-out may grow as long as the longest designed one: a unit that
// needs seconds is still sampled, and once sampled is asked once a request.
#include <cstdint>

#include "link/codec/linktiming.h"

class CAnswerTime
{
public:
    static constexpr std::int64_t kMarginFloorMs = 100; // least margin over the mean
    static constexpr std::int64_t kCapMs = linktiming::kReplyTimeoutSub15Ms; // longest learnt time-out

    // A request that went out this many times was answered, ms after its
    // first transmission; its last transmission was given lastTimeoutMs.
    void Answered(int transmissions, std::int64_t ms, std::int64_t lastTimeoutMs);
    // A transmission given timeoutMs was not answered in time and the
    // request is written again.
    void TimedOut(std::int64_t timeoutMs);
    // The time-out of a transmission whose designed time-out is designedMs.
    std::int64_t TimeoutMs(std::int64_t designedMs) const;

    void Clear() { *this = CAnswerTime(); }

private:
    void Sample(std::int64_t ms);
    void BackOff(std::int64_t timeoutMs);
    bool HasSample() const { return m_nSamples > 0; }

    bool m_bAnswered = false;
    int m_nSamples = 0;
    double m_dSmoothedMs = 0;
    double m_dDeviationMs = 0;
    std::int64_t m_nBackedOffMs = 0; // 0: not backed off
};
