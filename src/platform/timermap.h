#pragma once
// Numbered timers in the SetTimer / KillTimer / OnTimer(id) manner: each id
// owns one repeating QTimer; setting an id again restarts it with the new
// period; every expiry calls the owner's callback with the id.
#include <QObject>
#include <functional>
#include <map>

class QTimer;

class CTimerMap : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(unsigned id)>;
    CTimerMap(QObject* owner, Callback onTimer);

    void SetTimer(unsigned id, int msec);
    void KillTimer(unsigned id);
    bool IsActive(unsigned id) const;
    int Interval(unsigned id) const; // -1 when the id is not set

private:
    Callback m_onTimer;
    std::map<unsigned, QTimer*> m_timers;
};
