/*
 * Draws a drop-down button with brushes: a black-framed face in the normal or hover colour, a
 * filled down-pointing triangle at the right, and the caption elided to the left of it. Setup must
 * run first, because paintEvent returns early until Setup sets m_bReady. Setup picks the colours
 * and the caption font, makes or reuses the base class's popup, and hands the same font to the
 * popup's list. Hover changes only while the popup is hidden. ShowChoice, which the base class
 * calls on a choice, replaces the caption unless SetSetCaption(false) was given.
 */
#include "controls/dropbtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "controls/skin.h"
#include "platform/dialogunits.h"

namespace {
// Pixel cell height of the button's own Arial font; it is also passed to the list, so its rows are
// exactly this tall.
constexpr int FONT_CELL_HEIGHT = 15;
}

CDropBtn::CDropBtn(QWidget* parent, int nCtrlId)
    : CDropListButton(parent, nCtrlId, 100, false)
{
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
        // A caller's font has no known cell height, so 0 makes the list measure the font instead.
        nCell = 0;
    } else {
        m_fontCaption = CSkin::ArialPixelFont(FONT_CELL_HEIGHT);
        m_bOwnFont = true;
    }
    m_clrCaption = clrCaption == CLR_DEFAULT ? 0x00FF00 : clrCaption;
    m_clrSpare = clrSpare == CLR_DEFAULT ? 0 : clrSpare;
    // Read before MakePopup, which creates the popup on first use, so only the call that made the
    // popup switches hide-on-leave on.
    const bool bNewPopup = !GetPopup();
    CDropListPopup* pPopup = MakePopup(nID);
    if (bNewPopup)
        pPopup->SetHideOnLeave(true);
    // SetListFont acts on its first call only, so a later Setup with another font changes the
    // caption but not the list.
    pPopup->GetList()->SetListFont(m_fontCaption, true, nCell);
    m_pParent = pParent;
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
    // One 'M' wide and one line high; the arrow's size and the space kept free for it both come
    // from this.
    const QSize m(fm.horizontalAdvance(QLatin1Char('M')), fm.height());
    const int y0 = (r.height() - fm.height()) / 2;
    // Down-pointing arrow at the right end.
    const int x = r.width() - m.width() - 5;
    // The triangle's top edge sits a third of a line below the text top, is s wide, and its tip
    // lies s/2 below the middle of that edge.
    const int y = y0 + m.height() / 3;
    const int s = m.width();
    p.setPen(ColorFromRef(m_clrCaption));
    p.setBrush(ColorFromRef(m_clrCaption));
    p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + s - 1, y), QPoint(x + s / 2, y + s / 2)}));

    const QRect rcClient = ClientRect();
    // Example: a 100 px wide button whose 'M' is 10 px gives text from x 5 to 79 (100 - 10 - 10 -
    // 1), and an arrow from x 85 to 94.
    const QRect rcText(QPoint(5, 0), QPoint(rcClient.width() - m.width() - 10 - 1, rcClient.height() - 1));
    p.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(text(), Qt::ElideRight, rcText.width()));
}

// Hover follows the pointer while the list is closed; with the list open the
// popup itself closes when the pointer leaves both it and the button.
void CDropBtn::enterEvent(QEnterEvent* e)
{
    // Repaints only on an actual change, and leaves hover alone while the list is open.
    if (!m_bHover && !(GetPopup() && GetPopup()->isVisible())) {
        m_bHover = true;
        repaint();
    }
    CDropListButton::enterEvent(e);
}

void CDropBtn::leaveEvent(QEvent* e)
{
    // With the list open, leaving the button keeps the hover face, so the button stays lit while
    // the pointer is over the list.
    if (!(GetPopup() && GetPopup()->isVisible())) {
        m_bHover = false;
        repaint();
    }
    CDropListButton::leaveEvent(e);
}

void CDropBtn::ShowChoice(const QString& strText)
{
    // With caption setting off, the face keeps its old text and the choice still reaches the
    // parent.
    if (m_bSetCaption) {
        setText(strText);
        repaint();
    }
}
