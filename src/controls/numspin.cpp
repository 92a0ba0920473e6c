/*
 * Drives an up-down spin that steps the index of a CNumEdit buddy within [m_nMin, m_nMax] and
 * reports changes to the parent as WM_COMMAND. Steps come from two sources. Bare Up/Down keys are
 * caught by an event filter on the buddy. Left clicks on the upper or lower half of the widget
 * step once and start a QTimer that repeats the step while the button is held. OnDeltaPos is the
 * single path for every step: it re-reads m_nPos from the buddy if the user typed, applies and
 * clamps the step, writes the index back and notifies. SetBuddy must come before SetRange32, which
 * copies the buddy's mode used for step scaling.
 */
#include "controls/numspin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <algorithm>

#include "controls/numedit.h"
#include "platform/dialogunits.h"

namespace {
constexpr COLORREF CLR_FRAME = 0x42341E;
constexpr COLORREF CLR_FIELD = 0x322614;
constexpr COLORREF CLR_ARROW = 0xE1C78A;
// Held arrows repeat like a native up-down control: a pause, then steady
// steps that grow after 2 s and 5 s.
constexpr int REPEAT_DELAY_MS = 400;
constexpr int REPEAT_PERIOD_MS = 80;
} // namespace

CNumSpin::CNumSpin(QWidget* parent, int nCtrlId)
    : QWidget(parent)
    , CWndBase(this)
    , m_pRepeat(new QTimer(this))
{
    SetDlgCtrlID(nCtrlId);
    // Clicking the arrows must leave the keyboard focus in the field.
    setFocusPolicy(Qt::NoFocus);
    connect(m_pRepeat, &QTimer::timeout, this, [this] { OnAutoRepeat(); });
}

CNumSpin::~CNumSpin()
{
    // Removing the filter means a buddy that outlives the spin no longer routes its key presses
    // into eventFilter.
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
}

void CNumSpin::SetBuddy(CNumEdit* pBuddy)
{
    // When switching buddies, the previous field must stop sending its keys here before the new
    // one is hooked.
    if (m_pBuddy)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = pBuddy;
    if (m_pBuddy) {
        m_pBuddy->installEventFilter(this);
        // The pair lives and dies together on a page; forget a buddy destroyed first.
        connect(m_pBuddy, &QObject::destroyed, this, [this] { m_pBuddy = nullptr; });
    }
}

void CNumSpin::GetRange32(int& lower, int& upper) const
{
    lower = m_nMin;
    upper = m_nMax;
}

void CNumSpin::SetRange32(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    if (m_pBuddy) {
        m_pBuddy->SetRange(nMin, nMax);
        // The mode is cached because OnDeltaPos checks it on every step; a buddy set after this
        // call leaves m_nBuddyMode at its old value.
        m_nBuddyMode = m_pBuddy->GetMode();
    }
}

int CNumSpin::GetPos32()
{
    if (m_pBuddy)
        m_nPos = m_pBuddy->GetValue();
    return m_nPos;
}

void CNumSpin::SetPos32(int n)
{
    if (n < m_nMin || n > m_nMax)
        return;
    m_nPos = n;
    if (m_pBuddy)
        m_pBuddy->SetValue(n);
}

bool CNumSpin::IsBuddyModified() const
{
    return m_pBuddy && m_pBuddy->IsModified();
}

void CNumSpin::OnDeltaPos(int iDelta, bool bBuddyFocused)
{
    if (!m_pBuddy || !bBuddyFocused)
        return;
    // The step starts from the cached position, and only typed text forces a re-read. For example,
    // if the user types 12 and presses Up, the step goes from 12 rather than from the old index.
    int c = m_nPos;
    if (IsBuddyModified()) {
        c = GetPos32();
        m_nPos = c;
    }
    // In the clamped-step mode the buddy's multiplier scales single steps, so with k = 3 Up adds
    // 3. A multiplier outside 1..5, or a held step of 5 or 20 with k of 2 or more, leaves c
    // unchanged.
    if (m_nBuddyMode == CNumEdit::MODE_STEP_CLAMPED) {
        const int k = m_pBuddy->GetStepMultiplier();
        if (k == 1)
            c += iDelta;
        else if (k >= 2 && k <= 5 && (iDelta == 1 || iDelta == -1))
            c += iDelta * k;
    } else {
        c += iDelta;
    }
    // Clamping follows the step: with range 0..10 and position 9, a held step of 5 gives 14, which
    // is cut to 10.
    c = std::min(c, m_nMax);
    c = std::max(c, m_nMin);
    // m_bChanged records only a real move, so stepping against a bound leaves it unset and the
    // release or timer has nothing to report.
    if (c != m_nPos) {
        m_nPos = c;
        m_bChanged = true;
    }
    m_pBuddy->SetValue(m_nPos);
    // A keyboard step reports at once, even at a bound; while an arrow is
    // held the timer and the release report instead.
    if (!m_bHeld)
        Notify();
}

