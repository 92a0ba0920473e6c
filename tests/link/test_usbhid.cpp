// The USB device and its reader thread through the seam, and a whole USB
// session with the fake unit.
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstring>
#include <mutex>

#include "link/usbhid.h"
#include "linktestutil.h"
#include "support/fakehiddevice.h"
#include "support/linkpump.h"
#include "support/linkrequests.h"

class UsbHid : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_cmd.SetTransport(&m_hid);
    }
    void TearDown() override
    {
        m_hid.CloseDevice();
        LinkTest::TearDown();
    }
    CFakeHidDevice m_dev;
    CUSBHid m_hid{&m_dev};
};

TEST_F(UsbHid, OpenAndWriteNeedTheDevice)
{
    CUSBHid other{&m_dev};
    EXPECT_FALSE(other.OpenDevice(0x1234, 0x5678));
    EXPECT_FALSE(other.IsOpened());
    const std::uint8_t report[65] = {};
    other.WriteReport(report, 65); // nothing open: nothing written, no failure
    EXPECT_EQ(m_dev.m_nWrites, 0);
    EXPECT_TRUE(m_hid.EnumerateDevices());
    ASSERT_TRUE(m_hid.OpenDevice());
    EXPECT_TRUE(m_hid.OpenDevice()) << "an open device is kept";
    EXPECT_EQ(m_dev.m_nOpens, 1);
}

TEST_F(UsbHid, ReaderLifecycle)
{
    // A reader with no device ends at once.
    m_hid.StartReadThread();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return !m_hid.HasReadThread(); }, 1000));

    ASSERT_TRUE(m_hid.OpenDevice());
    m_hid.StartReadThread();
    EXPECT_TRUE(m_hid.HasReadThread());
    EXPECT_TRUE(m_hid.IsRunFlagSet());

    // Reports reach the decoder on the UI thread.
    QueueSent(m_fb.BuildConnectFrame());
    m_dev.PushReport(B({0xEE, 0xCC}));
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_cmd.GetQueueCount() == 0; }));
    EXPECT_EQ(gHidAckReceived, 1);

    // Pause ends the reader; a resume does not bring an ended one back.
    m_hid.PauseRead();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return !m_hid.HasReadThread(); }, 1000));
    m_hid.ResumeRead();
    EXPECT_FALSE(m_hid.HasReadThread());
    QueueSent(m_fb.BuildConnectFrame());
    gDeviceAnswered = 0;
    m_dev.PushReport(B({0xEE, 0xCC}));
    QThread::msleep(60);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_cmd.GetQueueCount(), 1) << "nobody reads while paused";

    // A new reader picks the waiting report up.
    m_hid.StartReadThread();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_cmd.GetQueueCount() == 0; }));

    // Pause then resume while the reader still runs keeps it running.
    m_hid.PauseRead();
    m_hid.ResumeRead();
    if (m_hid.HasReadThread()) {
        QThread::msleep(50);
        EXPECT_TRUE(m_hid.HasReadThread());
    }

    // Close while reading: joined before the device is closed.
    m_hid.CloseDevice();
    EXPECT_FALSE(m_hid.HasReadThread());
    EXPECT_FALSE(m_hid.IsOpened());
    EXPECT_EQ(m_dev.m_nCloses, 1);
    EXPECT_FALSE(m_dev.m_bReadAfterClose);

    // And it opens and reads again.
    ASSERT_TRUE(m_hid.OpenDevice());
    m_hid.StartReadThread();
    EXPECT_TRUE(m_hid.HasReadThread());
}

TEST_F(UsbHid, ReportsOfAClosedSessionAreDropped)
{
    ASSERT_TRUE(m_hid.OpenDevice());
    m_hid.StartReadThread();
    QueueSent(m_fb.BuildConnectFrame());
    m_dev.PushReport(B({0xEE, 0xCC}));
    // Let the reader take it and post it, without running the event loop.
    for (int i = 0; i < 100 && m_dev.m_nReads < 4; ++i)
        QThread::msleep(5);
    ASSERT_GE(m_dev.m_nReads, 4);
    m_hid.CloseDevice();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
}

