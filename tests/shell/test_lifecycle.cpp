// The main window with a unit: the search finds the fake unit (TCP on
// loopback, a pseudo-terminal as the serial port, the USB seam), the full
// read fills the model, edits and polls go out, faults end the connection,
// recalls and uploads run their batches, a locked panel asks for the
// password, and every way of closing stops the USB reader.
#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "controls/statictrans.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/connectinfodlg.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkbatches.h"
#include "link/usbhid.h"
#include "model/audiodata.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"
#include "shell/unlockdlg.h"
#include "controls/limitinputedit.h"
#include "support/fakehiddevice.h"
#include "support/fakeunitpty.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"
#include "support/linkrequests.h"

namespace {
std::vector<Bytes> ToBytes(const std::vector<CFrame>& frames)
{
    std::vector<Bytes> out;
    for (const CFrame& f : frames)
        out.push_back(f.GetBytes());
    return out;
}

bool IsHandshake(const Bytes& b)
{
    return b.size() == 9 && b[3] == 0xB7 && b[4] == 0x1E && b[5] == 0x30 && b[6] == 0x11;
}

bool IsPoll(const Bytes& b)
{
    return b.size() == 9 && b[3] == 0xB0 && b[4] == 0x1E && b[5] == 0x10 && b[6] == 0x30;
}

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
        m_model = std::make_unique<CAudioData>();
        m_cmd = std::make_unique<CCommand>();
        m_sock = std::make_unique<CClientSocket>();
        m_sock->SetCommand(m_cmd.get());
        m_hid = std::make_unique<CFakeHidDevice>();
        m_hid->m_unit.FillPattern();
        m_tcp.m_unit.FillPattern();
        m_pty.m_unit.FillPattern();
    }
    void TearDown() override
    {
        dlg.reset();
        m_usb.reset();
        theApp.m_pAudioData = nullptr;
        theApp.m_pCommand = nullptr;
        theApp.m_pClientSocket = nullptr;
        theApp.m_pUsbHid = nullptr;
        CPrompt::SetResponder(m_oldResponder);
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    // The window as the application makes it, its pages created, no prompt.
    void MakeWindow(bool bUsbPresent)
    {
        m_hid->SetPresent(bUsbPresent);
        m_usb = std::make_unique<CUSBHid>(m_hid.get());
        m_usb->SetCommand(m_cmd.get());
        theApp.m_pAudioData = m_model.get();
        theApp.m_pCommand = m_cmd.get();
        theApp.m_pClientSocket = m_sock.get();
        theApp.m_pUsbHid = m_usb.get();
        dlg = std::make_unique<CLumbraDlg>();
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT);
        dlg->SetPortEnumerator([this](QList<SerialPortInfo>& ports, bool) {
            ports.clear();
            for (const QString& p : m_ports) {
                SerialPortInfo info;
                info.strFriendlyName = p;
                info.strPortName = p;
                info.strDevPath = p;
                ports.push_back(info);
            }
        });
    }
    QString Status() const { return dlg->SwitchChDlg()->StatusLabel()->text(); }
    COLORREF StatusColor() const { return dlg->SwitchChDlg()->StatusLabel()->GetTextColor(); }
    bool WaitOnline(int ms = 20000)
    {
        return CLinkPump::RunUntil([this] { return Status() == "OnLine" && m_cmd->GetQueueCount() == 0; }, ms);
    }
    // Connects over TCP as the search does when the unit answered.
    void ConnectNet()
    {
        MakeWindow(false);
        const quint16 port = m_tcp.Listen();
        ASSERT_NE(port, 0);
        gDevicePort = port;
        m_sock->Connect(QString::fromStdString(gDeviceIP), port);
        ASSERT_TRUE(CLinkPump::RunUntil([this] { return m_sock->IsConnected(); }));
        gDeviceAnswered = 1;
        dlg->OnConnected(1001);
    }
    void ConnectUsb()
    {
        MakeWindow(true);
        gDeviceAnswered = 1;
        dlg->OnConnected(1000);
    }
    // Ticks the running link by hand (its timer stopped) until pred holds.
    bool TickUntil(unsigned timer, const std::function<bool()>& pred, int maxTicks = 2000)
    {
        dlg->KillTimer(timer);
        for (int i = 0; i < maxTicks; ++i) {
            if (pred())
                return true;
            TickWait(timer);
        }
        return pred();
    }
    // One tick, then the loopback round trip of what it sent (a few ms at most).
    void TickWait(unsigned timer)
    {
        dlg->OnTimer(timer);
        QElapsedTimer t;
        t.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        while (t.elapsed() < 3 && m_cmd->GetQueueCount() && !m_cmd->GetHead()->IsSendPending());
    }
    std::vector<Bytes> RequestsSince(const CFakeUnit& unit, std::size_t from)
    {
        std::vector<Bytes> out;
        for (std::size_t i = from; i < unit.m_requests.size(); ++i)
            if (!IsPoll(unit.m_requests[i]))
                out.push_back(unit.m_requests[i]);
        return out;
    }
    // The unit's requests of a finished full read (handshakes and polls left out).
    std::vector<Bytes> ReadRequests(const CFakeUnit& unit)
    {
        std::vector<Bytes> out;
        for (const Bytes& b : unit.m_requests)
            if (!IsHandshake(b) && !IsPoll(b))
                out.push_back(b);
        return out;
    }
    void ExpectModelFromUnit(const CFakeUnit& unit)
    {
        for (int m = 0; m < image::kModuleCount; ++m) {
            const int first = m == 1 ? 10 : 0;
            const int last = m == 1 ? 84 : image::kWordCount[m] - 1;
            for (int w = first; w <= last; ++w) {
                // Loading the bands clamps the pattern's out-of-range
                // frequency words to the top of the axis in the image.
                const int got = gDeviceParamImage.GetWord(m, w);
                const int sent = unit.m_image.GetWord(m, w);
                ASSERT_TRUE(got == sent || (got == 360 && sent > 360)) << m << ":" << w << " " << got << " " << sent;
            }
        }
        EXPECT_EQ(std::memcmp(gModeNames, unit.m_image.m_byModeNames, sizeof gModeNames), 0);
        // The model objects took the unit's distinct values.
        EXPECT_EQ(m_model->m_dataVolSetting.GetMusicVolume(), std::int16_t(unit.m_image.GetWord(25, 1)));
        EXPECT_EQ(m_model->m_dataSystem.GetCurMode(), std::int16_t(unit.m_image.m_wCurMode));
    }

    std::unique_ptr<CAudioData> m_model;
    std::unique_ptr<CCommand> m_cmd;
    std::unique_ptr<CClientSocket> m_sock;
    std::unique_ptr<CFakeHidDevice> m_hid;
    std::unique_ptr<CUSBHid> m_usb;
    CFakeUnitTcp m_tcp;
    CFakeUnitPty m_pty;
    QStringList m_ports;
    std::vector<QString> m_prompts;
    std::unique_ptr<CLumbraDlg> dlg;

