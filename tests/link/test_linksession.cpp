// The link session with the fake unit: the search finds it (TCP on loopback,
// a pseudo-terminal as the serial port, the USB seam), the full read fills
// the model, edits and polls go out without waiting for a clock, faults end
// the connection (or do not), recalls and uploads run their batches, a lost
// line or an unplugged unit ends the session at once, and a locked panel is
// announced.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "link/codec/linkstate.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkbatches.h"
#include "link/linkscheduler.h"
#include "support/fakeunitpty.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"
#include "support/linkrequests.h"
#include "support/testlinks.h"
#include "sessiontest.h"


TEST_F(SessionTest, SearchFindsTheUnitOverTcpAndReadsItAll)
{
    Make(false);
    gDevicePort = m_tcp.Listen();
    ASSERT_NE(gDevicePort, 0);
    S().ShowConnectDialog();
    QPointer<CLinkSearch> search = S().Search();
    ASSERT_TRUE(search);
    S().ShowConnectDialog(); // one search at a time
    EXPECT_EQ(S().Search(), search);
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(m_busy, std::vector<int>{0}) << "the popup stays until the read is in";
    EXPECT_EQ(gSessionLinkKind, kLinkNet);
    EXPECT_EQ(ReadRequests(m_tcp.m_unit), ToBytes(FullReadFrames(false)));
    ExpectModelFromUnit(m_tcp.m_unit);
    EXPECT_TRUE(CLinkPump::RunUntil([&] { return search.isNull(); })) << "the search is over";
}

TEST_F(SessionTest, SerialLineLostMidReadEndsTheSessionOnceWithNoFurtherWrites)
{
    ASSERT_TRUE(m_pty.IsOpen());
    // Reply 0 answers the search's handshake; the unit goes away at reply 10.
    m_pty.m_unit.InjectFaultAt(10, CFakeFault::Make(CFakeFault::HangUp));
    Make(false);
    m_links->m_ports = {m_pty.SlavePath()};
    gDevicePort = 1; // nothing listens there
    S().ShowConnectDialog();
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return !m_offline.empty(); }, 10000));
    EXPECT_EQ(gSessionLinkKind, kLinkCom);
    EXPECT_EQ(m_nOnline, 0);
    const int written = Sched().Transmissions();
    EXPECT_EQ(written, 10) << "the request the unit hung up on was the last";
    // Longer than a reply deadline: nothing more goes out, nothing ends twice.
    m_links->m_model.m_dataVolSetting.SetMusicVolume(12);
    CLinkPump::RunUntil([] { return false; }, CLinkScheduler::kReplyTimeoutMs + 100);
    EXPECT_EQ(Sched().Transmissions(), written);
    EXPECT_EQ(m_offline, std::vector<int>{kLinkCom});
    EXPECT_EQ(m_nLinkLost, 1);
    EXPECT_FALSE(m_links->m_serial.IsOpen());
    EXPECT_FALSE(Sched().IsRunning());
    EXPECT_EQ(Cmd().GetQueueCount(), 0);
    EXPECT_EQ(gOnline, 0);
}

TEST_F(SessionTest, SearchFindsTheUnitOnASerialPort)
{
    ASSERT_TRUE(m_pty.IsOpen());
    Make(false);
    m_links->m_ports = {m_pty.SlavePath()};
    gDevicePort = 1;
    S().ShowConnectDialog();
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(gSessionLinkKind, kLinkCom);
    EXPECT_EQ(S().PortNames(), QStringList{m_pty.SlavePath()});
    EXPECT_EQ(ReadRequests(m_pty.m_unit), ToBytes(FullReadFrames(false)));
    ExpectModelFromUnit(m_pty.m_unit);

    // The unit hangs up: the line is lost at once, not after the resends.
    m_pty.HangUp();
    m_links->m_model.m_dataVolSetting.SetMusicVolume(12);
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return !m_offline.empty(); }, 2000));
    EXPECT_EQ(m_offline, std::vector<int>{kLinkCom});
    EXPECT_FALSE(m_links->m_serial.IsOpen());
    EXPECT_EQ(Cmd().GetQueueCount(), 0);
}

