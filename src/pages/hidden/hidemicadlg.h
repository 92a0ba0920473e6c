#pragma once
// The hidden MIC A EQ page of the hidden-settings container: an empty page until its controls are built.
#include "pages/pagedlg.h"

class CHideMICADlg : public CPageDlg
{
public:
    explicit CHideMICADlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