private:
    CPrompt::Responder m_oldResponder;
};
} // namespace

TEST_F(LifecycleTest, SearchFindsTheUnitOverTcpAndReadsItAll)
{
    MakeWindow(false);
    const quint16 port = m_tcp.Listen();
    ASSERT_NE(port, 0);
    gDevicePort = port;
    EXPECT_EQ(Status(), "Off Line");
    dlg->ShowConnectDialog();
    ASSERT_TRUE(dlg->ConnectDlg());
    dlg->ShowConnectDialog(); // one search at a time
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(StatusColor(), COLORREF(0x00FF00));
    EXPECT_EQ(gSessionLinkKind, kLinkNet);
    EXPECT_EQ(ReadRequests(m_tcp.m_unit), ToBytes(FullReadFrames(false)));
    ExpectModelFromUnit(m_tcp.m_unit);
    EXPECT_TRUE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->ConnectInfoDlg()->isVisible());
    EXPECT_TRUE(CLinkPump::RunUntil([this] { return !dlg->ConnectDlg(); }));
}

TEST_F(LifecycleTest, SearchFindsTheUnitOnASerialPort)
{
    ASSERT_TRUE(m_pty.IsOpen());
    m_ports = {m_pty.SlavePath()};
    MakeWindow(false);
    gDevicePort = 1; // nothing listens there
    dlg->ShowConnectDialog();
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(gSessionLinkKind, kLinkCom);
    EXPECT_EQ(ReadRequests(m_pty.m_unit), ToBytes(FullReadFrames(false)));
    ExpectModelFromUnit(m_pty.m_unit);

    // The unit hangs up: resends, then the link is given up.
    m_pty.HangUp();
    m_model->m_dataVolSetting.SetMusicVolume(12);
    ASSERT_TRUE(TickUntil(IDT_LINK_COM, [this] { return Status() == "Off Line"; }, 1000));
    EXPECT_EQ(StatusColor(), COLORREF(0x0000FF));
    EXPECT_FALSE(m_cmd->IsSerialOpen());
    EXPECT_EQ(m_cmd->GetQueueCount(), 0);
}

