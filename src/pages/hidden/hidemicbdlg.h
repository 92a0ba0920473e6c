#pragma once
// The hidden MIC B EQ page of the hidden-settings container: an empty page until its controls are built.
#include "pages/pagedlg.h"

class CHideMICBDlg : public CPageDlg
{
public:
    explicit CHideMICBDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
