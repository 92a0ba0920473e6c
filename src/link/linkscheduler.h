#pragma once
// The link tick: what one tick of the connected link's timer does. With a
// request at the head of the queue it transmits it once and then waits for
// its reply, resending after a time-out and giving the link up after the
// last resend; with an empty queue it feeds the next changed parameter of
// the model, or an idle poll when one is due. The main window owns the
// timers and the teardowns; this class decides, so it can be driven tick by
// tick without a window.
#include <cstdint>
#include <vector>

#include "link/codec/linkstate.h"

class CAudioData;
class CClientSocket;
class CCommand;
class CSendData;

// One link tick. The counts below were tuned for timers that fire every
// 10–16 ms, so a tick is 10 ms, not the nominal millisecond.
constexpr int kLinkTickMs = 10;

class CLinkScheduler
{
public:
    static constexpr int kTickMs = kLinkTickMs;
    static constexpr int kPollInterval = 55;        // idle ticks between polls
    static constexpr int kWaitLimit = 60;           // a reply is late after 61 waiting ticks
    static constexpr int kWaitLimitSub13 = 500;     // B7 1E 13: the unit takes long over it
    static constexpr int kWaitLimitSub15 = 1000;    // B7 1E 15: longer still
    static constexpr int kWaitLimitUsbOff = 50;     // USB tick while the link kind is not USB
    static constexpr int kMaxResends = 5;           // then the link is given up
    // Time-outs of one head while the unit sends only noise (every stray
    // byte resets the resend count): after this many the link is given up.
    static constexpr int kMaxHeadTimeouts = 50;

    enum ETick {
        TickNothing,  // empty queue, nothing changed
        TickFed,      // a changed parameter was queued
        TickPolled,   // the idle poll was queued
        TickSent,     // the head went out
        TickWaiting,  // the head waits for its reply
        TickRearmed,  // the head timed out and goes out again next tick
        TickTearDown, // the head timed out once too often: end the link
    };

    CLinkScheduler(CCommand* pCommand, CAudioData* pModel);

    // The socket the TCP link transmits through.
    void SetSocket(CClientSocket* pSocket) { m_pSocket = pSocket; }

    // One tick of a link with its own counter and poll interval.
    ETick Tick(ELinkKind link, int& nTickCount, int nPollInterval);

    // Waiting ticks a head may spend before it is resent (the time-out comes
    // on the tick that exceeds it).
    static int WaitLimit(const CSendData& head, ELinkKind link);

    // Forgets the head being counted (a new connection, a teardown).
    void Reset();
    int HeadTimeouts() const { return m_nHeadTimeouts; }

private:
    ETick ServiceHead(ELinkKind link);
    void Transmit(ELinkKind link);

    CCommand* m_pCommand;
    CAudioData* m_pModel;
    CClientSocket* m_pSocket = nullptr;
    // The head this class set to go out again, and its bytes: a new request
    // may be given the address of one that has just left the queue.
    const CSendData* m_pRearmedHead = nullptr;
    std::vector<std::uint8_t> m_rearmedFrame;
    int m_nHeadTimeouts = 0;
};