TEST_F(LifecycleTest, SearchFindsTheUnitOverUsb)
{
    MakeWindow(true);
    EXPECT_EQ(gLinkKind, kLinkUsb);
    EXPECT_TRUE(m_usb->HasReadThread());
    dlg->ShowConnectDialog();
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(gSessionLinkKind, kLinkUsb);
    std::lock_guard<std::mutex> lock(m_hid->m_lock);
    EXPECT_EQ(ReadRequests(m_hid->m_unit), ToBytes(FullReadFrames(true)));
    ExpectModelFromUnit(m_hid->m_unit);
}

TEST_F(LifecycleTest, EditsPollsAndFaultsOverTcp)
{
    // A split reply and garbage during the read do not spoil it.
    m_tcp.m_unit.InjectFaultAt(3, CFakeFault::MakeSplit({2, 5}));
    m_tcp.m_unit.InjectFaultAt(6, CFakeFault::MakeGarbage({0x11, 0x22, 0x33}));
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    ExpectModelFromUnit(m_tcp.m_unit);

    // An edit goes out as its 9-byte frame on the next idle tick.
    const std::size_t mark = m_tcp.m_unit.m_requests.size();
    m_model->m_dataVolSetting.SetMusicVolume(33);
    const Bytes edit = CFrameBuilder().BuildFrame9(0xB7, 25, 1, 33).GetBytes();
    ASSERT_TRUE(TickUntil(IDT_LINK_NET, [&] { return RequestsSince(m_tcp.m_unit, mark).size() == 1; }, 5));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark)[0], edit);
    EXPECT_EQ(m_tcp.m_unit.m_image.GetWord(25, 1), 33);

    // Idle: one poll every 55 ticks.
    ASSERT_TRUE(TickUntil(IDT_LINK_NET, [this] { return m_cmd->GetQueueCount() == 0; }, 10));
    dlg->m_nNetTick = 0;
    const int polls = m_tcp.m_unit.m_nPolls;
    for (int i = 0; i < 3 * 55 + 1; ++i)
        TickWait(IDT_LINK_NET);
    EXPECT_EQ(m_tcp.m_unit.m_nPolls - polls, 3);

    // A dropped reply: the edit is sent again after 61 waiting ticks.
    m_tcp.m_unit.InjectFault(CFakeFault::Make(CFakeFault::Drop));
    const std::size_t mark2 = m_tcp.m_unit.m_requests.size();
    m_model->m_dataVolSetting.SetMusicVolume(34);
    int ticks = 0;
    ASSERT_TRUE(TickUntil(IDT_LINK_NET, [&] { ++ticks; return RequestsSince(m_tcp.m_unit, mark2).size() == 2; }, 200));
    EXPECT_EQ(ticks - 1, 1 + 1 + 62); // fed, sent, resent 62 ticks later
    EXPECT_EQ(Status(), "OnLine");

    // No reply at all: five resends, then "Off Line".
    for (int i = 0; i < 6; ++i)
        m_tcp.m_unit.InjectFaultAt(m_tcp.m_unit.m_nReplies + 1 + i, CFakeFault::Make(CFakeFault::Drop));
    ASSERT_TRUE(TickUntil(IDT_LINK_NET, [this] { return m_cmd->GetQueueCount() == 0; }, 200));
    m_model->m_dataVolSetting.SetMusicVolume(35);
    ASSERT_TRUE(TickUntil(IDT_LINK_NET, [this] { return Status() == "Off Line"; }, 500));
    EXPECT_EQ(gOnline, 0);
    EXPECT_FALSE(m_sock->IsConnected());
    EXPECT_FALSE(dlg->IsTimerActive(IDT_LINK_NET));

    // The unit comes back: a new connection reads it again.
    m_sock->Connect(QString::fromStdString(gDeviceIP), gDevicePort);
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return m_sock->IsConnected(); }));
    gDeviceAnswered = 1;
    dlg->OnConnected(1001);
    ASSERT_TRUE(WaitOnline());
}

