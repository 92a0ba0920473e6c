#pragma once
// The MIC 1 page (page 2): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CMicADlg : public CPageDlg
{
public:
    explicit CMicADlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
