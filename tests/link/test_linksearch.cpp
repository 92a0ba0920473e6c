// The connection search against the fake unit: over the USB seam, a
// pseudo-terminal as a serial port, and TCP on loopback. The test drives the
// 500 ms step by calling OnStep itself. And the dialog that shows it.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QHostAddress>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTcpServer>

#include <memory>

#include <gtest/gtest.h>

#include "controls/statictrans.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/connectdlg.h"
#include "link/linksearch.h"
#include "link/seriallink.h"
#include "link/usbhid.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"
#include "support/fakehiddevice.h"
#include "support/fakeunitpty.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"

namespace {
// A path assumed absent, so opening it as a serial port fails; the walk and the silent-TCP test
// list it, the latter with numeric suffixes, as ports that cannot open.
constexpr const char* kMissingPort = "/dev/lumbra-no-such-port";

// Drops replies 0 to 63, so the unit answers none of the first 64 requests, which covers a whole
// search round on one link (a silent port takes 13 handshakes).
void Silence(CFakeUnit& unit)
{
    for (int i = 0; i < 64; ++i)
        unit.InjectFaultAt(i, CFakeFault::Make(CFakeFault::Drop));
}
} // namespace

class ConnectSearch : public ::testing::Test
{
protected:
    // The search reads and writes shared globals such as gDeviceAnswered and gHidAckReceived, so
    // each test starts with them and the device image reset.
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    void TearDown() override
    {
        // The search goes first while the links it points at still exist; only then are the links
        // closed and the globals reset for the next test.
        m_search.reset();
        m_hid.CloseDevice();
        m_serial.Close();
        ResetLinkState();
    }

    CLinkSearch& Start(const QStringList& ports)
    {
        // The fifth link is left null. Calling Start again replaces and destroys the previous
        // search.
        m_search = std::make_unique<CLinkSearch>(CLinkSearch::SLinks{&m_cmd, &m_serial, &m_sock, &m_hid, nullptr});
        m_bFinished = false;
        QObject::connect(m_search.get(), &CLinkSearch::Finished, [this] { m_bFinished = true; });
        // The enumerator ignores its bool, uses each name as both port and friendly name, and
        // reports no ports for an empty list.
        m_search->SetPortEnumerator([ports](QList<SerialPortInfo>& out, bool) {
            out.clear();
            for (const QString& name : ports) {
                SerialPortInfo p;
                p.strPortName = p.strFriendlyName = name;
                out.append(p);
            }
        });
        QObject::connect(m_search.get(), &CLinkSearch::Connected, [this](int index) {
            m_connected.push_back(index);
            // Captured at the moment Connected fires, to show the answer was seen before the
            // search connected.
            m_nAnsweredAtConnect = gDeviceAnswered;
        });
        m_search->SetMainPortNames(&m_mainPorts);
        EXPECT_TRUE(m_search->Start());
        EXPECT_TRUE(m_search->IsStepTimerActive());
        // Set after the timer check so that check sees the real start; an hour keeps the timer
        // from ever firing during a test.
        m_search->SetStepInterval(3600 * 1000); // the test drives the step
        return *m_search;
    }
    void Tick() { m_search->OnStep(); }
    // Both are required: the search has stopped and the Finished signal has actually been
    // received.
    bool Ended() const { return !m_search->IsSearching() && m_bFinished; }
    int UsbHandshakes()
    {
        // The HID read thread touches the fake unit too, so the count is read under its lock.
        std::lock_guard lock(m_dev.m_lock);
        return m_dev.m_unit.m_nHandshakes;
    }
    // The reader writes what the search hands it between two reads, so a
    // handshake reaches the unit a few milliseconds after the tick.
    bool SeesUsbHandshakes(int n)
    {
        // Gives up after 500 ms; an overshoot past n also fails.
        return CLinkPump::RunUntil([&] { return UsbHandshakes() == n; }, 500);
    }
    void OpenUsb()
    {
        ASSERT_TRUE(m_hid.OpenDevice());
        m_hid.StartReadThread();
        // Marking USB as the link kind makes the search begin with USB.
        gLinkKind = kLinkUsb;
    }

