#pragma once
// The Surround page (page 6): the surround output's four channels (scene +
// 2 × side, modules 12..15), left and right linked by the tool bar's Sync.
#include "pages/output/outputpagedlg.h"

class CAroundDlg : public COutputPageDlg
{
public:
    static const SOutputFamilyIds kIds;
    explicit CAroundDlg(QWidget* parent = nullptr);
};
