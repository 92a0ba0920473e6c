// What the main window shows of the link session, with the fake unit: the
// search's view, the status label, the busy popup over the content, a
// locked panel that waits for its password, and every way of closing the
// window taking the links down. The session's own behaviour is tested in
// tests/link.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "support/appobjects.h"
#include "controls/limitinputedit.h"
#include "controls/statictrans.h"
#include "link/codec/linkstate.h"
#include "link/connectinfodlg.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkscheduler.h"
#include "platform/prompt.h"
#include "shell/lumbradlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"
#include "shell/unlockdlg.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"

namespace {
class LifecycleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadUiTextSets(1);
        ResetShellGlobals();
        ResetPageGlobals();
        gDeviceParamImage.Clear();
        ResetLinkState();
        m_oldResponder = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            m_prompts.push_back(s.text);
            return int(CPrompt::IdOk);
        });
        m_tcp.m_unit.FillPattern();
    }
    void TearDown() override
    {
        Drop();
        CPrompt::SetResponder(m_oldResponder);
        gDeviceParamImage.Clear();
    }
    void Drop()
    {
        dlg.reset();
        m_app.reset();
        m_links.reset();
        ResetLinkState();
    }
    // The window as the application makes it, its pages created, no prompt.
    void MakeWindow(bool bUsbPresent)
    {
        Drop();
        m_links = std::make_unique<CTestLinks>(bUsbPresent);
        m_app = std::make_unique<CAppObjects>(*m_links);
        dlg = std::make_unique<CLumbraDlg>();
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT);
    }
    CLinkSession& S() { return m_links->m_session; }
    QString Status() const { return dlg->SwitchChDlg()->StatusLabel()->text(); }
    COLORREF StatusColor() const { return dlg->SwitchChDlg()->StatusLabel()->GetTextColor(); }
    bool WaitOnline(int ms = 20000)
    {
        return CLinkPump::RunUntil(
            [this] { return Status() == "OnLine" && m_links->m_cmd.GetQueueCount() == 0; }, ms);
    }
    // Connects over TCP as the search does when the unit answered.
    void ConnectNet()
    {
        if (!dlg)
            MakeWindow(false);
        const quint16 port = m_tcp.Port() ? m_tcp.Port() : m_tcp.Listen();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(m_links->ConnectNet(port));
    }
    void ConnectUsb()
    {
        MakeWindow(true);
        gDeviceAnswered = 1;
        S().OnConnected(CLinkSearch::kConnectedUsb);
    }

    std::unique_ptr<CTestLinks> m_links;
    std::unique_ptr<CAppObjects> m_app;
    CFakeUnitTcp m_tcp;
    std::vector<QString> m_prompts;
    std::unique_ptr<CLumbraDlg> dlg;

private:
    CPrompt::Responder m_oldResponder;
};
} // namespace

TEST_F(LifecycleTest, SearchShowsItsViewThenTheWindowShowsOnline)
{
    MakeWindow(false);
    gDevicePort = m_tcp.Listen();
    EXPECT_EQ(Status(), "Off Line");
    dlg->ShowConnectDialog();
    QPointer<CConnectDlg> view = dlg->ConnectDlg();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->Search(), S().Search());
    dlg->ShowConnectDialog(); // one search at a time
    EXPECT_EQ(dlg->ConnectDlg(), view);
    // The read is quick on loopback: look when it starts.
    bool bPopupAtStart = false, bContentAtStart = true;
    QObject::connect(&S(), &CLinkSession::Busy, dlg.get(), [&] {
        bPopupAtStart = dlg->ConnectInfoDlg()->isVisible();
        bContentAtStart = dlg->IsContentEnabled();
    });
    ASSERT_TRUE(WaitOnline());
    EXPECT_TRUE(bPopupAtStart) << "the busy popup covers the read";
    EXPECT_FALSE(bContentAtStart);
    EXPECT_EQ(StatusColor(), COLORREF(0x00FF00));
    EXPECT_TRUE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->ConnectInfoDlg()->isVisible());
    EXPECT_TRUE(CLinkPump::RunUntil([&] { return view.isNull(); })) << "the view goes with the search";

    // A recall holds the content under the popup until the mode is in.
    SendMessage(dlg.get(), WM_RECALL_MODE, 0, 3);
    EXPECT_TRUE(dlg->ConnectInfoDlg()->isVisible());
    EXPECT_FALSE(dlg->IsContentEnabled());
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gModeRecallPending == 0; }, 10000));
    EXPECT_FALSE(dlg->ConnectInfoDlg()->isVisible());
    EXPECT_TRUE(dlg->IsContentEnabled());

    // The unit hangs up: "Off Line" in red at once.
    m_tcp.m_unit.InjectFault(CFakeFault::Make(CFakeFault::HangUp));
    S().Scheduler().OnPollDue();
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return Status() == "Off Line"; }, 2000));
    EXPECT_EQ(StatusColor(), COLORREF(0x0000FF));
}