TEST_F(SessionTest, SearchFindsTheUnitOverUsb)
{
    Make(true);
    EXPECT_EQ(gLinkKind, kLinkUsb);
    EXPECT_TRUE(m_links->m_usb.HasReadThread());
    S().ShowConnectDialog();
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(gSessionLinkKind, kLinkUsb);
    std::lock_guard<std::mutex> lock(m_links->m_hid.m_lock);
    EXPECT_EQ(ReadRequests(m_links->m_hid.m_unit), ToBytes(FullReadFrames(true)));
    ExpectModelFromUnit(m_links->m_hid.m_unit);
}

TEST_F(SessionTest, EditsPollsAndFaultsOverTcp)
{
    // A split reply and noise in front of replies during the read: each is
    // taken in as it completes, none costs a resend.
    m_tcp.m_unit.InjectFaultAt(3, CFakeFault::MakeSplit({2, 5}));
    m_tcp.m_unit.InjectFaultAt(6, CFakeFault::MakeGarbage({0x11, 0x22, 0x33}));
    m_tcp.m_unit.InjectFaultAt(40, CFakeFault::MakeGarbage({0xEE, 0xF5, 0x00}));
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    ExpectModelFromUnit(m_tcp.m_unit);
    EXPECT_EQ(Sched().Transmissions(), 67) << "garbage before a reply costs no resend";

    // An edit goes out on its own, with nothing in flight.
    const std::size_t mark = m_tcp.m_unit.m_requests.size();
    m_links->m_model.m_dataVolSetting.SetMusicVolume(33);
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return RequestsSince(m_tcp.m_unit, mark).size() == 1; }));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark)[0], CFrameBuilder().BuildFrame9(0xB7, 25, 1, 33).GetBytes());
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_tcp.m_unit.m_image.GetWord(25, 1) == 33; }));

    // Idle, only the poll: one each time its interval has passed.
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return Cmd().GetQueueCount() == 0; }));
    EXPECT_GT(Sched().PollDeadlineMs(), 0);
    const int polls = m_tcp.m_unit.m_nPolls;
    for (int i = 1; i <= 3; ++i) {
        Sched().OnPollDue();
        ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_tcp.m_unit.m_nPolls == polls + i; }));
        ASSERT_TRUE(CLinkPump::RunUntil([this] { return Cmd().GetQueueCount() == 0; }));
    }

    // A dropped reply: the edit is written again when its deadline passes.
    m_tcp.m_unit.InjectFault(CFakeFault::Make(CFakeFault::Drop));
    const std::size_t mark2 = m_tcp.m_unit.m_requests.size();
    m_links->m_model.m_dataVolSetting.SetMusicVolume(34);
    TimeOutHead();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return RequestsSince(m_tcp.m_unit, mark2).size() == 2; }));
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return Cmd().GetQueueCount() == 0; }));
    EXPECT_TRUE(m_offline.empty());

    // No reply at all: five resends, then the link is given up. (The first
    // request out is the status read that settles what the resent edit
    // still owed; the edit waits behind it.)
    for (int i = 0; i < 6; ++i)
        m_tcp.m_unit.InjectFaultAt(m_tcp.m_unit.m_nReplies + i, CFakeFault::Make(CFakeFault::Drop));
    const std::size_t mark3 = m_tcp.m_unit.m_requests.size();
    m_links->m_model.m_dataVolSetting.SetMusicVolume(35);
    for (std::size_t i = 1; i <= 6; ++i) {
        ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_tcp.m_unit.m_requests.size() - mark3 == i; }));
        TimeOutHead();
    }
    EXPECT_EQ(m_offline, std::vector<int>{kLinkNet});
    EXPECT_EQ(m_nLinkLost, 0) << "given up, not lost";
    EXPECT_EQ(gOnline, 0);
    EXPECT_FALSE(m_links->m_sock.IsConnected());
    EXPECT_FALSE(Sched().IsRunning());

    // The unit comes back: a new connection reads it again.
    m_links->m_sock.Connect(QString::fromStdString(gDeviceIP), gDevicePort);
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return m_links->m_sock.IsConnected(); }));
    gDeviceAnswered = 1;
    S().OnConnected(CLinkSearch::kConnectedNet);
    ASSERT_TRUE(WaitOnline());

    // It hangs up: the session ends at once.
    m_tcp.m_unit.InjectFault(CFakeFault::Make(CFakeFault::HangUp));
    Sched().OnPollDue();
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return m_offline.size() == 2; }, 2000));
    EXPECT_EQ(m_nLinkLost, 1);
    EXPECT_FALSE(Sched().IsRunning());
}