bool CNumSpin::eventFilter(QObject* watched, QEvent* e)
{
    // Only bare Up/Down (keypad allowed) are taken and consumed, so modified arrows such as
    // Shift+Up still reach the field.
    if (watched == m_pBuddy && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                // The key arrived in the buddy itself, so the focus test is passed as true.
                OnDeltaPos(k->key() == Qt::Key_Up ? 1 : -1, true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void CNumSpin::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // This periodic timer drives OnTimer, which reports accumulated moves to the parent while an
    // arrow is held.
    SetTimer(IDT_SPIN_REPEAT, m_nRepeatInterval);
    m_bHeld = true;
    // The upper half of the widget is the up arrow: with a height of 20, a click at y < 10 steps
    // up.
    const bool bUpper = e->position().y() < height() / 2;
    update();
    m_nHeldDelta = bUpper ? 1 : -1;
    m_heldClock.start();
    // A click steps only when the field already holds the focus, since the spin itself never takes
    // it.
    OnDeltaPos(m_nHeldDelta, QApplication::focusWidget() == m_pBuddy);
    // The first repeat waits REPEAT_DELAY_MS; OnAutoRepeat then shortens the interval.
    m_pRepeat->start(REPEAT_DELAY_MS);
}

void CNumSpin::OnAutoRepeat()
{
    if (!m_bHeld) {
        m_pRepeat->stop();
        return;
    }
    // The first tick switches the timer from the initial pause to the steady period.
    m_pRepeat->setInterval(REPEAT_PERIOD_MS);
    const qint64 held = m_heldClock.elapsed();
    // The step grows with hold time: 1 below 2 s, 5 from 2 s and 20 from 5 s. Holding the down
    // arrow for 3 s gives −5 per tick.
    const int nStep = held >= 5000 ? 20 : held >= 2000 ? 5 : 1;
    OnDeltaPos(m_nHeldDelta * nStep, QApplication::focusWidget() == m_pBuddy);
}

void CNumSpin::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    m_bHeld = false;
    m_pRepeat->stop();
    KillTimer(IDT_SPIN_REPEAT);
    // One report is sent on release, and only if some step moved the index since the last report.
    if (m_bChanged) {
        m_bChanged = false;
        Notify();
    }
    update();
}

void CNumSpin::OnTimer(unsigned id)
{
    // At most one report goes out per tick while the arrow is held, and only for moves not yet
    // reported.
    if (id == IDT_SPIN_REPEAT && m_bChanged && parentWidget()) {
        m_pParent = parentWidget();
        m_bChanged = false;
        Notify();
    }
}

void CNumSpin::Notify()
{
    SendToParent(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), 0), 0);
}

void CNumSpin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const int left = 0, top = 0, right = r.width(), bottom = r.height();
    p.fillRect(r, ColorFromRef(CLR_FIELD));
    p.setPen(ColorFromRef(CLR_FRAME));
    p.setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one pixel so the frame's right and bottom edges stay inside the
    // widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // A 2-px seam on the left joins the spin to its field.
    p.setPen(QPen(ColorFromRef(CLR_FIELD), 2));
    p.drawLine(left, top, left, bottom - 2);

    p.setPen(QPen(ColorFromRef(CLR_ARROW), 1));
    p.setBrush(ColorFromRef(CLR_ARROW));
    // uTop lies one pixel above the widget, so the up arrow's tip sits at y = 2. Each triangle is
    // inset 3 px from its half and 5 px from the sides.
    const int uTop = top - 1, uBottom = bottom / 2, lTop = bottom / 2, lBottom = bottom;
    const QPolygon up({QPoint(right / 2, uTop + 3), QPoint(left + 5, uBottom - 3), QPoint(right - 5, uBottom - 3)});
    const QPolygon down({QPoint(right / 2, lBottom - 3), QPoint(left + 5, lTop + 3), QPoint(right - 5, lTop + 3)});
    p.drawPolygon(up);
    p.drawPolygon(down);
}
