#pragma once
// The Centre page (page 7): the centre output, one channel per scene
// (modules 16, 17), with one mute and one delay.
#include "pages/output/outputpagedlg.h"

class CCenDlg : public COutputPageDlg
{
public:
    static const SOutputFamilyIds kIds;
    explicit CCenDlg(QWidget* parent = nullptr);
};
