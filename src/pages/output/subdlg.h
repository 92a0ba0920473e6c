#pragma once
// The Sub page (page 8): the subwoofer output, one channel per scene
// (modules 18, 19), with one mute and one delay; its music level reads
// twice the stored value.
#include "pages/output/outputpagedlg.h"

class CSubDlg : public COutputPageDlg
{
public:
    static const SOutputFamilyIds kIds;
    explicit CSubDlg(QWidget* parent = nullptr);
};
