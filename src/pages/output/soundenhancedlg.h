#pragma once
// The Sound enhance page (page 10): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CSoundEnhanceDlg : public CPageDlg
{
public:
    explicit CSoundEnhanceDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