TEST_F(LifecycleTest, RecallsAndUploadsOverTcp)
{
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    CFrameBuilder fb;

    std::size_t mark = m_tcp.m_unit.m_requests.size();
    SendMessage(dlg.get(), WM_RECALL_MODE, 0, 3);
    EXPECT_EQ(gModeRecallPending, 1);
    EXPECT_TRUE(dlg->ConnectInfoDlg()->isVisible());
    EXPECT_FALSE(dlg->IsContentEnabled());
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gModeRecallPending == 0; }, 10000));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark), ToBytes(CLinkBatches::ModeRecall(fb, kLinkNet, 3)));
    EXPECT_EQ(gDeviceParamImage.GetWord(7, 3), m_tcp.m_unit.m_modes[2][image::kFirstWord[7] + 3]);
    EXPECT_EQ(m_model->m_dataVolSetting.GetMusicVolume(), std::int16_t(m_tcp.m_unit.m_modes[2][image::kFirstWord[25] + 1]));
    EXPECT_FALSE(dlg->ConnectInfoDlg()->isVisible());

    mark = m_tcp.m_unit.m_requests.size();
    SendMessage(dlg.get(), WM_RECALL_HIDE_MODE, 0, 1);
    EXPECT_EQ(gDeviceParamImage.m_wHideCurMode, 0);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gHideModeRecallPending == 0; }, 10000));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark), ToBytes(CLinkBatches::HideModeRecall(fb, kLinkNet, 1)));

    // Upload of a mode file: the model's values reach the unit.
    m_model->m_dataVolSetting.SetMicVolume(21);
    mark = m_tcp.m_unit.m_requests.size();
    SendMessage(dlg.get(), WM_UPLOAD_ALL, 0, 0);
    EXPECT_EQ(gUploadPending, 1);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gUploadPending == 0; }, 10000));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark).size(), 27u);
    EXPECT_EQ(m_tcp.m_unit.m_image.GetWord(25, 1), gDeviceParamImage.GetWord(25, 1));

    mark = m_tcp.m_unit.m_requests.size();
    SendMessage(dlg.get(), WM_UPLOAD_HIDE_DATA, 0, 0);
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return m_cmd->GetQueueCount() == 0; }, 10000));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark), ToBytes(CLinkBatches::HideUpload(fb, kLinkNet)));

    // The connection prompt while online asks the unit to disconnect; it
    // acknowledges and the link ends.
    dlg->ShowConnectDialog();
    EXPECT_EQ(gDisconnectPending, 1);
    EXPECT_FALSE(dlg->ConnectDlg());
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return Status() == "Off Line"; }, 5000));
    EXPECT_EQ(m_tcp.m_unit.m_nDisconnects, 1);
    // Offline, a recall queues nothing and claims no connection.
    SendMessage(dlg.get(), WM_RECALL_MODE, 0, 2);
    EXPECT_EQ(gOnline, 0);
    EXPECT_EQ(m_cmd->GetQueueCount(), 0);
}

