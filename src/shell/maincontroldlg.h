#pragma once
// The main control page of the side panel: an empty page of its final size until its controls are built.
// The shell already calls the refresh hooks below; they do nothing yet.
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CMainControlDlg : public QWidget, public CWndBase
{
public:
    explicit CMainControlDlg(QWidget* parent = nullptr)
        : QWidget(parent)
        , CWndBase(this)
    {
        resize(240, 533);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(33, 57, 72)));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    void UpdateControls() {}
};
