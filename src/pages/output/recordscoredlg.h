#pragma once
// The Record/score page (page 9): an empty page until its controls are built.
#include "pages/pagedlg.h"

class CRecordScoreDlg : public CPageDlg
{
public:
    explicit CRecordScoreDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
    }

};
