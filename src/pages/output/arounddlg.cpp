#include "pages/output/arounddlg.h"

#include "pages/pagetable.h"

const SOutputFamilyIds CAroundDlg::kIds = {
    kPageAround, 3200, 3321, 3322, 3265, 3280, 3281, 3282, 3284, 3296, 3302, 3304, 3306,
    3312,        3317, 3318, 3319, 3320, 15,   16,   5,    6,    7,    8,    1,
};

CAroundDlg::CAroundDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
