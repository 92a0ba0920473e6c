/*
 * The shared drop-down button. MakePopup creates the popup once and records the list width and the
 * notify id. ShowList places the popup under the button in screen coordinates. A left press either
 * opens the list or, if the press falls outside the last placed rectangle, hides it. The popup
 * sends a choice to this button as WM_DROPLIST_SELECT. WindowProc hands it to OnDropListSelect,
 * which shows it through ShowChoice, posts it on to the parent, and records it as the list's last
 * choice.
 */
#include "controls/droplistbutton.h"

#include <QMouseEvent>

#include "controls/droplist.h"
#include "controls/droplistpopup.h"

CDropListButton::CDropListButton(QWidget* parent, int nCtrlId, int nMaxListHeight, bool bFlipAtWorkArea)
    : QAbstractButton(parent)
    , CWndBase(this)
    , m_nMaxListHeight(nMaxListHeight)
    , m_bFlipAtWorkArea(bFlipAtWorkArea)
{
    SetDlgCtrlID(nCtrlId);
    setFocusPolicy(Qt::StrongFocus);
    // Often empty at construction; resizeEvent and MakePopup refresh it.
    m_rcClient = rect();
}

CDropListButton::~CDropListButton() = default; // the popup is a Qt child and goes with the button

CDropListPopup* CDropListButton::MakePopup(UINT nNotifyID)
{
    m_rcClient = rect();
    // The list width is fixed here; a later button resize does not change it until MakePopup runs
    // again.
    m_nListWidth = m_rcClient.width();
    if (!m_pPopup)
        m_pPopup = new CDropListPopup(this);
    m_nNotifyID = nNotifyID;
    return m_pPopup;
}

CDropList* CDropListButton::GetList() const { return m_pPopup ? m_pPopup->GetList() : nullptr; }

void CDropListButton::ShowList()
{
    if (!m_pPopup)
        return;
    // The button's rectangle in screen coordinates, as Place expects.
    const QRect rcScreen(mapToGlobal(m_rcClient.topLeft()), m_rcClient.size());
    const int h = m_pPopup->ListHeight(m_nMaxListHeight);
    m_rcPopup = m_pPopup->Place(rcScreen, m_nListWidth, h, m_bFlipAtWorkArea);
}

void CDropListButton::mousePressEvent(QMouseEvent* e)
{
    m_bHover = false;
    if (e->button() == Qt::LeftButton && m_pPopup) {
        if (m_pPopup->GetShowStatus() != 0) {
            if (!m_rcPopup.contains(e->globalPosition().toPoint()))
                m_pPopup->hide();
        } else {
            ShowList();
        }
    }
    update();
    // Only the focus, as a pressed button takes it; no pressed state to keep:
    // the release goes to the popup once the list is open.
    if (e->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    e->accept();
}

void CDropListButton::resizeEvent(QResizeEvent* e)
{
    QAbstractButton::resizeEvent(e);
    m_rcClient = rect();
}

LRESULT CDropListButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPLIST_SELECT) {
        OnDropListSelect(int(wParam));
        // Returns 1 once handled; any other message goes on to CWndBase.
        return 1;
    }
    return CWndBase::WindowProc(message, wParam, lParam);
}

void CDropListButton::OnDropListSelect(int nIndex)
{
    CDropList* l = GetList();
    // An index outside the list is dropped without showing or posting anything.
    if (!l || nIndex < 0 || nIndex >= l->GetCount())
        return;
    ShowChoice(l->GetText(nIndex));
    PostToParent(WM_DROPLIST_SELECT, m_nNotifyID, nIndex);
    // Recorded last; the popup restores this index when a key moves the selection with the pointer
    // elsewhere.
    l->SetLastChoice(nIndex);
}
