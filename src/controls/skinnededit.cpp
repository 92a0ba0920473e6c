/*
 * Keeps a line edit's text and background colours in its palette. The constructor sets the control
 * id and applies both colours; each setter stores its colour, rebuilds the palette and then
 * redraws through the parent.
 */
#include "controls/skinnededit.h"

#include <QPalette>

#include "platform/dialogunits.h"

CSkinnedEdit::CSkinnedEdit(QWidget* parent, int nCtrlId, COLORREF clrText, COLORREF clrBk)
    : QLineEdit(parent)
    , CWndBase(this)
    , m_clrText(clrText)
    , m_clrBk(clrBk)
{
    SetDlgCtrlID(nCtrlId);
    ApplyColors();
}

CSkinnedEdit::~CSkinnedEdit() = default;

void CSkinnedEdit::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    ApplyColors();
    RedrawViaParent();
}

void CSkinnedEdit::SetBkColor(COLORREF clr)
{
    m_clrBk = clr;
    ApplyColors();
    RedrawViaParent();
}

void CSkinnedEdit::ApplyColors()
{
    QPalette pal = palette();
    const QColor text = ColorFromRef(m_clrText);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::WindowText, text);
    // The transparent value never goes through ColorFromRef; it becomes a fully transparent
    // colour.
    const QColor bk = m_clrBk == CLR_TRANSPARENT ? QColor(Qt::transparent) : ColorFromRef(m_clrBk);
    pal.setColor(QPalette::Base, bk);
    pal.setColor(QPalette::Window, bk);
    setPalette(pal);
    // Background auto-fill is on only for an opaque colour.
    setAutoFillBackground(m_clrBk != CLR_TRANSPARENT);
}

void CSkinnedEdit::RedrawViaParent()
{
    if (QWidget* p = parentWidget())
        p->update(geometry().adjusted(2, 2, -2, -2));
    update();
}