TEST_F(SessionTest, RecallsAndUploadsOverTcp)
{
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    CFrameBuilder fb;
    CAudioData& model = m_links->m_model;

    std::size_t mark = m_tcp.m_unit.m_requests.size();
    SendMessage(&S(), WM_RECALL_MODE, 0, 3);
    EXPECT_EQ(gModeRecallPending, 1);
    EXPECT_EQ(m_busy.back(), CLinkSession::kRecallAutoHideMs);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gModeRecallPending == 0; }, 10000));
    EXPECT_EQ(m_nModeLoaded, 1);
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark), ToBytes(CLinkBatches::ModeRecall(fb, kLinkNet, 3)));
    EXPECT_EQ(gDeviceParamImage.GetWord(7, 3), m_tcp.m_unit.m_modes[2][image::kFirstWord[7] + 3]);
    EXPECT_EQ(model.m_dataVolSetting.GetMusicVolume(), std::int16_t(m_tcp.m_unit.m_modes[2][image::kFirstWord[25] + 1]));

    mark = m_tcp.m_unit.m_requests.size();
    SendMessage(&S(), WM_RECALL_HIDE_MODE, 0, 1);
    EXPECT_EQ(gDeviceParamImage.m_wHideCurMode, 0);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gHideModeRecallPending == 0; }, 10000));
    EXPECT_EQ(m_nHideModeLoaded, 1);
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark), ToBytes(CLinkBatches::HideModeRecall(fb, kLinkNet, 1)));

    // Upload of a mode file: the model's values reach the unit.
    model.m_dataVolSetting.SetMicVolume(21);
    mark = m_tcp.m_unit.m_requests.size();
    SendMessage(&S(), WM_UPLOAD_ALL, 0, 0);
    EXPECT_EQ(gUploadPending, 1);
    EXPECT_EQ(m_busy.back(), CLinkSession::kUploadAutoHideMs);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gUploadPending == 0; }, 10000));
    EXPECT_EQ(m_nUploadDone, 1);
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark).size(), 27u);
    EXPECT_EQ(m_tcp.m_unit.m_image.GetWord(25, 1), gDeviceParamImage.GetWord(25, 1));

    mark = m_tcp.m_unit.m_requests.size();
    SendMessage(&S(), WM_UPLOAD_HIDE_DATA, 0, 0);
    EXPECT_EQ(m_busy.back(), CLinkSession::kHideUploadAutoHideMs);
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return Cmd().GetQueueCount() == 0; }, 10000));
    EXPECT_EQ(RequestsSince(m_tcp.m_unit, mark), ToBytes(CLinkBatches::HideUpload(fb, kLinkNet)));

    // The connection prompt while online asks the unit to disconnect; it
    // acknowledges and the link ends.
    S().ShowConnectDialog();
    EXPECT_EQ(gDisconnectPending, 1);
    EXPECT_FALSE(S().Search());
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return !m_offline.empty(); }, 5000));
    EXPECT_EQ(m_tcp.m_unit.m_nDisconnects, 1);
    EXPECT_EQ(m_nLinkLost, 1);
    // Offline, a recall queues nothing and claims no connection.
    SendMessage(&S(), WM_RECALL_MODE, 0, 2);
    EXPECT_EQ(gOnline, 0);
    EXPECT_EQ(Cmd().GetQueueCount(), 0);
}