    CCommand m_cmd;
    CSerialLink m_serial;
    CClientSocket m_sock;
    CFakeHidDevice m_dev;
    CUSBHid m_hid{&m_dev};
    std::unique_ptr<CLinkSearch> m_search;
    bool m_bFinished = false;
    std::vector<int> m_connected;
    int m_nAnsweredAtConnect = -1;
    QStringList m_mainPorts;
};

TEST_F(ConnectSearch, UsbAnswersTheFirstHandshakeAndStaleStateIsForgotten)
{
    OpenUsb();
    // Left over from an earlier session: a queued request and an acknowledgement.
    m_cmd.Enqueue(CFrameBuilder().BuildDisconnectFrame());
    gHidAckReceived = 1;
    gDeviceAnswered = 1;
    // Start empties the leftover queue, as the next line checks.
    Start({});
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);

    Tick();
    EXPECT_TRUE(m_connected.empty()) << "a stale acknowledgement connects nothing";
    EXPECT_TRUE(SeesUsbHandshakes(0)) << "odd ticks send nothing";
    Tick();
    EXPECT_TRUE(SeesUsbHandshakes(1));
    // The fake unit's acknowledgement arrives through the read thread, not on a tick.
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gHidAckReceived == 1; }));
    EXPECT_TRUE(m_connected.empty());
    // The third tick sees the fresh acknowledgement, connects over USB and clears it.
    Tick();
    EXPECT_EQ(m_connected, std::vector<int>{CLinkSearch::kConnectedUsb});
    EXPECT_EQ(m_nAnsweredAtConnect, 1);
    EXPECT_EQ(gHidAckReceived, 0);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(m_search->IsStepTimerActive());
}

TEST_F(ConnectSearch, WalksUsbThenEachPortAndConnectsOnThePortThatAnswers)
{
    {
        std::lock_guard lock(m_dev.m_lock);
        // Locked because the HID read thread may already be using the unit.
        Silence(m_dev.m_unit);
    }
    OpenUsb();
    CFakeUnitPty silent, unit;
    ASSERT_TRUE(silent.IsOpen() && unit.IsOpen());
    Silence(silent.m_unit);
    // Order matters: missing, silent, then answering, so the expected Connected index is 2.
    const QStringList ports{kMissingPort, silent.SlavePath(), unit.SlavePath()};
    CLinkSearch& dlg = Start(ports);
    EXPECT_EQ(dlg.GetPortCount(), 3);
    // The search writes the enumerated names into the main port list it was given.
    EXPECT_EQ(m_mainPorts, ports);

    // USB: handshakes on ticks 2, 4, 6 and 8; tick 9 moves on.
    const int usbSeen[] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (int expected : usbSeen) {
        Tick();
        EXPECT_TRUE(SeesUsbHandshakes(expected)) << UsbHandshakes();
    }
    // The ninth tick leaves USB for the serial ports and advances the bar to 1.
    Tick();
    EXPECT_EQ(gLinkKind, kLinkCom);
    EXPECT_EQ(dlg.GetProgress(), 1);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);

    // A port that does not open costs one tick and one step.
    Tick();
    EXPECT_EQ(dlg.GetPortIndex(), 1);
    EXPECT_EQ(dlg.GetProgress(), 2);

    // A silent port: 9 ticks, 13 handshakes. A USB acknowledgement coming in
    // now is no answer of the port: it is not even decoded.
    const int comSeen[] = {1, 3, 4, 6, 7, 9, 10, 12, 13};
    for (int i = 0; i < 9; ++i) {
        Tick();
        EXPECT_EQ(dlg.Status(), "Com search" + silent.SlavePath());
        // The pseudo-terminal round trip is slower, so the wait is 2000 ms.
        ASSERT_TRUE(CLinkPump::RunUntil([&] { return silent.m_unit.m_nHandshakes == comSeen[i]; }, 2000))
            << "tick " << i + 1 << ": " << silent.m_unit.m_nHandshakes;
        if (i == 3) {
            m_dev.PushReport({0xEE, 0xCC});
            // After 100 ms the flag is still 0, because the search is on serial and the report
            // goes undecoded.
            CLinkPump::RunUntil([] { return gHidAckReceived == 1; }, 100);
            EXPECT_EQ(gHidAckReceived, 0);
        }
    }
    EXPECT_TRUE(m_connected.empty());
    EXPECT_EQ(gHidAckReceived, 0);
    EXPECT_EQ(dlg.GetPortIndex(), 2);
    EXPECT_EQ(dlg.GetProgress(), 3);

    // The unit's port answers its first handshake.
    Tick();
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gDeviceAnswered == 1; }));
    // The tick after the answer connects on port index 2.
    Tick();
    EXPECT_EQ(m_connected, std::vector<int>{2});
    EXPECT_EQ(m_nAnsweredAtConnect, 1);
    EXPECT_EQ(m_mainPorts[2], unit.SlavePath());
    EXPECT_FALSE(m_serial.IsOpen()) << "the session opens the port for the connection";
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_TRUE(Ended());
}

