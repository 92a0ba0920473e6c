/*
 * Stands in for a line to the fake unit and drives a simulated clock. WriteBytes hands each
 * written frame to the unit and queues the answer pieces, keyed by arrival time. Step moves the
 * clock to the earliest pending event, which is a queued arrival, a test step or the scheduler's
 * wake time, and then carries out one of them. RunUntil repeats Step until a predicate holds. The
 * scheduler is only woken after Attach, because before that m_pScheduler is null.
 */
#include "simlink.h"

#include <QCoreApplication>

#include <algorithm>

#include "link/command.h"
#include "link/linkscheduler.h"

CSimLink::CSimLink(ELinkKind link)
    : m_unit(link == kLinkUsb ? CFakeUnit::Transport::Usb : CFakeUnit::Transport::Stream), m_link(link)
{
}

void CSimLink::Attach(CCommand& command, CLinkScheduler& scheduler)
{
    m_pScheduler = &scheduler;
    // The command channel reads this simulated time, so its deadlines follow the jumping clock and
    // not the wall clock.
    command.SetClock([this] { return m_nNowMs; });
    command.SetTransport(this);
    scheduler.SetTimerDriven(false);
}

bool CSimLink::WriteBytes(const std::uint8_t* data, int len)
{
    std::vector<Bytes> frames;
    if (m_link == kLinkUsb) {
        // One frame a report (the report around it is the USB device's).
        frames.emplace_back(data, data + len);
    } else {
        // On stream lines the unit assembles frames from the byte stream itself, so one write may
        // yield no frame, one frame or several.
        frames = m_unit.FeedStream(data, len);
    }
    for (const Bytes& frame : frames) {
        m_written.emplace_back(m_nNowMs, frame);
        // A cut line still logs what was written but queues no answer.
        if (m_bSilent)
            continue;
        const CFakeReplyPlan plan = m_unit.Answer(frame, m_nNowMs);
        std::int64_t at = m_nNowMs + plan.delayMs;
        for (const Bytes& piece : plan.pieces) {
            QByteArray bytes;
            if (m_link == kLinkUsb) {
                // Byte 0 of the 65-byte report stays zero, and the piece is copied from byte 1 on,
                // cut at 64 bytes.
                bytes = QByteArray(65, '\0');
                std::copy_n(piece.begin(), std::min<std::size_t>(piece.size(), 64), bytes.begin() + 1);
            } else {
                bytes = QByteArray(reinterpret_cast<const char*>(piece.data()), qsizetype(piece.size()));
            }
            // The rising sequence number keeps pieces due in the same millisecond in order and
            // stops them replacing each other in the map.
            m_inFlight.emplace(std::make_pair(at, m_nSeq++), bytes);
            // Pieces are spaced by the gap: with now at 100 and a delay of 20, three pieces arrive
            // at 120, 120 + gap and 120 + 2 × gap, and the time after the last step minus one gap
            // is the last arrival recorded in m_answered.
            at += CFakeUnit::kPieceGapMs;
        }
        if (!plan.pieces.empty())
            m_answered.emplace_back(frame, at - CFakeUnit::kPieceGapMs);
    }
    return true;
}

void CSimLink::At(std::int64_t atMs, std::function<void()> fn)
{
    m_steps.emplace(atMs, std::move(fn));
}

void CSimLink::Settle()
{
    // The scheduler's passes are posted; a pass may post the next one.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents();
}

bool CSimLink::Step(std::int64_t untilMs)
{
    std::int64_t next = INT64_MAX;
    if (!m_inFlight.empty())
        next = m_inFlight.begin()->first.first;
    if (!m_steps.empty())
        next = std::min(next, m_steps.begin()->first);
    const std::int64_t wake = m_pScheduler ? m_pScheduler->NextWakeMs() : -1;
    // A wake time already past is clamped to now, so the clock never runs backwards.
    if (wake >= 0)
        next = std::min(next, std::max(wake, m_nNowMs));
    if (next == INT64_MAX || next > untilMs)
        return false;
    m_nNowMs = std::max(m_nNowMs, next);
    // Only one event runs per step; arriving bytes take precedence over test steps, and the
    // scheduler is woken only when neither is due.
    if (!m_inFlight.empty() && m_inFlight.begin()->first.first <= m_nNowMs) {
        const QByteArray bytes = m_inFlight.begin()->second;
        m_inFlight.erase(m_inFlight.begin());
        emit BytesReceived(bytes);
    } else if (!m_steps.empty() && m_steps.begin()->first <= m_nNowMs) {
        auto fn = std::move(m_steps.begin()->second);
        m_steps.erase(m_steps.begin());
        fn();
    } else if (m_pScheduler) {
        m_pScheduler->Wake();
    }
    Settle();
    return true;
}

bool CSimLink::RunUntil(const std::function<bool()>& pred, std::int64_t limitMs)
{
    const std::int64_t until = m_nNowMs + limitMs;
    Settle();
    while (!pred()) {
        if (!Step(until)) {
            // When nothing more can happen before the limit, the clock still jumps to it, so
            // RunFor always advances by the full span.
            m_nNowMs = std::max(m_nNowMs, until);
            return pred();
        }
    }
    return true;
}
