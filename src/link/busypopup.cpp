/*
 * Implements the shared busy popup as a frameless tool window sized in dialog units and created
 * hidden. Show disables the owner, restarts the blink count and starts a 200 ms blink timer, plus
 * a one-shot auto-hide timer when armed. OnTimer alternates the text colour on each blink tick
 * and, on the auto-hide tick, disarms and calls OnAutoHide. Hide and a window-manager close both
 * re-enable the owner through EnableOwner, which leaves it disabled while the lock query holds.
 */
#include "link/busypopup.h"

#include <QCloseEvent>
#include <QPainter>

#include "controls/statictrans.h"
#include "platform/dialogunits.h"

CBusyPopup::CBusyPopup(QWidget* pOwner, QSize sizeDlu, const QString& strText, int nTextId, QRect rcTextDlu)
    // A window of its own above the main window, dying with it.
    : QWidget(pOwner ? pOwner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , CWndBase(this)
    , m_pOwner(pOwner)
{
    // The popup appears without taking focus from the window beneath it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(CDialogUnits::ToPixelX(sizeDlu.width()), CDialogUnits::ToPixelY(sizeDlu.height()));
    m_lblText = new CStaticTrans(strText, this);
    m_lblText->SetDlgCtrlID(nTextId);
    m_lblText->setGeometry(
        CDialogUnits::ToPixelRect(rcTextDlu.x(), rcTextDlu.y(), rcTextDlu.width(), rcTextDlu.height()));
    m_lblText->setAlignment(Qt::AlignCenter);
    hide();
}

void CBusyPopup::Show()
{
    m_nBlinkCount = 0;
    show();
    if (m_pOwner)
        m_pOwner->setEnabled(false);
    SetTimer(IDT_BUSY_BLINK, kBlinkMs);
    if (m_bAutoHide)
        SetTimer(IDT_BUSY_AUTOHIDE, m_nAutoHideTime);
}

void CBusyPopup::Hide()
{
    EnableOwner();
    KillTimer(IDT_BUSY_BLINK);
    // The auto-hide timer is left running: when it fires it hides once more.
    hide();
}

void CBusyPopup::CenterWindow(QWidget* pOn)
{
    QWidget* on = pOn ? pOn : m_pOwner.data();
    if (!on)
        return;
    const QRect area(on->mapToGlobal(QPoint(0, 0)), on->size());
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CBusyPopup::OnTimer(unsigned id)
{
    if (id == IDT_BUSY_BLINK) {
        ++m_nBlinkCount;
        // Odd counts are grey and even ones white, so the first tick at 200 ms turns the text grey
        // and the second at 400 ms turns it white.
        m_lblText->SetTextColor(m_nBlinkCount % 2 ? kTextGrey : kTextWhite);
        m_lblText->SetBkColor(kBackColor);
    } else if (id == IDT_BUSY_AUTOHIDE) {
        // Killed at once so it fires only once; if the popup was disarmed in the meantime, the
        // tick does nothing.
        KillTimer(IDT_BUSY_AUTOHIDE);
        if (!m_bAutoHide)
            return;
        // Disarmed before OnAutoHide, so a later Show starts no auto-hide timer unless it is armed
        // again.
        m_bAutoHide = false;
        OnAutoHide();
    }
}

void CBusyPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kBackColor));
}

void CBusyPopup::closeEvent(QCloseEvent* e)
{
    // Closed by the window manager: as a hide, so the owner is not left disabled.
    Hide();
    // Ignored so the widget survives for the next Show.
    e->ignore();
}

void CBusyPopup::EnableOwner()
{
    // Nothing is enabled when the owner is already gone or the lock query says it must stay
    // disabled.
    if (!m_pOwner || (m_fnOwnerLocked && m_fnOwnerLocked()))
        return;
    m_pOwner->setEnabled(true);
}
