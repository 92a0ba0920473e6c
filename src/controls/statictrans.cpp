/*
 * Paints a label's text by hand in its own colour over an optional background fill; a colour
 * change repaints through the parent.
 */
#include "controls/statictrans.h"

#include <QPainter>

#include "platform/dialogunits.h"

CStaticTrans::CStaticTrans(QWidget* parent)
    : CStaticTrans(QString(), parent)
{
}

CStaticTrans::CStaticTrans(const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , CWndBase(this)
{
    setTextFormat(Qt::PlainText);
}

void CStaticTrans::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_clrBk != CLR_TRANSPARENT)
        p.fillRect(rect(), ColorFromRef(m_clrBk));
    p.setFont(font());
    p.setPen(ColorFromRef(m_clrText));
    // The label's alignment and word-wrap setting carry over into the hand-drawn text.
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    p.drawText(contentsRect(), flags, text());
}

void CStaticTrans::RedrawViaParent()
{
    QWidget* parent = parentWidget();
    // Without a parent the label only repaints itself.
    if (!parent) {
        update();
        return;
    }
    parent->update(geometry().adjusted(2, 2, -2, -2));
}