TEST_F(SessionTest, UsbUploadSendsChunksAndUnplugEndsOnlyTheUsbSession)
{
    ConnectUsb();
    ASSERT_TRUE(WaitOnline());
    CFakeHidDevice& hid = m_links->m_hid;
    std::size_t mark;
    {
        std::lock_guard<std::mutex> lock(hid.m_lock);
        mark = hid.m_unit.m_requests.size();
    }
    SendMessage(&S(), WM_UPLOAD_ALL, 0, 0);
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gUploadPending == 0; }, 15000));
    {
        std::lock_guard<std::mutex> lock(hid.m_lock);
        EXPECT_EQ(RequestsSince(hid.m_unit, mark), ToBytes(CLinkBatches::Upload(m_links->m_model, kLinkUsb)));
    }

    // Unplugged: the USB session ends, the search will start with the serial ports.
    hid.SetPresent(false);
    S().OnDeviceChange(CHidHotplugMonitor::kDeviceRemoveComplete);
    EXPECT_EQ(m_offline, std::vector<int>{kLinkUsb});
    EXPECT_EQ(gLinkKind, kLinkCom);
    EXPECT_FALSE(m_links->m_usb.IsOpened());
    // Plugged back: open and reading, but no connection starts by itself.
    hid.SetPresent(true);
    S().OnDeviceChange(CHidHotplugMonitor::kDeviceArrival);
    EXPECT_EQ(gLinkKind, kLinkUsb);
    EXPECT_TRUE(m_links->m_usb.IsOpened());
    EXPECT_TRUE(m_links->m_usb.HasReadThread());
    EXPECT_EQ(gOnline, 0);
}

TEST_F(SessionTest, UnitRemovalLeavesATcpSessionAlone)
{
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    m_links->m_hid.SetPresent(true);
    S().OnDeviceChange(CHidHotplugMonitor::kDeviceArrival);
    S().OnDeviceChange(CHidHotplugMonitor::kDeviceRemoveComplete);
    EXPECT_EQ(gOnline, 1);
    EXPECT_TRUE(m_offline.empty());
    EXPECT_TRUE(Sched().IsRunning());
}

TEST_F(SessionTest, LockedPanelIsAnnouncedWithTheMessageOnlyOffUsb)
{
    m_tcp.m_unit.m_image.m_wPanelLock = 1;
    ConnectNet();
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(m_locked, std::vector<bool>{true});

    m_locked.clear();
    ConnectUsb();
    // The read has barely begun; the lock value comes near its end.
    {
        std::lock_guard<std::mutex> lock(m_links->m_hid.m_lock);
        m_links->m_hid.m_unit.m_image.m_wPanelLock = 1;
    }
    ASSERT_TRUE(WaitOnline());
    EXPECT_EQ(m_locked, std::vector<bool>{false});
}

TEST_F(SessionTest, ShutdownTakesEveryLinkDown)
{
    ConnectUsb();
    ASSERT_TRUE(m_links->m_usb.HasReadThread());
    S().Shutdown();
    EXPECT_FALSE(m_links->m_usb.HasReadThread());
    EXPECT_FALSE(m_links->m_usb.IsOpened());
    EXPECT_EQ(m_links->m_hid.m_nOpenHandles, 0);
    EXPECT_EQ(gOnline, 0);
    EXPECT_EQ(Cmd().GetQueueCount(), 0);
    EXPECT_FALSE(Sched().IsRunning());
    // Nothing starts afterwards.
    gDeviceAnswered = 1;
    S().OnConnected(CLinkSearch::kConnectedUsb);
    S().ShowConnectDialog();
    EXPECT_EQ(gOnline, 0);
    EXPECT_FALSE(S().Search());
}
