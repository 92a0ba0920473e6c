#pragma once
// The Echo page of the effect container: an empty page until its controls are built.
#include "pages/pagedlg.h"

class CEchoDlg : public CPageDlg
{
public:
    explicit CEchoDlg(QWidget* parent = nullptr)
        : CPageDlg(parent, 945, 220)
    {
    }

};
