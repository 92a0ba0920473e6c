#pragma once
// The hidden Music EQ page of the hidden-settings container: an empty page until its controls are built.
#include "pages/pagedlg.h"

class CHideMusicDlg : public CPageDlg
{
public:
    explicit CHideMusicDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
