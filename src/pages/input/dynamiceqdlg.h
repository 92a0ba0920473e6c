#pragma once
// The Dynamic EQ page (page 1): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CDynamicEQDlg : public CPageDlg
{
public:
    explicit CDynamicEQDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
