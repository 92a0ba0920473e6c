#include "link/updatedatadlg.h"

#include "controls/statictrans.h"

int gUpdating = 0;

CUpdateDataDlg::CUpdateDataDlg(QWidget* pOwner)
    : CBusyPopup(pOwner, QSize(139, 55), QStringLiteral("数据更新中，请稍后..."), IDC_UPDATE_TEXT,
                 QRect(13, 23, 115, 9))
{
    Label()->SetTextColor(kTextWhite);
    Label()->SetBkColor(kBackColor);
}

void CUpdateDataDlg::Show()
{
    KillTimer(IDT_BUSY_LATEHIDE); // shown again: an earlier "done" no longer holds
    CBusyPopup::Show();
}

void CUpdateDataDlg::Hide()
{
    ResetBlink();
    KillTimer(IDT_BUSY_LATEHIDE);
    CBusyPopup::Hide();
}

void CUpdateDataDlg::OnTimer(unsigned id)
{
    switch (id) {
    case IDT_BUSY_BLINK:
        // The update is over: stay up one more second (a timer, the UI keeps
        // running), then hide.
        if (!gUpdating && !IsTimerActive(IDT_BUSY_LATEHIDE))
            SetTimer(IDT_BUSY_LATEHIDE, kLateHideMs);
        CBusyPopup::OnTimer(id);
        break;
    case IDT_BUSY_LATEHIDE:
        KillTimer(IDT_BUSY_LATEHIDE);
        Hide();
        break;
    default:
        CBusyPopup::OnTimer(id);
        break;
    }
}

void CUpdateDataDlg::OnAutoHide()
{
    gUpdating = 0;
    Hide();
}
