#include "pages/output/subdlg.h"

#include "pages/pagetable.h"

const SOutputFamilyIds CSubDlg::kIds = {
    kPageSub, 3800, 3917, 3918, 3865, 3880, -1, 3881, 3883, 3895, 3898, 3900, 3902,
    3908,     3913, 3914, 3915, 3916, 19,   20, 10,   -1,   12,   -1,   2,
};

CSubDlg::CSubDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
