#pragma once
// The Main output page (page 5): the main output's four channels (scene +
// 2 × side, modules 8..11), left and right linked by the tool bar's Sync.
#include "pages/output/outputpagedlg.h"

class CMainOutDlg : public COutputPageDlg
{
public:
    static const SOutputFamilyIds kIds;
    explicit CMainOutDlg(QWidget* parent = nullptr);
};
