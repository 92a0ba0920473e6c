// Whole sessions with the fake unit over TCP on loopback and over a
// pseudo-terminal as the serial port, faults included.
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

#include <cstring>

#include "link/clientsocket.h"
#include "link/seriallink.h"
#include "linktestutil.h"
#include "support/fakeunitpty.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"
#include "support/linkrequests.h"

namespace {
// Full read, an edit and a mode recall; checks the image against the unit.
void RunSession(CCommand& cmd, CLinkPump& pump, CFakeUnit& unit, CMsgSpy& spy)
{
    CFrameBuilder fb;
    // The handshake goes first, so the full read goes to a unit that has answered.
    cmd.Enqueue(fb.BuildConnectFrame());
    ASSERT_TRUE(pump.RunUntilEmpty());
    EXPECT_EQ(gDeviceAnswered, 1);

    // FullReadFrames(false) gives 67 frames, which must all be answered, resends included, within
    // 20 seconds.
    for (CFrame& f : FullReadFrames(false))
        cmd.Enqueue(std::move(f));
    ASSERT_EQ(cmd.GetQueueCount(), 67);
    ASSERT_TRUE(pump.RunUntilEmpty(20000));
    ASSERT_TRUE(spy.WaitFor(WM_DEVICE_ONLINE));
    for (int m = 0; m < image::kModuleCount; ++m)
        EXPECT_TRUE(RecordEquals(gDeviceParamImage, unit.m_image, m)) << m;
    // The name tables are compared byte for byte with the unit's own copies.
    EXPECT_EQ(std::memcmp(gModeNames, unit.m_image.m_byModeNames, sizeof gModeNames), 0);
    EXPECT_EQ(std::memcmp(gHideModeNames, unit.m_image.m_byHideModeNames, sizeof gHideModeNames), 0);
    EXPECT_EQ(std::memcmp(gDeviceParamImage.m_byLockPassword, "1234", 4), 0);
    EXPECT_EQ(gDeviceParamImage.m_wLRLink, 1);

    // An edit and a block write reach the unit.
    cmd.Enqueue(fb.BuildFrame9(0xB7, 1, 0, 0x1234)); // music right, EQ word 10
    // The image word is set before the block frame is built, so the block carries 0x4321 at record
    // 20 word 3.
    gDeviceParamImage.SetWord(20, 3, 0x4321);
    cmd.Enqueue(fb.BuildModuleBlock(0xB7, 20, 0));
    ASSERT_TRUE(pump.RunUntilEmpty());
    EXPECT_EQ(unit.m_image.GetWord(1, 10), 0x1234);
    EXPECT_EQ(unit.m_image.GetWord(20, 3), 0x4321);

    // Recall of mode 3, then its records are read back.
    gModeRecallPending = 1;
    cmd.Enqueue(fb.BuildFrame9(0xB7, 0x1E, 0x02, 2));
    for (int m = 0; m < image::kModuleCount; ++m)
        cmd.Enqueue(fb.BuildReadModuleFrame(m));
    ASSERT_TRUE(pump.RunUntilEmpty(20000));
    ASSERT_TRUE(spy.WaitFor(WM_MODE_LOADED));
    EXPECT_EQ(unit.m_nRecalls, 1);
    // The values read back come from the unit's stored mode at index 2, not from the edits made
    // above.
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 0), unit.m_modes[2][0]);
    EXPECT_EQ(gDeviceParamImage.GetWord(25, 10), unit.m_modes[2][1610]);

    // The idle poll shows the key-control value.
    cmd.Enqueue(fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30));
    ASSERT_TRUE(spy.WaitFor(WM_KEY_CONTROL_VALUE));
    EXPECT_EQ(spy.m_msgs.back().wParam, unit.m_byKeyValue);

    // With the disconnect flag set, the unit's EE BB to the disconnect frame posts
    // WM_DEVICE_DISCONNECTED.
    gDisconnectPending = 1;
    cmd.Enqueue(fb.BuildDisconnectFrame());
    ASSERT_TRUE(spy.WaitFor(WM_DEVICE_DISCONNECTED));
}

// Faults are keyed by reply number, so they land on set replies of RunSession's
// handshake-then-full-read order.
void InjectStreamFaults(CFakeUnit& unit)
{
    // Reply numbers count from the handshake (0); the full read follows.
    unit.InjectFaultAt(1, CFakeFault::MakeSplit({29}));     // record 0 cut where record 25 would end
    // The cut points are the short-reply lengths named in
    // SplitAtEveryPointIsTakenOnceWhenComplete.
    unit.InjectFaultAt(2, CFakeFault::MakeSplit({2, 9, 11, 18, 27, 59, 100}));
    // Drop, WrongLen and BadModule replies answer nothing, so the pump must resend those heads,
    // which is why both sessions expect at least three resends.
    unit.InjectFaultAt(4, CFakeFault::Make(CFakeFault::Drop));
    unit.InjectFaultAt(7, CFakeFault::MakeDelay(120));
    unit.InjectFaultAt(9, CFakeFault::Make(CFakeFault::WrongLen));
    unit.InjectFaultAt(12, CFakeFault::Make(CFakeFault::BadModule)); // an output record
    unit.InjectFaultAt(15, CFakeFault::MakeGarbage(B({0x13, 0x37})));
    // A stray EE BB is added, which must not pop the next request.
    unit.InjectFaultAt(20, CFakeFault::MakeGarbage({}, B({0xEE, 0xBB})));
}
} // namespace

class RoundTrip : public LinkTest
{
};

