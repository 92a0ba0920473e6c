#include "platform/msghandler.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

bool PostMessage(QObject* receiver, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver || !dynamic_cast<CMsgHandler*>(receiver))
        return false;
    // The receiver is the context object: Qt drops the call if it dies first,
    // and runs it on the receiver's thread.
    return QMetaObject::invokeMethod(
        receiver,
        [receiver, message, wParam, lParam] {
            if (auto* h = dynamic_cast<CMsgHandler*>(receiver))
                h->WindowProc(message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

LRESULT SendMessage(QObject* receiver, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* h = dynamic_cast<CMsgHandler*>(receiver);
    return h ? h->WindowProc(message, wParam, lParam) : 0;
}