TEST_F(ConnectSearch, NoPortsGoStraightToTcpWhichWinsOnItsFirstAnswer)
{
    CFakeUnitTcp unit;
    gDevicePort = unit.Listen();
    // A zero port means the fake could not listen.
    ASSERT_NE(gDevicePort, 0);
    gLinkKind = kLinkCom;
    CLinkSearch& dlg = Start({});

    Tick();
    EXPECT_EQ(gLinkKind, kLinkNet) << "no ports: the first serial tick moves on";
    // The second tick starts the TCP connect; the third sends the handshake and the fourth
    // connects.
    Tick();
    EXPECT_EQ(dlg.Status(), "Network search");
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_sock.IsConnected(); }));
    Tick();
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gDeviceAnswered == 1; }));
    EXPECT_EQ(unit.m_unit.m_nHandshakes, 1);
    Tick();
    EXPECT_EQ(m_connected, std::vector<int>{CLinkSearch::kConnectedNet});
    EXPECT_TRUE(m_sock.IsConnected()) << "the connection goes on over this socket";
    EXPECT_TRUE(Ended());
}

TEST_F(ConnectSearch, SilentTcpUnitIsGivenUpAndItsSocketAborted)
{
    CFakeUnitTcp unit;
    Silence(unit.m_unit);
    gDevicePort = unit.Listen();
    gLinkKind = kLinkCom;
    // More ports than the bar has steps; none of them opens.
    QStringList ports;
    for (int i = 0; i < 12; ++i)
        ports << QString("%1%2").arg(kMissingPort).arg(i);
    CLinkSearch& dlg = Start(ports);

    for (int i = 0; i < 12; ++i)
        Tick();
    EXPECT_EQ(dlg.GetProgress(), 12);
    Tick();
    ASSERT_EQ(gLinkKind, kLinkNet);
    Tick(); // the connect attempt
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_sock.IsConnected(); }));

    // A not-connected report from USB is no answer of the network unit.
    std::uint8_t report[65] = {0, 0xEE, 0xDD};
    // The report is 65 bytes: a leading 0 followed by the report bytes, passed straight to the
    // command handler.
    m_cmd.OnHidReport(report, 65);
    ASSERT_EQ(gHidNotConnected, 1);

    int ticks = 0;
    // Each tick is followed by 5 ms of event pumping for socket traffic; the cap of 40 stops a
    // runaway loop.
    while (dlg.IsSearching() && ticks < 40) {
        Tick();
        ++ticks;
        CLinkPump::RunUntil([] { return false; }, 5);
    }
    EXPECT_EQ(ticks, 9) << "four tries, the round's end, then the give-up";
    EXPECT_EQ(unit.m_unit.m_nHandshakes, 4);
    EXPECT_TRUE(m_connected.empty());
    // Giving up on the network clears the USB not-connected flag and sets the link kind back to
    // USB.
    EXPECT_EQ(gHidNotConnected, 0);
    EXPECT_FALSE(m_sock.IsConnected());
    EXPECT_EQ(gLinkKind, kLinkUsb);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_TRUE(Ended());
}

