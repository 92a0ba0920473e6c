#include "pages/input/micbdlg.h"

const SMicPageIds CMicBDlg::kIds = {
    2000, 2143, 2144, 2145, 2100, 2103, 2106, 2107, 2108, 2111, 2114, 2117, 2120, 2122, 2124, 2127,
    2130, 2131, 2132, 2135, 2138, 2141, 2142, 2146, 2147, 1,    7,    8,
};

CMicBDlg::CMicBDlg(QWidget* parent)
    : CMicPageDlg(parent, 1, kIds, true)
{
}
