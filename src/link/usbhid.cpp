#include "link/usbhid.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "link/hidapibackend.h"

namespace {
// Tracing of the USB line (the devices found, opens, writes). No unit on USB
// is the usual case, not an error, so it is off unless asked for:
// QT_LOGGING_RULES="lumbra.link.usb.debug=true".
Q_LOGGING_CATEGORY(lcUsb, "lumbra.link.usb", QtWarningMsg)
} // namespace

CUSBHid::CUSBHid(CHidBackend* backend, QObject* parent)
    : CLinkTransport(parent), m_pBackend(backend ? backend : &CHidApiBackend::Instance())
{
}

CUSBHid::~CUSBHid()
{
    CloseDevice();
}

bool CUSBHid::EnumerateDevices()
{
    if (m_pBackend->Init() != 0)
        return false;
    const auto devices = m_pBackend->Enumerate(0, 0);
    for (const CHidDeviceInfo& d : devices) {
        // hidapi's texts are wchar_t (32-bit here); QString::asprintf's %ls
        // would read them as UTF-16, so they go in as QStrings.
        qCDebug(lcUsb).noquote() << QString::asprintf(
                                        "Device Found\n  type: %04hx %04hx\n  path: %s\n  serial_number: ",
                                        d.wVendorId, d.wProductId, d.path.c_str())
                                        + QString::fromStdWString(d.serialNumber);
        qCDebug(lcUsb).noquote() << QStringLiteral("  Manufacturer: ") + QString::fromStdWString(d.manufacturer)
                                        + QStringLiteral("\n  Product:      ") + QString::fromStdWString(d.product)
                                        + QString::asprintf("\n  Release:      %hx\n  Interface:    %d\n",
                                                            d.wRelease, d.nInterface);
    }
    return !devices.empty();
}

bool CUSBHid::OpenDevice(std::uint16_t vendorId, std::uint16_t productId)
{
    if (m_bOpened)
        return true; // the reader may be using this handle
    m_hDevice = m_pBackend->Open(vendorId, productId);
    if (!m_hDevice) {
        qCDebug(lcUsb, "unable to open device");
        m_bOpened = false;
        return false;
    }
    qCDebug(lcUsb, "open device");
    m_pBackend->SetNonblocking(m_hDevice, 1);
    m_bOpened = true;
    return true;
}

void CUSBHid::StartReadThread()
{
    {
        std::lock_guard lock(m_runLock);
        if (m_bReaderAlive) {
            m_bHidIsRun = true; // paused but not yet ended: it reads on
            return;
        }
    }
    if (m_thread.joinable())
        m_thread.join(); // an ended reader
    if (!m_hDevice)
        return; // nothing to read; a reader would end at once
    m_bHidIsRun = true;
    m_bReaderAlive = true;
    m_thread = std::thread(&CUSBHid::ReadDataThreadProc, this, m_hDevice);
}

void CUSBHid::PauseRead()
{
    std::lock_guard lock(m_runLock);
    if (m_bReaderAlive)
        m_bHidIsRun = false;
}

void CUSBHid::ResumeRead()
{
    std::lock_guard lock(m_runLock);
    if (m_bReaderAlive)
        m_bHidIsRun = true;
}

bool CUSBHid::KeepReading(HidHandle dev)
{
    std::lock_guard lock(m_runLock);
    if (m_bHidIsRun)
        return true;
    // Reports handed over still go out, before the UI thread may write
    // directly again.
    while (!m_outbox.empty()) {
        WriteNow(dev, m_outbox.front());
        m_outbox.pop_front();
    }
    m_bReaderAlive = false; // decided under the lock, so a resume never lands on a dead reader
    return false;
}

void CUSBHid::WriteNow(HidHandle dev, const std::vector<std::uint8_t>& report)
{
    const int res = m_pBackend->Write(dev, report.data(), report.size());
    qCDebug(lcUsb, "hid_write data res: %d", res);
}

void CUSBHid::ReadDataThreadProc(HidHandle dev)
{
    const unsigned session = m_nSession;
    std::uint8_t buf[kReadSize];
    while (KeepReading(dev)) {
        std::deque<std::vector<std::uint8_t>> out;
        {
            std::lock_guard lock(m_runLock);
            out.swap(m_outbox);
        }
        for (const auto& report : out)
            WriteNow(dev, report);
        const int n = m_pBackend->ReadTimeout(dev, buf, sizeof buf, kReadTimeoutMs);
        if (n > 0) {
            std::array<std::uint8_t, kReportSize> report{};
            std::memcpy(report.data() + 1, buf, static_cast<std::size_t>(std::min(n, kReadSize)));
            // The receiver context is this object (UI thread); the session
            // check drops reports of a device closed in the meantime.
            QMetaObject::invokeMethod(
                this,
                [this, session, report] {
                    if (session == m_nSession)
                        emit BytesReceived(QByteArray(reinterpret_cast<const char*>(report.data()), kReportSize));
                },
                Qt::QueuedConnection);
        } else if (n < 0) {
            // The device is gone; its removal will close it. Wait, in short
            // steps so a close is not held up.
            for (int waited = 0; waited < kBackoffMs && m_bHidIsRun; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void CUSBHid::WriteReport(const std::uint8_t* data, int len)
{
    if (!m_hDevice || !data || len <= 0)
        return;
    {
        std::lock_guard lock(m_runLock);
        if (m_bReaderAlive) {
            m_outbox.emplace_back(data, data + len);
            return;
        }
    }
    // No reader: nothing else uses the device.
    WriteNow(m_hDevice, std::vector<std::uint8_t>(data, data + len));
}

bool CUSBHid::BuildHidReport(const std::uint8_t* frame, int len, std::uint8_t (&report)[kReportSize])
{
    if (len >= kReportSize || len < 0)
        return false;
    std::memset(report, 0, sizeof report);
    if (frame && len > 0)
        std::memcpy(report + 1, frame, static_cast<std::size_t>(len));
    return true;
}

bool CUSBHid::WriteBytes(const std::uint8_t* data, int len)
{
    std::uint8_t report[kReportSize];
    if (!m_hDevice || !BuildHidReport(data, len, report))
        return false;
    WriteReport(report, kReportSize);
    return true;
}

void CUSBHid::CloseDevice()
{
    {
        std::lock_guard lock(m_runLock);
        m_bHidIsRun = false;
    }
    m_bOpened = false;
    if (m_thread.joinable())
        m_thread.join();
    m_bReaderAlive = false;
    {
        std::lock_guard lock(m_runLock);
        m_outbox.clear();
    }
    ++m_nSession;
    if (m_hDevice) {
        m_pBackend->Close(m_hDevice);
        m_hDevice = nullptr;
    }
    m_pBackend->Exit();
}
