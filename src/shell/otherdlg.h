#pragma once
// The page tool bar: an empty page of its final size until its controls are built.
// The shell already calls the refresh hooks below; they do nothing yet.
#include <QWidget>

#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class COtherDlg : public QWidget, public CWndBase
{
public:
    explicit COtherDlg(QWidget* parent = nullptr)
        : QWidget(parent)
        , CWndBase(this)
    {
        resize(960, 40);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(35, 61, 78)));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    void UpdateForPage() {}
};
