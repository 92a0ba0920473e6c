#include "controls/sxgroupbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "controls/skin.h"
#include "platform/dialogunits.h"

namespace {
COLORREF RefFromColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
} // namespace

CSxGroupBox::CSxGroupBox(QWidget* parent)
    : CSxGroupBox(QString(), parent)
{
}

CSxGroupBox::CSxGroupBox(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , CWndBase(this)
    // The caption font: 9-point "Arial", weight 100.
    , m_font(CSkin::ArialPointFont(9.0, 100))
    , m_strCaption(caption)
{
    // The system's button shadow and highlight colours, kept for resets and the disabled look.
    m_clrShadowDefault = RefFromColor(palette().color(QPalette::Active, QPalette::Dark));
    m_clrHighlightDefault = RefFromColor(palette().color(QPalette::Active, QPalette::Light));
    m_clrShadow = m_clrShadowDefault;
    m_clrHighlight = m_clrHighlightDefault;
    setWindowTitle(caption);
}

void CSxGroupBox::SetLineColor(COLORREF clr, bool bRedraw)
{
    if (clr != 0) {
        m_clrShadow = clr;
        m_clrHighlight = clr;
    } else {
        m_clrShadow = m_clrShadowDefault;
        m_clrHighlight = m_clrHighlightDefault;
    }
    if (bRedraw)
        update();
}

void CSxGroupBox::GetLineColor(COLORREF& clrShadow, COLORREF& clrHighlight) const
{
    clrShadow = m_clrShadow;
    clrHighlight = m_clrHighlight;
}

void CSxGroupBox::SetTextColor(COLORREF clr, bool bRedraw)
{
    m_clrText = clr;
    if (bRedraw)
        update();
}

void CSxGroupBox::SetText(const QString& strText, bool bRedraw)
{
    m_strCaption = strText;
    setWindowTitle(strText);
    if (bRedraw)
        repaint();
}

void CSxGroupBox::SetAlignment(int nAlignment)
{
    m_nAlignment = (nAlignment == ALIGN_RIGHT || nAlignment == ALIGN_CENTER) ? nAlignment : ALIGN_LEFT;
}

void CSxGroupBox::SetMargins(int nMarginX, int nMarginY)
{
    m_nMarginX = nMarginX;
    m_nMarginY = nMarginY;
}

void CSxGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect R = rect();
    const int w = m_nLineWidth;
    // Last pixel column and row: the frame's right and bottom lines lie on them.
    const int right = R.right();
    const int bottom = R.bottom();

    // The top line runs through the middle of a line of the dialog's own font;
    // the caption is measured in the caption font.
    const int hd = QFontMetrics(font()).height();
    const int cw = QFontMetrics(m_font).horizontalAdvance(m_strCaption);
    const int y = R.top() - 1 + hd / 2;

    int xL = 0, xR = 0;
    switch (m_nAlignment) {
    case ALIGN_RIGHT:
        xR = R.left() + R.width() - m_nMarginX;
        xL = xR - cw;
        break;
    case ALIGN_CENTER:
        xL = (R.width() - cw) / 2;
        xR = xL + cw;
        break;
    default:
        xL = R.left() + m_nMarginX;
        xR = xL + cw;
        break;
    }
    m_nCaptionLeft = xL;
    m_nCaptionRight = xR;
    m_nTopLineY = y;

    const bool enabled = isEnabled();
    QPen penA(ColorFromRef(enabled ? m_clrShadow : m_clrShadowDefault), w, Qt::SolidLine, Qt::SquareCap,
              Qt::RoundJoin);
    QPen penB(ColorFromRef(enabled ? m_clrHighlight : m_clrHighlightDefault), w, Qt::SolidLine, Qt::SquareCap,
              Qt::RoundJoin);

    p.setPen(penA);
    p.drawPolyline(QPolygon({QPoint(xL, y), QPoint(R.left(), y), QPoint(R.left(), bottom - w),
                             QPoint(right - w, bottom - w), QPoint(right - w, y), QPoint(xR, y)}));
    p.setPen(penB);
    p.drawPolyline(QPolygon({QPoint(xL, y + w), QPoint(R.left() + w, y + w), QPoint(R.left() + w, bottom - 2 * w)}));
    p.drawPolyline(QPolygon({QPoint(R.left() + w, bottom), QPoint(right, bottom), QPoint(right, y + w)}));
    p.drawLine(QPoint(right - 2 * w, y + w), QPoint(xR, y + w));

    if (!m_strCaption.isEmpty() && !m_bNoCaption && enabled) {
        p.setFont(m_font);
        p.setPen(ColorFromRef(m_clrText));
        // A single line, vertically centred on the box above the top line; with
        // no vertical margin that centres it on the line itself.
        const QFontMetrics fm(m_font);
        const int boxTop = y - m_nMarginY;
        const int mid = (boxTop + y) / 2;
        p.drawText(QRect(xL, mid - fm.height() / 2, cw, fm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   m_strCaption);
    }
}
