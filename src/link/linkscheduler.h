#pragma once
// Moves requests to the unit on the connected link. Only the head of the
// queue is ever on the wire: it is written as soon as nothing is in flight,
// and a reply that takes it away lets the next request go out at once. With
// the queue empty the next changed parameter of the model follows, or the
// idle poll when one is due; a due poll never goes out twice in a row while
// a changed parameter waits, so a unit slower than the poll interval still
// hears every edit. A head that is not answered in time is written again, up
// to five times in a row without any data from the unit; the next time-out
// gives the link up.
//
// A head's time-out is the longer of its designed one and what the unit has
// shown (CAnswerTime). A head whose answer would not say which request it
// answers may not go out while an answer of its kind is still owed by an
// earlier resend (COwedReplies): a status read goes first, and since the unit
// answers in the order it heard, its answer comes after every owed one and
// settles them.
//
// Deadlines are absolute times of the command channel's clock, and one timer
// wakes the scheduler at the earliest: the head's reply deadline and the
// idle poll. A connected, idle program wakes only to poll. Tests on a
// simulated clock turn the timer off and call Wake() themselves at
// NextWakeMs().
#include <QObject>

#include <cstdint>
#include <vector>

#include "link/codec/linkstate.h"
#include "link/codec/linktiming.h"
#include "model/frame.h"

class QTimer;
class CAudioData;
class CCommand;
class CSendData;

class CLinkScheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = kLinkTickMs;
    static constexpr int kPollIntervalMs = linktiming::kPollIntervalMs;
    static constexpr int kReplyTimeoutMs = linktiming::kReplyTimeoutMs;
    static constexpr int kReplyTimeoutSub13Ms = linktiming::kReplyTimeoutSub13Ms;
    static constexpr int kReplyTimeoutSub15Ms = linktiming::kReplyTimeoutSub15Ms;
    static constexpr int kReplyTimeoutUsbOffMs = linktiming::kReplyTimeoutUsbOffMs;
    static constexpr int kMaxResends = linktiming::kMaxResends;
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

    // The designed time-out of a head on this link.
    static int ReplyTimeoutMs(const CSendData& head, ELinkKind link);

    // Does now whatever can be done: writes a head that is due (behind a
    // status read when it is held), or feeds the poll or the next changed
    // parameter to an empty queue.
    // Runs by itself (posted) whenever the queue changed.
    void Pump();
    // Pump soon (posted; several requests in one go cost one pass): the
    // model has a changed parameter, or the queue changed.
    void RequestPump();
    // Acts on every deadline that has passed by the clock, then pumps.
    void Wake();
    // The head's reply deadline passed (tests force it): write it again, or
    // give the link up.
    void OnReplyTimeout();
    // The poll interval passed (tests force it): the poll goes out at the
    // next idle moment.
    void OnPollDue();
    // An answer an earlier resend owed came. The unit answers in the order it
    // heard, so it has not reached the head yet: the head's wait starts again.
    void OnOwedAnswer();

    // Off: no timer runs, and whoever drives the clock calls Wake() when it
    // reaches NextWakeMs().
    void SetTimerDriven(bool b);
    // The earliest deadline as a time of the clock, −1 when none is armed.
    std::int64_t NextWakeMs() const;

    // For tests and the benchmarks: the deadlines now armed, as the time
    // left (−1: none).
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
    std::int64_t Now() const;
    void Transmit(CSendData& head);
    bool IsRearmed(const CSendData& head) const;
    // The idle poll reads the status block, "module" 0x30.
    static constexpr std::uint16_t kPollValue = 0x0030;
    static CFrame PollFrame();
    // The status read goes out (queued by Feed, or ahead of a held head):
    // the next idle poll is an interval away.
    void PollQueued();
    // Feeds an empty queue: the poll, or the next changed parameter.
    void Feed();
    void Arm();

    CCommand* m_pCommand;
    CAudioData* m_pModel;
    QTimer* m_pWakeTimer;
    bool m_bTimerDriven = true;
    ELinkKind m_link = kLinkUsb;
    bool m_bRunning = false;
    bool m_bPumpPosted = false;
    // Absolute deadlines (−1: none).
    std::int64_t m_nReplyDueMs = -1;
    std::int64_t m_nPollAtMs = -1;
    bool m_bPollDue = false;
    // The request last written was the poll: a changed parameter goes
    // before the next one.
    bool m_bLastSentPoll = false;
    // The head this class set to go out again, and its bytes: a new request
    // may be given the address of one that has just left the queue.
    const CSendData* m_pRearmedHead = nullptr;
    std::vector<std::uint8_t> m_rearmedFrame;
    int m_nHeadTimeouts = 0;
    int m_nTransmissions = 0;
};
