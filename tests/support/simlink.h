#pragma once
// The fake unit behind a line on a simulated clock, with the program's own
// command channel and scheduler attached: time jumps from one event to the
// next (an answer reaching the program, a deadline of the scheduler, a step
// of the test), so minutes of a slow unit pass in moments and every run is
// the same. Stream lines (serial, TCP) get the answer bytes as the unit
// sends them; the USB line gets one 65-byte report per answer piece.
#include <QByteArray>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "fakeunit.h"
#include "link/linktransport.h"

class CCommand;
class CLinkScheduler;

class CSimLink : public CLinkTransport
{
    Q_OBJECT
public:
    explicit CSimLink(ELinkKind link);

    ELinkKind LinkKind() const override { return m_link; }
    bool IsOpen() const override { return true; }
    bool WriteBytes(const std::uint8_t* data, int len) override;
    void Close() override {}

    // The command channel and its scheduler run on this line and clock; the
    // scheduler's timer is off, the clock wakes it.
    void Attach(CCommand& command, CLinkScheduler& scheduler);

    std::int64_t Now() const { return m_nNowMs; }
    // Runs the simulated time until pred holds (true), or until limitMs more
    // have passed or nothing more can happen (false).
    bool RunUntil(const std::function<bool()>& pred, std::int64_t limitMs);
    void RunFor(std::int64_t ms) { RunUntil([] { return false; }, ms); }
    // fn runs when the clock reaches atMs.
    void At(std::int64_t atMs, std::function<void()> fn);

    CFakeUnit m_unit;
    // The unit hears nothing more and answers nothing (the line is cut).
    bool m_bSilent = false;
    // Every frame the program wrote, with when.
    std::vector<std::pair<std::int64_t, Bytes>> m_written;
    // Every answer the unit sent: the request it answers, and when its last
    // piece reaches the program.
    std::vector<std::pair<Bytes, std::int64_t>> m_answered;

private:
    void Settle();
    // Carries the next event out; false when there is none before untilMs.
    bool Step(std::int64_t untilMs);

    ELinkKind m_link;
    CLinkScheduler* m_pScheduler = nullptr;
    std::int64_t m_nNowMs = 0;
    std::int64_t m_nSeq = 0;
    // Answer bytes on their way (by arrival, then order) and the test's steps.
    std::map<std::pair<std::int64_t, std::int64_t>, QByteArray> m_inFlight;
    std::multimap<std::int64_t, std::function<void()>> m_steps;
};
