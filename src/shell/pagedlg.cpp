/*
 * Gives every page its fixed size and filled background, and handles the page-level keys and mouse
 * moves itself, passing other keys and moves on to the base widget.
 */
#include "shell/pagedlg.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "curve/drawcurve.h"

CPageDlg::CPageDlg(QWidget* parent, int nWidth, int nHeight, COLORREF clrBk)
    : QWidget(parent)
    , CWndBase(this)
{
    resize(nWidth, nHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromRef(clrBk));
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true); // every move clears the curve hover, not only drags
}

void CPageDlg::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Returning before the base handler keeps these keys from travelling further up; the page only
    // takes the focus.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::keyPressEvent(e);
}

void CPageDlg::mouseMoveEvent(QMouseEvent* e)
{
    // The hover flag drops on every move, but the curve view is reset only for a point inside the
    // page while it holds a hover filter.
    gCurveHoverActive = 0;
    if (rect().contains(e->position().toPoint()) && gDrawCurve && gDrawCurve->GetHoverFilter())
        gDrawCurve->ResetHover();
    QWidget::mouseMoveEvent(e);
}
