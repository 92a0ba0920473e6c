/*
 * Hosts a CDropList in a frameless Qt::Popup window that the list fills exactly, kept so by
 * resizeEvent. The button calls ListHeight, then Place, which sets the geometry, shows the popup
 * and gives the list focus so keys reach it. On a click or key the list calls OnSelChange. A
 * non-header entry chosen with the pointer inside hides the popup and sends the index to the owner
 * as WM_DROPLIST_SELECT. A press outside hides the popup, and with hide-on-leave so does a move
 * off both the popup and its owner.
 */
#include "controls/droplistpopup.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScreen>

#include "controls/droplist.h"

CDropListPopup::CDropListPopup(QWidget* pOwner)
    : QWidget(pOwner, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , CWndBase(this)
    , m_pOwner(pOwner)
    , m_pList(new CDropList(this))
{
    SetDlgCtrlID(0);
    m_pList->setGeometry(rect());
}

CDropListPopup::~CDropListPopup() = default;

int CDropListPopup::ListHeight(int nMaxHeight) const
{
    const int n = m_pList->GetCount();
    const int nItems = n * m_pList->GetItemHeight();
    // Example with 16 px rows and a maximum of 100: 5 entries give 80, 10 entries give 100, an
    // empty list gives 100.
    return (n > 0 && nItems < nMaxHeight) ? nItems : nMaxHeight;
}

QRect CDropListPopup::Place(const QRect& rcOwner, int nWidth, int nHeight, bool bFlipAtWorkArea)
{
    // Right and bottom edges exclusive, as the layout was drawn.
    const int nOwnerBottom = rcOwner.top() + rcOwner.height();
    // Example: owner top 200, height 24 gives a bottom of 224. The popup then spans 223 to
    // 224+nHeight, one pixel taller than nHeight. Flipped, it spans 200-nHeight to 200.
    int nTop = nOwnerBottom - 1;
    int nBottom = nOwnerBottom + nHeight;
    if (bFlipAtWorkArea) {
        const QScreen* scr = m_pOwner ? m_pOwner->screen() : screen();
        if (scr) {
            const QRect w = scr->availableGeometry();
            // Compared with the work area's exclusive bottom; only the vertical position flips,
            // never the left edge.
            if (nBottom > w.top() + w.height()) {
                nBottom = rcOwner.top();
                nTop = rcOwner.top() - nHeight;
            }
        }
    }
    const QRect rc(rcOwner.left(), nTop, nWidth, nBottom - nTop);
    setGeometry(rc);
    show();
    m_pList->setFocus(Qt::PopupFocusReason);
    return rc;
}

void CDropListPopup::OnSelChange()
{
    const int nSel = m_pList->GetCurSel();
    const DropListItem* cur = m_pList->GetItem(nSel);
    if (!cur || cur->bHeader)
        return;
    // Read before hide(); a pointer inside means a click or a key over the list.
    const bool bPointerInside = geometry().contains(QCursor::pos());
    hide();
    // A synchronous send, so the owner has shown and posted the choice before this returns.
    if (bPointerInside)
        SendMessage(m_pOwner, WM_DROPLIST_SELECT, WPARAM(nSel), 0);
    else
        m_pList->SetCurSel(m_pList->GetLastChoice()); // a key with the pointer elsewhere: not a choice
}

void CDropListPopup::resizeEvent(QResizeEvent* e)
{
    m_pList->setGeometry(rect());
    QWidget::resizeEvent(e);
}

void CDropListPopup::showEvent(QShowEvent* e)
{
    m_nShowStatus = 0;
    QWidget::showEvent(e);
}

void CDropListPopup::hideEvent(QHideEvent* e)
{
    m_nShowStatus = 0;
    QWidget::hideEvent(e);
}

// While open the popup sees every press. One outside closes it; a press on
// the owner button only closes it (not replayed to the button, which would
// open it again at once).
void CDropListPopup::mousePressEvent(QMouseEvent* e)
{
    if (rect().contains(e->position().toPoint())) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPoint global = e->globalPosition().toPoint();
    const bool bOnOwner = m_pOwner && QRect(m_pOwner->mapToGlobal(QPoint(0, 0)), m_pOwner->size()).contains(global);
    // A press on the owner is not replayed to the button, so the same press cannot reopen the
    // list; other outside presses go on to whatever is under them.
    setAttribute(Qt::WA_NoMouseReplay, bOnOwner);
    e->accept();
    hide();
}

void CDropListPopup::mouseMoveEvent(QMouseEvent* e)
{
    // Moves anywhere over the owner button keep the popup open.
    if (m_bHideOnLeave && !rect().contains(e->position().toPoint())) {
        const QPoint global = e->globalPosition().toPoint();
        const bool bOnOwner =
            m_pOwner && QRect(m_pOwner->mapToGlobal(QPoint(0, 0)), m_pOwner->size()).contains(global);
        if (!bOnOwner)
            hide();
    }
    QWidget::mouseMoveEvent(e);
}
