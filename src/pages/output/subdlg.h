#pragma once
// The Sub page (page 8): an empty page until its controls are built.
#include "shell/pagedlg.h"

class CSubDlg : public CPageDlg
{
public:
    explicit CSubDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

    void UpdateControls(int nChannel) { (void)nChannel; }
};
