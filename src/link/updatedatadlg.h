#pragma once
// The twin of the busy popup for WM_SHOW_UPDATING: "数据更新中，请稍后..."
// blinking on dark grey while the owner is disabled, hidden after its
// auto-hide time or one second after gUpdating drops to 0.
//
// As with CConnectInfoDlg, a hide never enables an owner that the lock
// query says must stay disabled.
#include "link/busypopup.h"

// The updating overlay is wanted (set by the main window, cleared by the
// overlay's auto-hide).
extern int gUpdating;

class CUpdateDataDlg : public CBusyPopup
{
    Q_OBJECT
public:
    static constexpr int IDD = 150;
    static constexpr int IDC_UPDATE_TEXT = 6527;
    static constexpr unsigned IDT_BUSY_LATEHIDE = 10; // one second after gUpdating dropped
    static constexpr int kLateHideMs = 1000;

    explicit CUpdateDataDlg(QWidget* pOwner);

    void Show() override;
    void Hide() override;
    // Arms the auto-hide for the next show with ms (0 too).
    void SetAutoHide(int ms) { ArmAutoHide(true, ms); }

    void OnTimer(unsigned id) override;

protected:
    void OnAutoHide() override;
};
