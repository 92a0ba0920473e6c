/*
 * Implements a skinned drop-down button on CDropListButton. The caption is the chosen entry's
 * text, drawn over a skin bitmap picked by enabled and hover state, and the entries live in the
 * list of the popup that CreateList makes. The list calls forward to that list and return LB_ERR
 * while no list exists. Hover is a flag set by pointer moves and ShowChoice and cleared by leave
 * and focus loss; it selects the bitmap, the text colour and the font. Wheel steps change the
 * selection and post WM_DROPLIST_SELECT to the parent.
 */
#include "controls/comboxbtn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "controls/skin.h"
#include "platform/dialogunits.h"

namespace {
// The caption font's cell height; the list's items are as high.
constexpr int FONT_CELL_HEIGHT = 14;
// A caption too long for its room shrinks no further than this; past it, it
// ends in an ellipsis.
constexpr int MIN_CAPTION_PIXELS = 9;
// One wheel notch, in angle-delta units.
constexpr int WHEEL_DELTA = 120;
} // namespace

CComboxBtn::CComboxBtn(QWidget* parent, int nCtrlId)
    : CDropListButton(parent, nCtrlId, 130, true)
    , m_fontNormal(CSkin::ArialPixelFont(FONT_CELL_HEIGHT))
    , m_fontHover(CSkin::ArialPixelFont(FONT_CELL_HEIGHT))
{
    // Tracking makes moves arrive without a pressed button, which the hover look needs.
    setMouseTracking(true);
    bool ok = false;
    m_hHandCursor = CSkin::LoadCursor(IDC_HAND_CURSOR, &ok);
    m_bHasHandCursor = ok;
    // The hand cursor is used only when it loaded; otherwise the button shows the arrow.
    setCursor(m_bHandCursor && m_bHasHandCursor ? m_hHandCursor : QCursor(Qt::ArrowCursor));
}

CComboxBtn::~CComboxBtn() = default;

void CComboxBtn::SetBitmaps(UINT nNormalID, UINT nHoverID)
{
    m_nNormalID = nNormalID;
    m_nHoverID = nHoverID;
    // A missing bitmap never sizes the button.
    const QPixmap pm = CSkin::LoadBitmap(nNormalID);
    if (!pm.isNull())
        resize(pm.size());
}

QSize CComboxBtn::sizeHint() const
{
    const QSize s = CSkin::BitmapSize(m_nNormalID);
    // Without a resolvable normal bitmap, the button asks for 70 × 19.
    return s.isValid() ? s : QSize(70, 19);
}

bool CComboxBtn::CreateList(QWidget* pParent, UINT nNotifyID)
{
    (void)pParent;
    // pParent is unused; the list gets the normal font and FONT_CELL_HEIGHT as its item height.
    MakePopup(nNotifyID)->GetList()->SetListFont(m_fontNormal, true, FONT_CELL_HEIGHT);
    return true;
}

void CComboxBtn::SetTextColor(COLORREF clrNormal, COLORREF clrHover)
{
    m_clrNormal = clrNormal;
    m_clrHover = clrHover;
    update();
}

void CComboxBtn::ResetContent()
{
    if (CDropList* l = GetList())
        l->ResetContent();
}

int CComboxBtn::AddString(const QString& strText)
{
    CDropList* l = GetList();
    return l ? l->AddString(strText) : LB_ERR;
}

int CComboxBtn::InsertString(int nIndex, const QString& strText)
{
    CDropList* l = GetList();
    return l ? l->InsertString(nIndex, strText) : LB_ERR;
}

void CComboxBtn::SetCurSel(int nIndex)
{
    CDropList* l = GetList();
    // The index is checked against the list, so an out-of-range value never reaches it. repaint()
    // paints at once rather than scheduling a paint.
    if (!l || nIndex < 0 || nIndex >= l->GetCount())
        return;
    l->SetCurSel(nIndex);
    setText(l->GetText(nIndex));
    repaint();
}

int CComboxBtn::GetCurSel() const
{
    const CDropList* l = GetList();
    return l ? l->GetCurSel() : LB_ERR;
}

void CComboxBtn::SetHighlight(bool b)
{
    if (m_bHighlight == b)
        return;
    m_bHighlight = b;
    update();
}

void CComboxBtn::SetHighlightLook(UINT nBitmapID, COLORREF clr)
{
    m_nHighlightID = nBitmapID;
    m_clrHighlight = clr;
}

void CComboxBtn::SetFonts(const QFont& fontNormal, const QFont& fontHover)
{
    m_fontNormal = fontNormal;
    m_fontHover = fontHover;
    update();
}

UINT CComboxBtn::CurrentBitmapId() const
{
    if (!isEnabled())
        return m_nDisabledID;
    return m_bHover ? m_nHoverID : m_nNormalID;
}

void CComboxBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawButton(p);
}

void CComboxBtn::DrawButton(QPainter& p)
{
    // Only kind 0 is drawn by the control; any other value leaves the face unpainted.
    if (m_nButtonKind != 0)
        return;
    const QRect r = rect();
    // Text colour precedence runs disabled, then hover, then highlight, then normal.
    COLORREF clr = m_clrNormal;
    if (!isEnabled())
        clr = m_clrDisabled;
    else if (m_bHover)
        clr = m_clrHover;
    else
        clr = m_bHighlight ? m_clrHighlight : m_clrNormal;
    const UINT id = CurrentBitmapId();
    QPixmap pm = id ? CSkin::LoadBitmap(id) : QPixmap();
    // Disabled without a picture of its own: the normal face, greyed.
    if (pm.isNull() && !isEnabled() && m_nNormalID)
        pm = CSkin::LoadDisabledBitmap(m_nNormalID);
    // With no bitmap at all, the face is filled with the palette's button colour.
    if (!pm.isNull())
        p.drawPixmap(r, pm);
    else
        p.fillRect(r, palette().color(QPalette::Button));

    const QString caption = text();
    if (caption.isEmpty())
        return;
    // The text is drawn in CaptionFont's possibly smaller size and is elided only if it still does
    // not fit at the minimum size.
    const QRect rcText = CaptionRect();
    const QFont font = CaptionFont();
    p.setFont(font);
    p.setPen(ColorFromRef(clr));
    p.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(font).elidedText(caption, Qt::ElideRight, rcText.width()));
}

// The caption area starts 2 px in from the left and stops 20 px short of the right edge, so a 70
// px wide button leaves 48 px for text.
QRect CComboxBtn::CaptionRect() const
{
    // The bitmap's right part carries the arrow; the caption stays left of it.
    return rect().adjusted(2, 0, -20, 0);
}

QFont CComboxBtn::CaptionFont() const
{
    // Only the enabled hover look has a font of its own.
    QFont font = isEnabled() && m_bHover ? m_fontHover : m_fontNormal;
    const QString caption = text();
    const int room = CaptionRect().width();
    // Shrinks the font one pixel at a time until the text fits or the size reaches
    // MIN_CAPTION_PIXELS, so a 14 px caption too wide for 48 px tries 13, 12 and so on down to 9.
    // A font set in points reports pixelSize -1 and is never shrunk.
    while (QFontMetrics(font).horizontalAdvance(caption) > room && font.pixelSize() > MIN_CAPTION_PIXELS)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void CComboxBtn::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_bHover) {
        m_bHover = true;
        update();
    }
    const QPoint pt = e->position().toPoint();
    // Only a real change of pointer position hands focus to the open popup's list, so a move event
    // at the same spot does not take focus back.
    if (m_bHoverFocus && pt != m_ptLastMouse) {
        m_ptLastMouse = pt;
        CDropListPopup* pPopup = GetPopup();
        if (pPopup && pPopup->isVisible() && QApplication::focusWidget() != pPopup)
            pPopup->GetList()->setFocus(Qt::MouseFocusReason);
    }
    CDropListButton::mouseMoveEvent(e);
}

void CComboxBtn::leaveEvent(QEvent* e)
{
    // Clearing hover here also ends the look that ShowChoice left on.
    m_bHover = false;
    update();
    CDropListButton::leaveEvent(e);
}

void CComboxBtn::focusOutEvent(QFocusEvent* e)
{
    m_bHover = false;
    update();
    CDropListButton::focusOutEvent(e);
}

void CComboxBtn::wheelEvent(QWheelEvent* e)
{
    CDropList* l = GetList();
    // Without a list or entries, the event is ignored so it can reach the parent.
    if (!l || l->GetCount() == 0) {
        e->ignore();
        return;
    }
    m_nWheelDelta = std::clamp(m_nWheelDelta + e->angleDelta().y(), -WHEEL_DELTA, WHEEL_DELTA);
    if (m_nWheelDelta == -WHEEL_DELTA || m_nWheelDelta == WHEEL_DELTA) {
        const int nCur = l->GetCurSel();
        // Toward the user (negative) is the next entry; posted also at either end.
        const int nIndex = m_nWheelDelta < 0 ? std::min(nCur + 1, l->GetCount() - 1) : std::max(nCur - 1, 0);
        SetCurSel(nIndex);
        PostToParent(WM_DROPLIST_SELECT, GetNotifyID(), nIndex);
        // The delta restarts from zero after each step.
        m_nWheelDelta = 0;
    }
    e->accept();
}

void CComboxBtn::ShowChoice(const QString& strText)
{
    setText(strText);
    // Kept until the pointer passes over the button again, a press, or a focus loss.
    m_bHover = true;
    repaint();
}
