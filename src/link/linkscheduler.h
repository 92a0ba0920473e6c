#pragma once
// Moves requests to the unit on the connected link. Only the head of the
// queue is ever on the wire: it is written as soon as nothing is in flight,
// and a reply that takes it away lets the next request go out at once. With
// the queue empty the next changed parameter of the model follows, or the
// idle poll when one is due. A head that is not answered in time is written
// again, up to five times in a row without any data from the unit; the next
// time-out gives the link up.
//
// The limits were designed as counts of 10 ms link ticks; they are kept as
// durations of the same length (a request waits 61 ticks = 610 ms for its
// reply, the poll comes 55 ticks = 550 ms after the last one). Nothing runs
// between those deadlines: a connected, idle program wakes only to poll.
#include <QObject>

#include <cstdint>
#include <vector>

#include "link/codec/linkstate.h"

class QTimer;
class CAudioData;
class CCommand;
class CSendData;

// The designed link tick, the unit of the limits below.
constexpr int kLinkTickMs = 10;

class CLinkScheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = kLinkTickMs;
    static constexpr int kPollIntervalMs = 55 * kTickMs;          // between idle polls
    static constexpr int kReplyTimeoutMs = 61 * kTickMs;          // a reply is late after this
    static constexpr int kReplyTimeoutSub13Ms = 501 * kTickMs;    // B7 1E 13: the unit takes long over it
    static constexpr int kReplyTimeoutSub15Ms = 1001 * kTickMs;   // B7 1E 15: longer still
    static constexpr int kReplyTimeoutUsbOffMs = 51 * kTickMs;    // USB link while the link kind is not USB
    static constexpr int kMaxResends = 5;                         // then the link is given up
    // Time-outs of one head while the unit sends only noise (every stray
    // byte resets the resend count): after this many the link is given up.
    static constexpr int kMaxHeadTimeouts = 50;

    CLinkScheduler(CCommand* pCommand, CAudioData* pModel, QObject* parent = nullptr);
    ~CLinkScheduler() override;

    // Starts moving requests on this link (the command channel's line); the
    // first poll is due one interval later.
    void Start(ELinkKind link);
    // Stops every deadline and forgets the head being counted.
    void Stop();
    bool IsRunning() const { return m_bRunning; }
    ELinkKind Link() const { return m_link; }

    // How long a head may wait for its reply before it is written again.
    static int ReplyTimeoutMs(const CSendData& head, ELinkKind link);

    // Does now whatever can be done: writes a head that is due, or feeds the
    // poll or the next changed parameter to an empty queue. Runs by itself
    // (posted) whenever the queue changed.
    void Pump();
    // Pump soon (posted; several requests in one go cost one pass): the
    // model has a changed parameter, or the queue changed.
    void RequestPump();
    // The head's reply deadline passed: write it again, or give the link up.
    void OnReplyTimeout();
    // The poll interval passed: the poll goes out at the next idle moment.
    void OnPollDue();

    // For tests and the benchmarks: the deadlines now armed (−1: none).
    int ReplyDeadlineMs() const;
    int PollDeadlineMs() const;
    bool IsPollDue() const { return m_bPollDue; }
    int HeadTimeouts() const { return m_nHeadTimeouts; }
    int Transmissions() const { return m_nTransmissions; }

signals:
    // A head was written (again) on the line.
    void Transmitted();
    // The head timed out once too often: the session ends the link.
    void GiveUp();

private:
    void Transmit(CSendData& head);
    bool IsRearmed(const CSendData& head) const;

    CCommand* m_pCommand;
    CAudioData* m_pModel;
    QTimer* m_pReplyTimer;
    QTimer* m_pPollTimer;
    ELinkKind m_link = kLinkUsb;
    bool m_bRunning = false;
    bool m_bPumpPosted = false;
    bool m_bPollDue = false;
    // The head this class set to go out again, and its bytes: a new request
    // may be given the address of one that has just left the queue.
    const CSendData* m_pRearmedHead = nullptr;
    std::vector<std::uint8_t> m_rearmedFrame;
    int m_nHeadTimeouts = 0;
    int m_nTransmissions = 0;
};
