#pragma once
// A window that records every message it receives (posted or sent).
#include <QObject>

#include <vector>

#include "platform/msghandler.h"

class CMsgSpy : public QObject, public CMsgHandler
{
    Q_OBJECT
public:
    struct Msg {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int Count(UINT message) const;
    // Waits (running the event loop) until a message arrived, up to ms.
    bool WaitFor(UINT message, int ms = 3000);

    std::vector<Msg> m_msgs;
};
