#pragma once
// The Reverb page of the effect container: an empty page until its controls are built.
#include "pages/pagedlg.h"

class CReverbDlg : public CPageDlg
{
public:
    explicit CReverbDlg(QWidget* parent = nullptr)
        : CPageDlg(parent, 945, 220)
    {
    }

};
