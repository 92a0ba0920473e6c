#pragma once
// What every editing page shares before its own controls: its fixed size, the
// page background and the curve-edit hooks the main window routes drags to.
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CPageDlg : public QWidget, public CWndBase
{
public:
    explicit CPageDlg(QWidget* parent = nullptr, int nWidth = 960, int nHeight = 220)
        : QWidget(parent)
        , CWndBase(this)
    {
        resize(nWidth, nHeight);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(35, 61, 78)));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    // A band or its Q was dragged on the curve view while this page owns it.
    virtual void OnCurveDragBand(int nBand) { (void)nBand; }
    virtual void OnCurveDragQ(int nBand) { (void)nBand; }
};