TEST_F(LifecycleTest, LockedPanelDisablesOnlyTheContentUntilUnlocked)
{
    m_tcp.m_unit.m_image.m_wPanelLock = 1;
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    ASSERT_FALSE(m_prompts.empty());
    EXPECT_EQ(m_prompts.back(), "The panel is locked. Please unlock it.");
    auto* unlock = qobject_cast<CUnlockDlg*>(dlg->UnlockDlg());
    ASSERT_TRUE(unlock);
    EXPECT_TRUE(unlock->isVisible());
    EXPECT_TRUE(unlock->isEnabled());
    EXPECT_TRUE(dlg->isEnabled());
    EXPECT_FALSE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->SwitchChDlg()->isEnabled());
    // A popup hiding does not undo the lock.
    SendMessage(dlg.get(), WM_RECALL_MODE, 0, 1);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gModeRecallPending == 0; }, 10000));
    EXPECT_FALSE(dlg->IsContentEnabled());

    // A second lock replaces the dialog: one at a time.
    QPointer<QDialog> first = dlg->UnlockDlg();
    S().OnDeviceOnline();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    unlock = qobject_cast<CUnlockDlg*>(dlg->UnlockDlg());
    ASSERT_TRUE(unlock);

    // A wrong password keeps the lock, the unit's password lifts it.
    unlock->PasswordEdit()->setText("4321");
    unlock->OnOkButton();
    EXPECT_FALSE(dlg->IsContentEnabled());
    unlock->PasswordEdit()->setText("1234");
    unlock->OnOkButton();
    EXPECT_TRUE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->IsPanelLocked());
    EXPECT_TRUE(dlg->SwitchChDlg()->isEnabled());
    EXPECT_FALSE(unlock->isVisible());
}

TEST_F(LifecycleTest, PanelLockEndsWithItsSession)
{
    // TCP: the lock outlives the teardown, but the next read of a unit that
    // is no longer locked gives the content back.
    m_tcp.m_unit.m_image.m_wPanelLock = 1;
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    ASSERT_TRUE(dlg->IsPanelLocked());
    S().CloseNetLink();
    EXPECT_EQ(Status(), "Off Line");
    EXPECT_FALSE(dlg->IsContentEnabled());
    m_tcp.m_unit.m_image.m_wPanelLock = 0;
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    EXPECT_FALSE(dlg->IsPanelLocked());
    EXPECT_TRUE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->UnlockDlg());

    // USB: pulling the unit ends the session and its lock; the window is usable.
    ConnectUsb();
    {
        std::lock_guard<std::mutex> lock(m_links->m_hid.m_lock);
        m_links->m_hid.m_unit.m_image.m_wPanelLock = 1;
    }
    ASSERT_TRUE(WaitOnline());
    ASSERT_TRUE(dlg->IsPanelLocked());
    m_links->m_hid.SetPresent(false);
    S().OnDeviceChange(CHidHotplugMonitor::kDeviceRemoveComplete);
    EXPECT_EQ(Status(), "Off Line");
    EXPECT_FALSE(dlg->IsPanelLocked());
    EXPECT_TRUE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->UnlockDlg());
}

TEST_F(LifecycleTest, EveryClosePathStopsTheReader)
{
    enum Path { CloseButton, WmClose, UnlockCancel, Destroy };
    for (Path path : {CloseButton, WmClose, UnlockCancel, Destroy}) {
        ConnectUsb();
        CUSBHid& usb = m_links->m_usb;
        ASSERT_TRUE(usb.HasReadThread()) << path;
        switch (path) {
        case CloseButton: dlg->OnCloseButton(); break;
        case WmClose: SendMessage(dlg.get(), WM_CLOSE, 0, 0); break;
        case UnlockCancel: {
            dlg->SetUnlockDlgFactory([](QWidget* owner) { return new QDialog(owner); });
            gDeviceParamImage.m_wPanelLock = 1;
            S().OnDeviceOnline();
            dlg->UnlockDlg()->parentWidget()->close(); // what the dialog's Cancel does
            break;
        }
        case Destroy: dlg.reset(); break;
        }
        EXPECT_FALSE(usb.HasReadThread()) << path;
        EXPECT_FALSE(usb.IsOpened()) << path;
        EXPECT_EQ(m_links->m_hid.m_nOpenHandles, 0) << path;
        EXPECT_EQ(gOnline, 0) << path;
        EXPECT_EQ(m_links->m_cmd.GetQueueCount(), 0) << path;
        EXPECT_TRUE(S().IsShutDown()) << path;
        gDeviceParamImage.Clear();
    }
}
