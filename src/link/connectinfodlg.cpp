#include "link/connectinfodlg.h"

CConnectInfoDlg::CConnectInfoDlg(QWidget* pOwner, const QString& strText)
    // Colours come with the first blink.
    : CBusyPopup(pOwner, QSize(187, 50), strText, IDC_INFO_TEXT, QRect(27, 19, 131, 8))
{
}
