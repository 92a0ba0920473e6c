#pragma once
// The Aux page (page 11): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CHideOneDlg : public CPageDlg
{
public:
    explicit CHideOneDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