TEST_F(UsbHid, VanishedDeviceBacksOff)
{
    ASSERT_TRUE(m_hid.OpenDevice());
    m_hid.StartReadThread();
    m_dev.SetPresent(false);
    QThread::msleep(300);
    // A busy loop would fail thousands of reads in 300 ms.
    EXPECT_LE(m_dev.m_nFailedReads, 10);
    EXPECT_GE(m_dev.m_nFailedReads, 1);
    m_hid.CloseDevice();
    EXPECT_FALSE(m_hid.HasReadThread());
}

TEST_F(UsbHid, FullSessionWithTheFakeUnit)
{
    ASSERT_TRUE(m_hid.OpenDevice());
    m_hid.StartReadThread();
    CLinkPump pump(m_cmd);
    pump.Start();

    // Handshake.
    m_cmd.Enqueue(m_fb.BuildConnectFrame());
    ASSERT_TRUE(pump.RunUntilEmpty());
    EXPECT_EQ(gDeviceAnswered, 1);

    // Full read, with a dropped, a delayed and a garbled reply on the way.
    {
        std::lock_guard lock(m_dev.m_lock);
        m_dev.m_unit.InjectFault(CFakeFault::Make(CFakeFault::Drop));
        m_dev.m_unit.InjectFaultAt(m_dev.m_unit.m_nReplies + 10, CFakeFault::MakeDelay(80));
        m_dev.m_unit.InjectFaultAt(m_dev.m_unit.m_nReplies + 20, CFakeFault::Make(CFakeFault::WrongLen));
        m_dev.m_unit.InjectFaultAt(m_dev.m_unit.m_nReplies + 30, CFakeFault::MakeGarbage(B({1, 2, 3})));
    }
    for (CFrame& f : FullReadFrames(true))
        m_cmd.Enqueue(std::move(f));
    ASSERT_EQ(m_cmd.GetQueueCount(), 114);
    ASSERT_TRUE(pump.RunUntilEmpty(20000));
    ASSERT_TRUE(m_spy.WaitFor(WM_DEVICE_ONLINE));
    {
        std::lock_guard lock(m_dev.m_lock);
        for (int m = 0; m < image::kModuleCount; ++m)
            EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_dev.m_unit.m_image, m)) << m;
        EXPECT_EQ(std::memcmp(gModeNames, m_dev.m_unit.m_image.m_byModeNames, sizeof gModeNames), 0);
        EXPECT_EQ(std::memcmp(gHideModeNames, m_dev.m_unit.m_image.m_byHideModeNames, sizeof gHideModeNames), 0);
        EXPECT_EQ(gDeviceParamImage.m_wHideCurMode, m_dev.m_unit.m_image.m_wHideCurMode);
    }
    EXPECT_GE(pump.m_nResends, 2);

    // An upload in chunks, acknowledged EE BB, then the read-back of module 25.
    for (int w = 0; w < image::kWordCount[8]; ++w)
        gDeviceParamImage.SetWord(8, w, static_cast<std::uint16_t>(0xA000 + w));
    for (int off = 0; off <= 50; off += 25)
        m_cmd.Enqueue(m_fb.BuildModuleChunk(0xB7, 8, off, off));
    m_cmd.Enqueue(m_fb.BuildResetEqFrame(5));
    gUploadPending = 1;
    m_cmd.Enqueue(m_fb.BuildReadChunkFrame(25, 0));
    ASSERT_TRUE(pump.RunUntilEmpty());
    ASSERT_TRUE(m_spy.WaitFor(WM_UPLOAD_DONE));
    {
        std::lock_guard lock(m_dev.m_lock);
        EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_dev.m_unit.m_image, 8));
        EXPECT_EQ(m_dev.m_unit.m_nEqResets, 1);
        EXPECT_EQ(m_dev.m_unit.m_nLastEqReset, 5);
    }

    // Disconnect: its EE BB announces the end.
    gDisconnectPending = 1;
    m_cmd.Enqueue(m_fb.BuildDisconnectFrame());
    ASSERT_TRUE(m_spy.WaitFor(WM_DEVICE_DISCONNECTED));
    pump.Stop();
}

