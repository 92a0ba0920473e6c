#pragma once
// The Main output page (page 5): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CMainOutDlg : public CPageDlg
{
public:
    explicit CMainOutDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
