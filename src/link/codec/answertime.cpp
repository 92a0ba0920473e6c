/*
 * Keeps an estimate of the unit's answer time, in the way a retransmission timer does. Answered
 * passes only answers to a request sent once to Sample, which updates a smoothed mean and a mean
 * deviation. Any other answer goes through BackOff, which lengthens the time-out. TimedOut doubles
 * the time-out again only while it is already backed off. TimeoutMs turns this state into a
 * time-out that is never shorter than the designed one.
 */
#include "link/codec/answertime.h"

#include <algorithm>
#include <cmath>

void CAnswerTime::Sample(std::int64_t ms)
{
    const double r = static_cast<double>(std::max<std::int64_t>(0, ms));
    if (m_nSamples == 0) {
        m_dSmoothedMs = r;
        m_dDeviationMs = r / 2;
    } else {
        // The deviation moves a quarter of the way and the mean an eighth. With mean 400,
        // deviation 200 and a 600 ms sample, the deviation stays 200 and the mean becomes 425.
        m_dDeviationMs = 0.75 * m_dDeviationMs + 0.25 * std::fabs(m_dSmoothedMs - r);
        m_dSmoothedMs = 0.875 * m_dSmoothedMs + 0.125 * r;
    }
    ++m_nSamples;
    m_bAnswered = true;
    m_nBackedOffMs = 0;
}

void CAnswerTime::BackOff(std::int64_t timeoutMs)
{
    // A zero or negative timeout gives 1, and anything past kCapMs is held at kCapMs.
    m_nBackedOffMs = std::clamp<std::int64_t>(2 * timeoutMs, 1, kCapMs);
}

void CAnswerTime::Answered(int transmissions, std::int64_t ms, std::int64_t lastTimeoutMs)
{
    if (transmissions == 1) {
        Sample(ms);
        return;
    }
    m_bAnswered = true;
    // Late, or a transmission was lost: either way no sample. (None at all:
    // a head marked as out without going on the wire.)
    if (transmissions > 1)
        BackOff(lastTimeoutMs);
}

void CAnswerTime::TimedOut(std::int64_t timeoutMs)
{
    if (m_nBackedOffMs > 0)
        BackOff(timeoutMs);
}

std::int64_t CAnswerTime::TimeoutMs(std::int64_t designedMs) const
{
    if (!m_bAnswered)
        return designedMs;
    double shown = static_cast<double>(designedMs);
    if (m_nBackedOffMs > 0)
        shown = static_cast<double>(m_nBackedOffMs);
    else if (HasSample())
        shown = m_dSmoothedMs + std::max(static_cast<double>(kMarginFloorMs), 4 * m_dDeviationMs);
    shown = std::min(static_cast<double>(kCapMs), shown);
    return std::max(designedMs, static_cast<std::int64_t>(std::ceil(shown)));
}
