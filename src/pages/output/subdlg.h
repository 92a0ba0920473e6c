#pragma once
// The Sub page (page 8): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CSubDlg : public CPageDlg
{
public:
    explicit CSubDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
