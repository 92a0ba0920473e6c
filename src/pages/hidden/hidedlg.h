#pragma once
// The hidden-settings container (page 12): an empty page of its final size
// until its tabs are built. It already holds its three hidden EQ pages as
// members, which the main window reaches for curve edits of modules 22-24.
#include "pages/hidden/hidemicadlg.h"
#include "pages/hidden/hidemicbdlg.h"
#include "pages/hidden/hidemusicdlg.h"
#include "pages/pagedlg.h"

class CHideDlg : public CPageDlg
{
public:
    explicit CHideDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
        , m_hideMusicDlg(this)
        , m_hideMICADlg(this)
        , m_hideMICBDlg(this)
    {
        m_hideMusicDlg.hide();
        m_hideMICADlg.hide();
        m_hideMICBDlg.hide();
    }


    CPageDlg* SubPage(int nTab) override
    {
        switch (nTab) {
        case 0: return &m_hideMusicDlg;
        case 1: return &m_hideMICADlg;
        case 2: return &m_hideMICBDlg;
        default: return this;
        }
    }

    CHideMusicDlg m_hideMusicDlg;
    CHideMICADlg m_hideMICADlg;
    CHideMICBDlg m_hideMICBDlg;
};
