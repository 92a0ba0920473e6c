// The two busy popups: show, blink, hide and auto-hide, and the owner's
// enabled state, including an owner a locked panel keeps disabled.
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/statictrans.h"
#include "link/connectinfodlg.h"
#include "link/updatedatadlg.h"
#include "support/linkpump.h"

namespace {
constexpr unsigned kBlink = CConnectInfoDlg::IDT_BUSY_BLINK;
constexpr unsigned kAutoHide = CConnectInfoDlg::IDT_BUSY_AUTOHIDE;
} // namespace

TEST(BusyPopups, ConnectInfoShowsBlinksAndHides)
{
    QWidget owner;
    CConnectInfoDlg dlg(&owner);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Label()->text(), "Data update, please wait...");

    dlg.Show();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(dlg.IsTimerActive(kBlink));
    EXPECT_FALSE(dlg.IsTimerActive(kAutoHide)) << "no auto-hide was set";

    dlg.OnTimer(kBlink);
    EXPECT_EQ(dlg.Label()->GetTextColor(), 0x969696u) << "the first blink is grey";
    EXPECT_EQ(dlg.Label()->GetBkColor(), 0x646464u);
    dlg.OnTimer(kBlink);
    EXPECT_EQ(dlg.Label()->GetTextColor(), 0xFFFFFFu) << "the second white";

    dlg.Hide();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(dlg.IsTimerActive(kBlink));

    dlg.Show();
    EXPECT_EQ(dlg.GetBlinkCount(), 0) << "a show restarts the blink";
}

TEST(BusyPopups, ConnectInfoAutoHide)
{
    QWidget owner;
    CConnectInfoDlg dlg(&owner);
    for (int ms : {0, -5}) {
        dlg.SetAutoHide(ms);
        dlg.Show();
        EXPECT_FALSE(dlg.IsTimerActive(kAutoHide)) << ms;
        dlg.Hide();
    }

    // Hidden early by its caller: the auto-hide still fires later and hides
    // (and enables the owner) once more.
    dlg.SetAutoHide(3000);
    dlg.Show();
    EXPECT_TRUE(dlg.IsTimerActive(kAutoHide));
    dlg.Hide();
    owner.setEnabled(false);
    dlg.OnTimer(kAutoHide);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(dlg.IsTimerActive(kAutoHide));
    EXPECT_FALSE(dlg.IsAutoHide()) << "auto-hide acts once";

    // On the real timers: blinks, then hides by itself.
    dlg.SetAutoHide(450);
    dlg.Show();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return !dlg.isVisible(); }, 3000));
    EXPECT_GE(dlg.GetBlinkCount(), 2);
    EXPECT_TRUE(owner.isEnabled());
}

TEST(BusyPopups, HidingNeverUnlocksALockedOwner)
{
    QWidget owner;
    bool locked = false;
    CConnectInfoDlg info(&owner);
    CUpdateDataDlg update(&owner);
    info.SetLockQuery([&] { return locked; });
    update.SetLockQuery([&] { return locked; });

    info.SetAutoHide(3000);
    info.Show();
    update.SetAutoHide(3000);
    update.Show();
    locked = true; // the panel lock disables the window while the popups are up
    owner.setEnabled(false);
    info.Hide();
    update.Hide();
    info.OnTimer(kAutoHide);
    update.OnTimer(CUpdateDataDlg::IDT_BUSY_AUTOHIDE);
    EXPECT_FALSE(owner.isEnabled());

    locked = false; // unlocked
    info.Show();
    info.Hide();
    EXPECT_TRUE(owner.isEnabled());
}

TEST(BusyPopups, UpdateDataHidesASecondAfterTheUpdateEnds)
{
    QWidget owner;
    CUpdateDataDlg dlg(&owner);
    EXPECT_EQ(dlg.Label()->text(), QStringLiteral("数据更新中，请稍后..."));
    EXPECT_EQ(dlg.Label()->GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(dlg.Label()->GetBkColor(), 0x646464u);

    gUpdating = 1;
    dlg.SetAutoHide(0);
    dlg.Show();
    EXPECT_TRUE(dlg.IsTimerActive(CUpdateDataDlg::IDT_BUSY_AUTOHIDE)) << "0 ms still arms it";
    dlg.KillTimer(CUpdateDataDlg::IDT_BUSY_AUTOHIDE); // the test drives the timers
    dlg.OnTimer(CUpdateDataDlg::IDT_BUSY_BLINK);
    EXPECT_FALSE(dlg.IsTimerActive(CUpdateDataDlg::IDT_BUSY_LATEHIDE));

    // The update is over: the popup stays up, still blinking, then hides.
    gUpdating = 0;
    dlg.OnTimer(CUpdateDataDlg::IDT_BUSY_BLINK);
    dlg.OnTimer(CUpdateDataDlg::IDT_BUSY_BLINK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetBlinkCount(), 3);
    EXPECT_TRUE(dlg.IsTimerActive(CUpdateDataDlg::IDT_BUSY_LATEHIDE));
    dlg.OnTimer(CUpdateDataDlg::IDT_BUSY_LATEHIDE);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(dlg.GetBlinkCount(), 0);

    // Its auto-hide also ends the update.
    gUpdating = 1;
    dlg.SetAutoHide(2000);
    dlg.Show();
    dlg.OnTimer(CUpdateDataDlg::IDT_BUSY_AUTOHIDE);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(gUpdating, 0);
}