TEST_F(ConnectSearch, RefusedTcpConnectRunsTheBarOut)
{
    // Picks a free loopback port and then closes it, so the connect is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    gDevicePort = probe.serverPort();
    probe.close();
    gLinkKind = kLinkCom;
    CLinkSearch& dlg = Start({});
    Tick();
    Tick();
    // Waits until the refused connect has settled before counting steps.
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return !m_sock.IsConnecting(); }));
    // After the refusal each tick adds one step; the search is still on after 10 and ends on the
    // 11th.
    for (int step = 1; step <= 10; ++step) {
        Tick();
        EXPECT_EQ(dlg.GetProgress(), step);
    }
    EXPECT_TRUE(dlg.IsSearching());
    Tick();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(m_connected.empty());
}

TEST_F(ConnectSearch, UnitSayingNotConnectedRunsTheBarOut)
{
    OpenUsb();
    CLinkSearch& dlg = Start({});
    // After the first tick, the unit's report sets the not-connected flag.
    Tick();
    m_dev.PushReport({0xEE, 0xDD});
    ASSERT_TRUE(CLinkPump::RunUntil([] { return gHidNotConnected == 1; }));
    for (int step = 1; step <= 10; ++step)
        Tick();
    EXPECT_EQ(dlg.GetProgress(), 10);
    // The ten ticks move only the bar; the tick count stays 1.
    EXPECT_EQ(dlg.GetTicks(), 1) << "the ticks stand still meanwhile";
    Tick();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(m_connected.empty());
    EXPECT_EQ(gHidNotConnected, 0);
    EXPECT_EQ(gLinkKind, kLinkUsb);
}

TEST_F(ConnectSearch, EndsWhenAConnectionStartedElsewhereOrWhenClosed)
{
    CFakeUnitPty unit;
    Silence(unit.m_unit);
    gLinkKind = kLinkCom;
    Start({unit.SlavePath()});
    // The pseudo-terminal never answers, so after this tick the port is simply left open.
    Tick();
    EXPECT_TRUE(m_serial.IsOpen());
    // Its view closed from outside while a port is open: nothing of the
    // search stays.
    {
        // Rejecting the view ends the search and closes its open port, all within this scope.
        CConnectDlg view(nullptr, m_search.get());
        view.show();
        view.reject();
    }
    EXPECT_FALSE(m_search->IsSearching());
    EXPECT_TRUE(m_bFinished);
    EXPECT_FALSE(m_serial.IsOpen());
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);

    Start({});
    // Setting gOnline stands for a connection begun elsewhere, so the next tick ends the search
    // without connecting and without draining the queue.
    gOnline = 1;
    m_cmd.Enqueue(CFrameBuilder().BuildDisconnectFrame());
    Tick();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(m_connected.empty());
    EXPECT_EQ(m_cmd.GetQueueCount(), 1) << "the running connection's queue is not touched";
}

TEST_F(ConnectSearch, TheDialogShowsTheSearchAndClosesWithIt)
{
    CFakeUnitTcp unit;
    Silence(unit.m_unit);
    gDevicePort = unit.Listen();
    gLinkKind = kLinkCom;
    Start({});
    CConnectDlg view(nullptr, m_search.get(), "Prompt");
    view.show();
    EXPECT_EQ(view.windowTitle(), "Prompt");
    Tick();
    Tick();
    EXPECT_EQ(view.StatusLabel()->text(), "Network search");
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_sock.IsConnected(); }));
    // The TCP unit is silent, so the bar advances; the loop stops at progress 3 or when the search
    // ends.
    while (m_search->IsSearching() && m_search->GetProgress() < 3)
        Tick();
    EXPECT_EQ(view.ProgressBar()->value(), m_search->GetProgress());
    const QImage img = view.grab().toImage();
    // The pixel at (2, 2) checks the dialog's background colour.
    EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(0x64, 0xEE, 0xFF)) << "the dialog's own yellow-blue";
    // When this environment variable names a folder, a screenshot is saved there.
    QString out = qEnvironmentVariable("LUMBRA_TEST_OUT");
    if (!out.isEmpty())
        img.save(QDir(out).filePath("connectdlg.png"));
    // Enter and Esc do not end it.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
    }
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(m_search->IsSearching());
    // Aborting the search hides the dialog with an Accepted result.
    m_search->Abort();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}
