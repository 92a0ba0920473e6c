#pragma once
// The MIC 2 page (page 3): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CMicBDlg : public CPageDlg
{
public:
    explicit CMicBDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
