#pragma once
// The Centre page (page 7): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CCenDlg : public CPageDlg
{
public:
    explicit CCenDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