TEST_F(RoundTrip, TcpSessionWithFaults)
{
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    InjectStreamFaults(unit.m_unit);
    // Listen returns the bound port, or 0 when the unit could not listen.
    const quint16 port = unit.Listen();
    ASSERT_NE(port, 0);

    CClientSocket sock;
    m_cmd.SetTransport(&sock);
    sock.SetTimeOut(1000);
    int connected = 0;
    QObject::connect(&sock, &CClientSocket::Connected, [&] { ++connected; });
    // Connect only starts the attempt; the Connected signal arrives while events are pumped.
    ASSERT_TRUE(sock.Connect(QString::fromStdString(gDeviceIP), port));
    EXPECT_TRUE(sock.IsConnecting());
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return connected == 1; }));
    EXPECT_TRUE(sock.IsConnected());

    CLinkPump pump(m_cmd);
    pump.Start();
    RunSession(m_cmd, pump, unit.m_unit, m_spy);
    EXPECT_GE(pump.m_nResends, 3) << "dropped and misread replies are resent";
}

TEST_F(RoundTrip, TcpHangUpAndRefusedConnect)
{
    CFakeUnitTcp unit;
    unit.m_unit.FillPattern();
    const quint16 port = unit.Listen();
    CClientSocket sock;
    m_cmd.SetTransport(&sock);
    int connected = 0, gone = 0, failed = 0;
    QObject::connect(&sock, &CClientSocket::Connected, [&] { ++connected; });
    QObject::connect(&sock, &CClientSocket::LinkLost, [&] { ++gone; });
    QObject::connect(&sock, &CClientSocket::ConnectFailed, [&] { ++failed; });
    ASSERT_TRUE(sock.Connect("127.0.0.1", port));
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return connected == 1; }));

    // The unit hangs up at its next reply, so sending the connect frame drops the line.
    unit.m_unit.InjectFault(CFakeFault::Make(CFakeFault::HangUp));
    m_cmd.Enqueue(m_fb.BuildConnectFrame());
    EXPECT_TRUE(m_cmd.SendHead());
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return gone == 1; }));
    EXPECT_FALSE(sock.IsConnected());
    // On a lost line Send returns -1 and WriteBytes false.
    EXPECT_EQ(sock.Send(m_cmd.GetHead()->GetData(), 9), -1);
    EXPECT_FALSE(sock.WriteBytes(m_cmd.GetHead()->GetData(), 9));
    EXPECT_EQ(m_cmd.GetQueueCount(), 1) << "the channel leaves the lost line to the session";

    // Nothing listens on a closed port: the attempt fails, asynchronously.
    QTcpServer probe;
    // Port 0 lets the system pick a free port; closing the probe leaves that port with nothing
    // listening.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed = probe.serverPort();
    probe.close();
    sock.SetTimeOut(1000);
    ASSERT_TRUE(sock.Connect("127.0.0.1", closed));
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return failed == 1; }));
    EXPECT_EQ(gone, 1) << "a failed attempt is no hang-up";
    sock.Close();
    EXPECT_EQ(gone, 1) << "nor is a close of our own";
    EXPECT_FALSE(sock.IsConnecting());
    // An empty host is refused at once, without starting an attempt.
    EXPECT_FALSE(sock.Connect("", 8899));
}

TEST_F(RoundTrip, BytesOfALineNotInUseAreNotDecoded)
{
    CFakeUnitTcp unit;
    const quint16 port = unit.Listen();
    // The socket is not handed to m_cmd, so the bytes it receives reach no decoder.
    CClientSocket sock;
    int connected = 0;
    QObject::connect(&sock, &CClientSocket::Connected, [&] { ++connected; });
    ASSERT_TRUE(sock.Connect("127.0.0.1", port));
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return connected == 1; }));
    const Bytes hello = FrameBytes(m_fb.BuildConnectFrame());
    sock.Send(hello.data(), static_cast<int>(hello.size()));
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return unit.m_unit.m_nHandshakes == 1; }));
    // A condition that is never true just pumps events for 50 ms, giving the unit's answer time to
    // arrive.
    CLinkPump::RunUntil([] { return false; }, 50);
    EXPECT_EQ(m_cmd.GetRxCount(), 0);
    EXPECT_EQ(gDeviceAnswered, 0) << "the channel was on no line";

    // A line that was in use and is no longer: its answers count no more.
    m_cmd.SetTransport(&sock);
    m_cmd.SetTransport(nullptr);
    sock.Send(hello.data(), static_cast<int>(hello.size()));
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return unit.m_unit.m_nHandshakes == 2; }));
    CLinkPump::RunUntil([] { return false; }, 50);
    EXPECT_EQ(gDeviceAnswered, 0);
}

TEST_F(RoundTrip, SerialSessionOverAPseudoTerminal)
{
    CFakeUnitPty unit;
    ASSERT_TRUE(unit.IsOpen());
    unit.m_unit.FillPattern();
    InjectStreamFaults(unit.m_unit);

    CSerialLink serial;
    // A path with no device fails to open and leaves the link closed.
    EXPECT_FALSE(serial.Open("/dev/lumbra-no-such-port"));
    EXPECT_FALSE(serial.IsOpen());
    ASSERT_TRUE(serial.Open(unit.SlavePath()));
    ASSERT_TRUE(serial.IsOpen());
    ASSERT_TRUE(serial.Open(unit.SlavePath())) << "an open port is reopened";

    // Received bytes reach the decoder straight from the port.
    m_cmd.SetTransport(&serial);
    CLinkPump pump(m_cmd);
    pump.Start();
    RunSession(m_cmd, pump, unit.m_unit, m_spy);
    EXPECT_GE(pump.m_nResends, 3);

    serial.Close();
    EXPECT_FALSE(serial.IsOpen());
    // After Close, writes fail.
    EXPECT_FALSE(serial.WriteBytes(m_fb.BuildConnectFrame().GetBytes().data(), 9));
}
