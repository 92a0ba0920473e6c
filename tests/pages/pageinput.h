#pragma once
// What a user does to a page's controls, for the page tests: a slider moved
// to a position (the move ends there) and a text typed into a numeric field
// that then loses the focus, which commits it.
#include <QApplication>
#include <QKeyEvent>

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "platform/messages.h"
#include "platform/msghandler.h"

inline void SlideTo(QWidget* page, CBitmapSlider* s, int pos)
{
    s->SetPos(pos);
    SendMessage(page, WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
}

// Replaces the field's text as typed keys: what was there is selected and
// deleted first, so an empty text leaves the field cleared.
inline void TypeText(CNumEdit* edit, const QString& text)
{
    edit->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

inline void TypeInto(CNumEdit* edit, const QString& text)
{
    TypeText(edit, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}
