#include "pages/output/cendlg.h"

#include "pages/pagetable.h"

const SOutputFamilyIds CCenDlg::kIds = {
    kPageCen, 3500, 3617, 3618, 3565, 3580, -1, 3581, 3583, 3595, 3598, 3600, 3602,
    3608,     3613, 3614, 3615, 3616, 17,   18, 9,    -1,   11,   -1,   1,
};

CCenDlg::CCenDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
