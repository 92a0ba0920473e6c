#pragma once
// The small message layer that stands in for window messages.
//  - post: queued to the receiver's thread; the only form allowed from a
//    thread other than the UI thread. Dropped if the receiver is destroyed
//    before it is delivered.
//  - send: a direct call; UI thread only.
// A receiver is a QObject that also derives from CMsgHandler and dispatches in
// WindowProc to its On… handlers.
#include "platform/messages.h"

class QObject;

class CMsgHandler
{
public:
    virtual ~CMsgHandler() = default;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Returns false when the receiver is null or is no CMsgHandler.
bool PostMessage(QObject* receiver, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Returns the handler's result, 0 when the receiver is null or no CMsgHandler.
LRESULT SendMessage(QObject* receiver, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
