#pragma once
// A plain stand-in for the link scheduler in tests of the channel alone:
// every 10 ms it writes a pending head on the channel's line, counts the
// waiting ticks, and after kWaitLimit ticks without a reply resets the
// receive state and resends, up to kResends times; then it gives up.
#include <QObject>

#include <functional>

class QTimer;
class CCommand;

class CLinkPump : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;
    static constexpr int kWaitLimit = 30;
    static constexpr int kResends = 5;

    explicit CLinkPump(CCommand& command);
    void Start();
    void Stop();
    // Runs the event loop until the queue is empty (true) or the pump gave up
    // or ms passed (false).
    bool RunUntilEmpty(int ms = 10000);
    // Runs the event loop until pred holds or ms passed.
    static bool RunUntil(const std::function<bool()>& pred, int ms = 5000);

    bool m_bGaveUp = false;
    int m_nTransmissions = 0;
    int m_nResends = 0;

private:
    void Tick();

    CCommand& m_command;
    QTimer* m_pTimer;
    int m_nRetries = 0;
};