TEST_F(LifecycleTest, UsbUploadSendsChunksAndUnplugEndsOnlyTheUsbSession)
{
    ConnectUsb();
    ASSERT_TRUE(WaitOnline());
    std::size_t mark;
    {
        std::lock_guard<std::mutex> lock(m_hid->m_lock);
        mark = m_hid->m_unit.m_requests.size();
    }
    SendMessage(dlg.get(), WM_UPLOAD_ALL, 0, 0);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gUploadPending == 0; }, 15000));
    {
        std::lock_guard<std::mutex> lock(m_hid->m_lock);
        EXPECT_EQ(RequestsSince(m_hid->m_unit, mark), ToBytes(CLinkBatches::Upload(*m_model, kLinkUsb)));
    }

    // Unplugged: the USB session ends, the window is usable, the search
    // will start with the serial ports.
    m_hid->SetPresent(false);
    dlg->OnDeviceChange(CHidHotplugMonitor::kDeviceRemoveComplete);
    EXPECT_EQ(Status(), "Off Line");
    EXPECT_EQ(gLinkKind, kLinkCom);
    EXPECT_FALSE(m_usb->IsOpened());
    EXPECT_TRUE(dlg->IsContentEnabled());
    // Plugged back: open and reading, but no connection starts by itself.
    m_hid->SetPresent(true);
    dlg->OnDeviceChange(CHidHotplugMonitor::kDeviceArrival);
    EXPECT_EQ(gLinkKind, kLinkUsb);
    EXPECT_TRUE(m_usb->IsOpened());
    EXPECT_TRUE(m_usb->HasReadThread());
    EXPECT_EQ(gOnline, 0);
}

TEST_F(LifecycleTest, UnitRemovalLeavesATcpSessionAlone)
{
    m_hid->SetPresent(true);
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    dlg->OnDeviceChange(CHidHotplugMonitor::kDeviceRemoveComplete);
    EXPECT_EQ(gOnline, 1);
    EXPECT_EQ(Status(), "OnLine");
    EXPECT_TRUE(dlg->IsTimerActive(IDT_LINK_NET));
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
    dlg->OnDeviceOnline(0, 0);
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
    dlg->CloseNetLink();
    EXPECT_FALSE(dlg->IsContentEnabled());
    m_tcp.m_unit.m_image.m_wPanelLock = 0;
    m_sock->Connect(QString::fromStdString(gDeviceIP), gDevicePort);
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return m_sock->IsConnected(); }));
    gDeviceAnswered = 1;
    dlg->OnConnected(1001);
    ASSERT_TRUE(WaitOnline());
    EXPECT_FALSE(dlg->IsPanelLocked());
    EXPECT_TRUE(dlg->IsContentEnabled());
    EXPECT_FALSE(dlg->UnlockDlg());

    // USB: pulling the unit ends the session and its lock; the window is usable.
    dlg.reset();
    ResetLinkState();
    m_hid->m_unit.m_image.m_wPanelLock = 1;
    ConnectUsb();
    ASSERT_TRUE(WaitOnline());
    ASSERT_TRUE(dlg->IsPanelLocked());
    m_hid->SetPresent(false);
    dlg->OnDeviceChange(CHidHotplugMonitor::kDeviceRemoveComplete);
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
        ASSERT_TRUE(m_usb->HasReadThread()) << path;
        switch (path) {
        case CloseButton: dlg->OnCloseButton(); break;
        case WmClose: SendMessage(dlg.get(), WM_CLOSE, 0, 0); break;
        case UnlockCancel: {
            dlg->SetUnlockDlgFactory([](QWidget* owner) { return new QDialog(owner); });
            gDeviceParamImage.m_wPanelLock = 1;
            dlg->OnDeviceOnline(0, 0);
            dlg->UnlockDlg()->parentWidget()->close(); // what the dialog's Cancel does
            break;
        }
        case Destroy: dlg.reset(); break;
        }
        EXPECT_FALSE(m_usb->HasReadThread()) << path;
        EXPECT_FALSE(m_usb->IsOpened()) << path;
        EXPECT_EQ(m_hid->m_nOpenHandles, 0) << path;
        EXPECT_EQ(gOnline, 0) << path;
        EXPECT_EQ(m_cmd->GetQueueCount(), 0) << path;
        dlg.reset();
        m_usb.reset();
        ResetLinkState();
        gDeviceParamImage.Clear();
    }
}
