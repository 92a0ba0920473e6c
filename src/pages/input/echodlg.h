#pragma once
// The Echo page of the effect container: an empty page of its final size until its controls are built.
// The shell already calls the refresh hooks below; they do nothing yet.
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CEchoDlg : public QWidget, public CWndBase
{
public:
    explicit CEchoDlg(QWidget* parent = nullptr)
        : QWidget(parent)
        , CWndBase(this)
    {
        resize(945, 220);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(35, 61, 78)));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    void UpdateControls(int nUnit) { (void)nUnit; }
    void OnCurveDragBand(int nBand) { (void)nBand; }
    void OnCurveDragQ(int nBand) { (void)nBand; }
};
