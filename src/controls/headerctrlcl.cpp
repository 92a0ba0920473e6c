/*
 * Paints the list's column header itself, since the base class draws none of these sections. Each
 * visible section gets a vertical ramp that starts at the base colour and darkens by m_nGradStep
 * per pixel row, with its heading centred vertically and aligned by m_strAlign. The strip right of
 * the last section gets the same ramp. sizeHint scales the default height by m_fHeightFactor.
 * CListCtrlCl writes the public fields and then asks for a repaint or a new geometry.
 */
#include "controls/headerctrlcl.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/listctrlcl.h"
#include "platform/dialogunits.h"

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

CHeaderCtrlCl::~CHeaderCtrlCl() = default;

QSize CHeaderCtrlCl::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The result is truncated: a default height of 20 with a factor of 1.5 gives 30, and with 1.33
    // it gives 26.
    s.setHeight(int(float(s.height()) * m_fHeightFactor));
    return s;
}

QColor CHeaderCtrlCl::RampColor(int nRow) const
{
    // Row 3 with a step of 8 takes 24 off each channel, giving (147, 175, 211) from the defaults.
    // The clamp keeps deep rows or a negative step within 0..255.
    const int d = m_nGradStep * nRow;
    return QColor(std::clamp(m_nR - d, 0, 255), std::clamp(m_nG - d, 0, 255), std::clamp(m_nB - d, 0, 255));
}

// One-pixel rows from the top of r down to its bottom; the leftmost column of
// pixels is left to the neighbour's edge.
void CHeaderCtrlCl::PaintRamp(QPainter& p, const QRect& r) const
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        p.fillRect(QRect(r.left() + 1, y, r.width() - 1, 1), RampColor(y - r.top()));
}

QFont CHeaderCtrlCl::HeadingFont() const
{
    return CListCtrlCl::CellFont(m_nFontHeight, m_nFontWidth);
}

void CHeaderCtrlCl::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QFont font = HeadingFont();
    p.setFont(font);
    p.setPen(ColorFromRef(m_clrText));
    const int nTextHeight = QFontMetrics(font).height();
    QRect last;
    // Sections are walked in visual order, but headings and alignments are looked up by logical
    // index.
    for (int v = 0; v < count(); ++v) {
        const int i = logicalIndex(v);
        if (isSectionHidden(i))
            continue;
        QRect r(sectionViewportPosition(i), 0, sectionSize(i), viewport()->height());
        PaintRamp(p, r);
        last = r;
        // A column with no alignment character is centred.
        const QChar align = i < m_strAlign.size() ? m_strAlign.at(i) : QChar(u'1');
        int flags = Qt::AlignHCenter;
        if (align == u'0') {
            flags = Qt::AlignLeft;
            r.setLeft(r.left() + 3);
        } else if (align == u'2') {
            flags = Qt::AlignRight;
            r.setRight(r.right() - 3);
        }
        // The text is drawn top-aligned, so the box moves down by half the spare height: a
        // 30-pixel section with 18-pixel text moves it down by 6.
        r.translate(0, (r.height() - nTextHeight) / 2);
        const QString heading = i < m_arrHeadings.size() ? m_arrHeadings.at(i) : QString();
        p.drawText(r, flags | Qt::AlignTop | Qt::TextSingleLine, heading);
    }
    // The strip right of the last column carries the same ramp.
    const int nRight = viewport()->width();
    // With no visible section, the whole viewport width from 0 gets the ramp.
    const int nFrom = last.isNull() ? 0 : last.right() + 1;
    if (nFrom < nRight)
        PaintRamp(p, QRect(nFrom, last.isNull() ? 0 : last.top(), nRight - nFrom,
                           last.isNull() ? viewport()->height() : last.height()));
}
