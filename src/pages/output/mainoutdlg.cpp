#include "pages/output/mainoutdlg.h"

#include "pages/pagetable.h"

const SOutputFamilyIds CMainOutDlg::kIds = {
    kPageMainOut, 2900, 2965, 2966, 2967, 2982, 2983, 2984, 2986, 2998, 3004, 3006, 3008,
    3014,         3019, 3020, 3021, 3022, 13,   14,   5,    6,    7,    8,    1,
};

CMainOutDlg::CMainOutDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
