#pragma once
// The MIC 1 page (page 2): an empty page of its final size until its controls are built.
// The shell already calls the refresh hooks below; they do nothing yet.
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CMicADlg : public QWidget, public CWndBase
{
public:
    explicit CMicADlg(QWidget* parent = nullptr)
        : QWidget(parent)
        , CWndBase(this)
    {
        resize(960, 220);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(35, 61, 78)));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    void UpdateControls() {}
    void OnCurveDragBand(int nBand) { (void)nBand; }
    void OnCurveDragQ(int nBand) { (void)nBand; }
};
