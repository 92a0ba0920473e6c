#pragma once
// The Surround page (page 6): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CAroundDlg : public CPageDlg
{
public:
    explicit CAroundDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