namespace {
// A device that notes whenever it is inside two calls at once, which hidapi
// does not allow (a read and a write both replace the device's error text).
class COverlapDevice : public CHidBackend
{
public:
    int Init() override { return 0; }
    int Exit() override { return 0; }
    std::vector<CHidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override
    {
        CHidDeviceInfo info;
        info.serialNumber = L"SN\u00DC42";
        info.manufacturer = L"Maker";
        info.product = L"Unit";
        return {info};
    }
    HidHandle Open(std::uint16_t, std::uint16_t) override { return &m_nTag; }
    int SetNonblocking(HidHandle, int) override { return 0; }
    int ReadTimeout(HidHandle, std::uint8_t*, std::size_t, int ms) override
    {
        Enter();
        QThread::msleep(static_cast<unsigned long>(ms));
        Leave();
        return 0;
    }
    int Write(HidHandle, const std::uint8_t* buf, std::size_t len) override
    {
        Enter();
        QThread::msleep(1);
        {
            std::lock_guard lock(m_lock);
            m_written.emplace_back(buf, buf + len);
        }
        Leave();
        return static_cast<int>(len);
    }
    void Close(HidHandle) override {}

    std::size_t Written()
    {
        std::lock_guard lock(m_lock);
        return m_written.size();
    }

    std::atomic<bool> m_bOverlap{false};
    std::mutex m_lock;
    std::vector<Bytes> m_written;

private:
    void Enter()
    {
        if (m_nInside.fetch_add(1) != 0)
            m_bOverlap = true;
    }
    void Leave() { --m_nInside; }
    std::atomic<int> m_nInside{0};
    int m_nTag = 0;
};

QStringList gTrace;
void CollectTrace(QtMsgType, const QMessageLogContext&, const QString& text)
{
    gTrace << text;
}
} // namespace

TEST(UsbHidDevice, WritesNeverOverlapAReadAndKeepTheirOrder)
{
    COverlapDevice dev;
    CUSBHid hid{&dev};
    ASSERT_TRUE(hid.OpenDevice());
    hid.StartReadThread();
    std::uint8_t report[65] = {};
    // While the reader runs, then right after a pause (the reader may still
    // be polling), then with no reader at all.
    for (int i = 0; i < 3; ++i) {
        report[1] = static_cast<std::uint8_t>(i);
        hid.WriteReport(report, 65);
        QThread::msleep(3);
    }
    hid.PauseRead();
    report[1] = 3;
    hid.WriteReport(report, 65);
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return !hid.HasReadThread(); }, 1000));
    report[1] = 4;
    hid.WriteReport(report, 65);
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return dev.Written() == 5; }, 1000));
    hid.CloseDevice();
    EXPECT_FALSE(dev.m_bOverlap);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(dev.m_written[static_cast<std::size_t>(i)].size(), 65u);
        EXPECT_EQ(dev.m_written[static_cast<std::size_t>(i)][1], i);
    }
}

TEST(UsbHidDevice, TracingIsOffUnlessAskedForAndShowsTheWideTexts)
{
    COverlapDevice listed;
    CFakeHidDevice absent;
    CUSBHid lister{&listed};
    CUSBHid opener{&absent};
    // What a start prints: the devices listed, and no unit to open.
    auto trace = [&] {
        gTrace.clear();
        const QtMessageHandler old = qInstallMessageHandler(CollectTrace);
        EXPECT_TRUE(lister.EnumerateDevices());
        EXPECT_FALSE(opener.OpenDevice(0x1234, 0x5678));
        qInstallMessageHandler(old);
        return gTrace.join(QLatin1Char('\n'));
    };
    const QString quiet = trace();
    EXPECT_TRUE(quiet.isEmpty()) << "no unit on USB is no error: " << quiet.toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("lumbra.link.usb.debug=true"));
    const QString all = trace();
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("unable to open device"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("serial_number: SN\u00DC42"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Manufacturer: Maker"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Product:      Unit"))) << all.toStdString();
}
