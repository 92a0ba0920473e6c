/*
 * Keeps one QTimer per id, created on the first SetTimer of that id and reused afterwards, and
 * forwards every timeout to the callback with its id.
 */
#include "platform/timermap.h"

#include <QTimer>

CTimerMap::CTimerMap(QObject* owner, Callback onTimer)
    : QObject(owner)
    , m_onTimer(std::move(onTimer))
{
}

void CTimerMap::SetTimer(unsigned id, int msec)
{
    // operator[] inserts a null entry for a new id, so the timer is made only once; it is parented
    // to the map and deleted with it.
    QTimer*& t = m_timers[id];
    if (!t) {
        t = new QTimer(this);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, [this, id] {
            if (m_onTimer)
                m_onTimer(id);
        });
    }
    // A negative period is treated as 0; start also restarts a timer that is already running.
    t->start(msec < 0 ? 0 : msec);
}

void CTimerMap::KillTimer(unsigned id)
{
    auto it = m_timers.find(id);
    // Stopped, not removed: a later SetTimer reuses it, and an unknown id does nothing.
    if (it != m_timers.end())
        it->second->stop();
}

bool CTimerMap::IsActive(unsigned id) const
{
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

int CTimerMap::Interval(unsigned id) const
{
    auto it = m_timers.find(id);
    return (it != m_timers.end() && it->second->isActive()) ? it->second->interval() : -1;
}
