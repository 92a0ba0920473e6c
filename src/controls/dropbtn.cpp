#include "controls/dropbtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "controls/skin.h"
#include "platform/dialogunits.h"

namespace {
constexpr int FONT_CELL_HEIGHT = 15;
}

CDropBtn::CDropBtn(QWidget* parent, int nCtrlId)
    : QAbstractButton(parent)
    , CWndBase(this)
{
    SetDlgCtrlID(nCtrlId);
    setFocusPolicy(Qt::StrongFocus);
    m_rcClient = rect();
}

CDropBtn::~CDropBtn() = default;

bool CDropBtn::Setup(QWidget* pParent, UINT nID, COLORREF clrFace, COLORREF clrHoverFace, COLORREF clrCaption,
                     COLORREF clrSpare, const QFont* pFont)
{
    if (clrFace == CLR_DEFAULT) {
        m_clrFace = 0xCDD9FF;
        m_clrHoverFace = 0xFFE5E9;
    } else {
        m_clrFace = clrFace;
        m_clrHoverFace = clrHoverFace;
    }
    int nCell = FONT_CELL_HEIGHT;
    if (pFont) {
        m_fontCaption = *pFont;
        m_bOwnFont = false;
        nCell = 0;
    } else {
        m_fontCaption = CSkin::ArialPixelFont(FONT_CELL_HEIGHT);
        m_bOwnFont = true;
    }
    m_clrCaption = clrCaption == CLR_DEFAULT ? 0x00FF00 : clrCaption;
    m_clrSpare = clrSpare == CLR_DEFAULT ? 0 : clrSpare;
    m_rcClient = rect();
    m_nListWidth = m_rcClient.width();
    if (!m_pPopup) {
        m_pPopup = new CDropListPopup(this);
        m_pPopup->SetHideOnLeave(true);
    }
    m_pPopup->GetList()->SetListFont(m_fontCaption, true, nCell);
    m_pParent = pParent;
    m_nNotifyID = nID;
    m_bReady = true;
    update();
    return true;
}

void CDropBtn::paintEvent(QPaintEvent*)
{
    if (!m_bReady)
        return;
    QPainter p(this);
    const QRect r = rect();
    p.setPen(QColor(Qt::black));
    p.setBrush(ColorFromRef(m_bHover ? m_clrHoverFace : m_clrFace));
    p.drawRect(r.adjusted(0, 0, -1, -1));

    p.setFont(m_fontCaption);
    const QFontMetrics fm(m_fontCaption);
    const QSize m(fm.horizontalAdvance(QLatin1Char('M')), fm.height());
    const int y0 = (r.height() - fm.height()) / 2;
    // Down-pointing arrow at the right end.
    const int x = r.width() - m.width() - 5;
    const int y = y0 + m.height() / 3;
    const int s = m.width();
    p.setPen(ColorFromRef(m_clrCaption));
    p.setBrush(ColorFromRef(m_clrCaption));
    p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + s - 1, y), QPoint(x + s / 2, y + s / 2)}));

    const QRect rcText(QPoint(5, 0), QPoint(m_rcClient.width() - m.width() - 10 - 1, m_rcClient.height() - 1));
    p.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(text(), Qt::ElideRight, rcText.width()));
}

void CDropBtn::ShowList()
{
    if (!m_pPopup)
        return;
    const QRect rcScreen(mapToGlobal(m_rcClient.topLeft()), m_rcClient.size());
    m_rcPopup = m_pPopup->Place(rcScreen, m_nListWidth, m_pPopup->ListHeight(m_nMaxListHeight), false);
}

void CDropBtn::mousePressEvent(QMouseEvent* e)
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

// Hover follows the pointer while the list is closed; with the list open the
// popup itself closes when the pointer leaves both it and the button.
void CDropBtn::enterEvent(QEnterEvent* e)
{
    if (!m_bHover && !(m_pPopup && m_pPopup->isVisible())) {
        m_bHover = true;
        repaint();
    }
    QAbstractButton::enterEvent(e);
}

void CDropBtn::leaveEvent(QEvent* e)
{
    if (!(m_pPopup && m_pPopup->isVisible())) {
        m_bHover = false;
        repaint();
    }
    QAbstractButton::leaveEvent(e);
}

void CDropBtn::resizeEvent(QResizeEvent* e)
{
    QAbstractButton::resizeEvent(e);
    m_rcClient = rect();
}

LRESULT CDropBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPLIST_SELECT) {
        OnDropListSelect(int(wParam));
        return 1;
    }
    return CWndBase::WindowProc(message, wParam, lParam);
}

void CDropBtn::OnDropListSelect(int nIndex)
{
    CDropList* l = m_pPopup ? m_pPopup->GetList() : nullptr;
    if (!l || nIndex < 0 || nIndex >= l->GetCount())
        return;
    if (m_bSetCaption) {
        setText(l->GetText(nIndex));
        repaint();
    }
    PostToParent(WM_DROPLIST_SELECT, m_nNotifyID, nIndex);
    l->SetLastChoice(nIndex);
}
