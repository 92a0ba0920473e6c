/*
 * Drives widgets from tests without a test framework. The waiting helpers spin the event loop in
 * 10 ms slices until a condition holds or the deadline passes. The input helpers build mouse and
 * key events and deliver them synchronously. Click is a Press followed by a Release at one point.
 * Type turns each character into one Key call, which sends a press and then a release.
 */
#pragma once
// Small synthetic-input helpers for the control tests (no QtTest here): events
// go straight to the widget, as a user's would after Qt's routing.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace evb {

inline void Wait(int ms)
{
    QElapsedTimer t;
    t.start();
    // The do-while processes events at least once, even when ms is 0.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

inline bool WaitExposed(QWidget* w, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is read again after the loop, so a window that became exposed during the last
    // pass still counts as success.
    return w->windowHandle() && w->windowHandle()->isExposed();
}

inline bool WaitActive(QWidget* w, int ms = 2000)
{
    // activateWindow is only a request. The loop waits until the application reports w as the
    // active window.
    w->activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != w && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QApplication::activeWindow() == w;
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Only a press reports the button as held. A release has just let it go, and a move reports no
    // button at all, either as the trigger or as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void Press(QWidget* w, QPoint pos) { Mouse(w, QEvent::MouseButtonPress, pos); }
inline void Release(QWidget* w, QPoint pos) { Mouse(w, QEvent::MouseButtonRelease, pos); }
inline void Click(QWidget* w, QPoint pos)
{
    Press(w, pos);
    Release(w, pos);
}
// The pointer moves there (as the platform sees it) and the widget hears about it.
inline void Hover(QWidget* w, QPoint pos)
{
    QCursor::setPos(w->mapToGlobal(pos));
    Mouse(w, QEvent::MouseMove, pos);
}

inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types each character as its own key press.
inline void Type(QWidget* w, const QString& s)
{
    for (QChar c : s) {
        int key = 0;
        // ASCII letters map by their upper-case offset, so 'c' gives Key_A + 2 = Key_C while the
        // text stays "c". Digits count from Key_0. Other ASCII characters use their code point as
        // the key, and non-ASCII characters keep key 0 and carry only the text.
        if (c.isLetter() && c.unicode() < 0x80)
            key = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else if (c.isDigit() && c.unicode() < 0x80)
            key = Qt::Key_0 + (c.unicode() - '0');
        else if (c == u'\t')
            key = Qt::Key_Tab;
        else if (c.unicode() < 0x80)
            key = c.unicode();
        Key(w, key, Qt::NoModifier, QString(c));
    }
}

} // namespace evb
