/*
 * Drives a CCommand queue from a timer. Each tick sends the head request if it is pending;
 * otherwise it counts a wait tick, and once the count passes kWaitLimit it resends the request,
 * until gRetryCount reaches kResends, then gives up and stops. RunUntil spins the event loop so
 * the timer and the fake units run in the test's thread.
 */
#include "linkpump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include "link/codec/linkstate.h"
#include "link/command.h"

CLinkPump::CLinkPump(CCommand& command) : m_command(command), m_pTimer(new QTimer(this))
{
    connect(m_pTimer, &QTimer::timeout, this, &CLinkPump::Tick);
}

void CLinkPump::Start()
{
    m_pTimer->start(kTickMs);
}

void CLinkPump::Stop()
{
    m_pTimer->stop();
}

void CLinkPump::Tick()
{
    CSendData* head = m_command.GetHead();
    if (!head)
        return;
    if (head->IsSendPending()) {
        m_command.SendHead();
        ++m_nTransmissions;
        return;
    }
    // The resend comes on the tick after the count exceeds kWaitLimit: with a limit of 3, the
    // fourth idle tick triggers it.
    head->SetWaitTicks(head->GetWaitTicks() + 1);
    if (head->GetWaitTicks() <= kWaitLimit)
        return;
    if (gRetryCount < kResends) {
        ++gRetryCount;
        ++m_nResends;
        // The receive side is reset and the head marked pending again, so the next tick sends it
        // afresh with a zero wait count.
        m_command.ResetRx();
        head->SetSendPending(true);
        head->SetWaitTicks(0);
    } else {
        m_bGaveUp = true;
        Stop();
    }
}

bool CLinkPump::RunUntilEmpty(int ms)
{
    // Succeeds only if the queue drained without giving up; giving up ends the wait early but
    // returns false.
    return RunUntil([this] { return m_command.GetQueueCount() == 0 || m_bGaveUp; }, ms) && !m_bGaveUp;
}

bool CLinkPump::RunUntil(const std::function<bool()>& pred, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        // Handles events for up to 5 ms and then sleeps 1 ms, so the deadline is checked every few
        // milliseconds.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
