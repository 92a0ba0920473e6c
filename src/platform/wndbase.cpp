/*
 * Gives a widget a timer map whose expiries reach the virtual OnTimer, and sends or posts messages
 * to the widget's parent.
 */
#include "platform/wndbase.h"

#include <QWidget>

CWndBase::CWndBase(QWidget* self)
    : m_self(self)
    , m_timers(new CTimerMap(self, [this](unsigned id) { OnTimer(id); }))
{
}

CWndBase::~CWndBase() = default;

LRESULT CWndBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)message;
    (void)wParam;
    (void)lParam;
    // The base dispatches nothing; every message yields 0.
    return 0;
}

bool CWndBase::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a widget or a parent, PostMessage gets null and returns false.
    return PostMessage(m_self ? m_self->parentWidget() : nullptr, message, wParam, lParam);
}

LRESULT CWndBase::SendToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(m_self ? m_self->parentWidget() : nullptr, message, wParam, lParam);
}
