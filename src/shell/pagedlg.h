#pragma once
// What every page shares before its own controls: its fixed size and
// background, Enter and Esc that only move the focus to the page (so they
// never close it), a mouse move that drops the curve view's hover label, and
// the curve-edit hooks the main window routes drags to.
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CPageDlg : public QWidget, public CWndBase
{
public:
    static constexpr COLORREF kClrPageBk = RGB(35, 61, 78);

    explicit CPageDlg(QWidget* parent = nullptr, int nWidth = 960, int nHeight = 220,
                      COLORREF clrBk = kClrPageBk);

    // A band or its Q was dragged on the curve view while this page owns it.
    virtual void OnCurveDragBand(int nBand) { (void)nBand; }
    virtual void OnCurveDragQ(int nBand) { (void)nBand; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};
