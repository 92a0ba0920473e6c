#pragma once
// The Music page (page 0): an empty page until its controls are built.
#include "shell/pagedlg.h"

class CMusicDlg : public CPageDlg
{
public:
    explicit CMusicDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

    void UpdateControls(int nSide) { (void)nSide; }
};
