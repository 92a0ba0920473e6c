#pragma once
// The unit's USB HID interface: open by vendor and product id, a reader
// thread, 65-byte output reports, close. As a line to the unit it writes a
// frame as one output report (report id 0, the frame, zero fill) and
// announces every input report.
//
// The reader thread reads (ReadTimeout, kReadTimeoutMs) and posts every
// report to the UI thread, where it is announced for decoding; it never
// waits for the UI thread, so closing (clear the run flag, join, close) cannot
// deadlock. Reports still in flight from a closed session are dropped. A
// device that has gone away makes the reader back off instead of spinning.
//
// hidapi allows no two calls on one device at the same time (a read and a
// write both replace the device's error text). While a reader runs it is the
// only caller: WriteReport hands the report over and the reader writes it
// between two reads; the UI thread never waits for the device.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "link/hidbackend.h"
#include "link/linktransport.h"
#include "link/usbids.h"

class CUSBHid : public CLinkTransport
{
    Q_OBJECT
public:
    static constexpr int kReportSize = 65;   // report id 0 + 64 bytes
    static constexpr int kReadSize = 64;
    static constexpr int kReadTimeoutMs = 10; // also the most a handed-over write waits
    static constexpr int kBackoffMs = 100;    // after a failed read

    // backend null: the real hidapi.
    explicit CUSBHid(CHidBackend* backend = nullptr, QObject* parent = nullptr);
    ~CUSBHid() override;

    // Lists every HID device to the debug output; true when there was one.
    bool EnumerateDevices();
    // Opens the first device with these ids; an open device is kept as it is.
    bool OpenDevice(std::uint16_t vendorId = gHidVendorId, std::uint16_t productId = gHidProductId);
    bool IsOpened() const { return m_bOpened; }

    // Starts a reader with the run flag set; with no device open there is
    // nothing to read and no reader starts. A reader still running (paused
    // but not yet ended) just keeps running.
    void StartReadThread();
    // Clears the run flag: the reader leaves its loop and ends.
    void PauseRead();
    // Sets the run flag again while a reader still runs; an ended reader is
    // not brought back (HasReadThread() is then false; start a new one).
    void ResumeRead();
    // A reader thread is running.
    bool HasReadThread() const { return m_bReaderAlive; }
    bool IsRunFlagSet() const { return m_bHidIsRun; }

    // Writes one output report (through the reader while one runs); nothing
    // without an open device.
    void WriteReport(const std::uint8_t* data, int len);

    // Stops the reader and waits for it, then closes the device.
    void CloseDevice();

    // The output report of a frame: 0, the frame, zero fill. False (report
    // untouched) for a frame of 65 bytes or more, which is never sent.
    static bool BuildHidReport(const std::uint8_t* frame, int len, std::uint8_t (&report)[kReportSize]);

    ELinkKind LinkKind() const override { return kLinkUsb; }
    bool IsOpen() const override { return m_bOpened; }
    // The frame as one output report; a frame of 65 bytes or more is not
    // written (false).
    bool WriteBytes(const std::uint8_t* data, int len) override;
    void Close() override { CloseDevice(); }

private:
    void ReadDataThreadProc(HidHandle dev);
    bool KeepReading(HidHandle dev);
    void WriteNow(HidHandle dev, const std::vector<std::uint8_t>& report);

    CHidBackend* m_pBackend;
    HidHandle m_hDevice = nullptr;
    bool m_bOpened = false;
    std::atomic<bool> m_bHidIsRun{false};
    std::atomic<bool> m_bReaderAlive{false};
    std::atomic<unsigned> m_nSession{0}; // bumped by every close
    std::mutex m_runLock;                // the reader's decision to end vs. ResumeRead and the outbox
    std::deque<std::vector<std::uint8_t>> m_outbox; // reports the reader is to write
    std::thread m_thread;
};
