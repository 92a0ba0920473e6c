/*
 * Records each message delivered to the window in arrival order, and lets a test wait until a
 * given message has been recorded.
 */
#include "msgspy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

LRESULT CMsgSpy::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_msgs.push_back({message, wParam, lParam});
    return 0;
}

int CMsgSpy::Count(UINT message) const
{
    int n = 0;
    for (const Msg& m : m_msgs)
        n += m.message == message;
    return n;
}

bool CMsgSpy::WaitFor(UINT message, int ms)
{
    QDeadlineTimer deadline(ms);
    while (Count(message) == 0 && !deadline.hasExpired()) {
        // Pumps the event loop so posted messages can arrive while waiting.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return Count(message) > 0;
}
