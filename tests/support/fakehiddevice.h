#pragma once
// The fake unit behind the USB seam: a CHidBackend whose one device answers
// each output report with input reports (one per reply piece). It can be
// plugged and unplugged; an unplugged device fails every read at once, as a
// vanished hidraw node does. Thread-safe: reads come from the reader thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "link/hidbackend.h"
#include "fakeunit.h"

class CFakeHidDevice : public CHidBackend
{
public:
    CFakeHidDevice();

    int Init() override { return 0; }
    int Exit() override { ++m_nExits; return 0; }
    std::vector<CHidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    HidHandle Open(std::uint16_t vendorId, std::uint16_t productId) override;
    int SetNonblocking(HidHandle dev, int nonblock) override;
    int ReadTimeout(HidHandle dev, std::uint8_t* buf, std::size_t len, int ms) override;
    int Write(HidHandle dev, const std::uint8_t* buf, std::size_t len) override;
    void Close(HidHandle dev) override;

    void SetPresent(bool present);
    // Queues an input report as the unit would send it unasked.
    void PushReport(const Bytes& bytes, int delayMs = 0);

    // Lock while touching the unit from the test thread when a reader runs.
    std::mutex m_lock;
    CFakeUnit m_unit{CFakeUnit::Transport::Usb};

    std::atomic<int> m_nOpens{0}, m_nCloses{0}, m_nExits{0};
    std::atomic<int> m_nReads{0}, m_nFailedReads{0}, m_nWrites{0};
    std::atomic<int> m_nOpenHandles{0};
    std::atomic<bool> m_bReadAfterClose{false};
    std::vector<Bytes> m_written; // the output reports (under m_lock)

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        Bytes report;
    };
    void QueueLocked(const Bytes& bytes, int delayMs);

    std::condition_variable m_cv;
    std::deque<Pending> m_reports;
    bool m_bPresent = true;
    int m_nHandleTag = 0; // the handle is &m_nHandleTag
};
