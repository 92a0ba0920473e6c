#pragma once
// The hidden-settings container (page 12): an empty page of its final size
// until its tabs are built. It already holds its three hidden EQ pages as
// members, which the main window reaches for curve edits of modules 22-24.
#include <QWidget>

#include "pages/hidden/hidemicadlg.h"
#include "pages/hidden/hidemicbdlg.h"
#include "pages/hidden/hidemusicdlg.h"
#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CHideDlg : public QWidget, public CWndBase
{
public:
    explicit CHideDlg(QWidget* parent = nullptr)
        : QWidget(parent)
        , CWndBase(this)
        , m_hideMusicDlg(this)
        , m_hideMICADlg(this)
        , m_hideMICBDlg(this)
    {
        resize(960, 220);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(35, 61, 78)));
        setPalette(pal);
        setAutoFillBackground(true);
        m_hideMusicDlg.hide();
        m_hideMICADlg.hide();
        m_hideMICBDlg.hide();
    }

    void UpdateControls() {}

    CHideMusicDlg m_hideMusicDlg;
    CHideMICADlg m_hideMICADlg;
    CHideMICBDlg m_hideMICBDlg;
};
