/*
 * Simulates one USB HID unit behind the backend interface. Write records each output report, cuts
 * the frame out of it and asks the CFakeUnit for a reply plan. Each reply piece is queued as a
 * 64-byte input report with its own due time. ReadTimeout waits on the condition variable until
 * the front report is due, the timeout passes or the device is unplugged. m_lock guards the queue,
 * the present flag and the unit, while the counters are atomic so the test can read them without
 * locking.
 */
#include "fakehiddevice.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "link/usbids.h"

CFakeHidDevice::CFakeHidDevice()
{
    m_unit.FillPattern();
}

// The ids asked for are ignored; while present there is exactly one entry, and none otherwise.
std::vector<CHidDeviceInfo> CFakeHidDevice::Enumerate(std::uint16_t, std::uint16_t)
{
    std::lock_guard lock(m_lock);
    if (!m_bPresent)
        return {};
    CHidDeviceInfo info;
    info.wVendorId = gHidVendorId;
    info.wProductId = gHidProductId;
    info.path = "/dev/hidraw-fake";
    return {info};
}

HidHandle CFakeHidDevice::Open(std::uint16_t vendorId, std::uint16_t productId)
{
    std::lock_guard lock(m_lock);
    // Opening works only for the configured ids while present. The handle is always the address of
    // m_nHandleTag, so a second open returns the same handle.
    if (!m_bPresent || vendorId != gHidVendorId || productId != gHidProductId)
        return nullptr;
    ++m_nOpens;
    ++m_nOpenHandles;
    return &m_nHandleTag;
}

int CFakeHidDevice::SetNonblocking(HidHandle, int)
{
    return 0;
}

int CFakeHidDevice::ReadTimeout(HidHandle dev, std::uint8_t* buf, std::size_t len, int ms)
{
    // Counted before the lock is taken, so a read blocked on the lock is already counted.
    ++m_nReads;
    std::unique_lock lock(m_lock);
    // A read with no open handle or a foreign handle is only flagged; it still goes on to read.
    if (m_nOpenHandles == 0 || dev != &m_nHandleTag)
        m_bReadAfterClose = true;
    if (!m_bPresent) {
        ++m_nFailedReads;
        return -1;
    }
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Only the front report is examined. It is delivered once due, truncated to `len` bytes.
        if (!m_reports.empty() && m_reports.front().due <= Clock::now()) {
            const Bytes r = std::move(m_reports.front().report);
            m_reports.pop_front();
            const std::size_t n = std::min(len, r.size());
            std::memcpy(buf, r.data(), n);
            return static_cast<int>(n);
        }
        auto wake = until;
        // Wakes at whichever comes first, the deadline or the front report's due time. For
        // example, with the deadline 50 ms away and the front due in 20 ms, it wakes after 20 ms.
        if (!m_reports.empty())
            wake = std::min(wake, m_reports.front().due);
        if (Clock::now() >= until)
            return 0;
        // Releases m_lock while waiting. QueueLocked and SetPresent notify, so a new report or an
        // unplug ends the wait early.
        m_cv.wait_until(lock, wake);
        if (!m_bPresent) {
            ++m_nFailedReads;
            return -1;
        }
    }
}

void CFakeHidDevice::QueueLocked(const Bytes& bytes, int delayMs)
{
    // Every input report is exactly 64 bytes: shorter replies are zero-padded and longer ones cut.
    Bytes report(64, 0);
    std::copy_n(bytes.begin(), std::min<std::size_t>(64, bytes.size()), report.begin());
    m_reports.push_back({Clock::now() + std::chrono::milliseconds(delayMs), std::move(report)});
    m_cv.notify_all();
}

int CFakeHidDevice::Write(HidHandle dev, const std::uint8_t* buf, std::size_t len)
{
    ++m_nWrites;
    std::lock_guard lock(m_lock);
    if (!m_bPresent || dev != &m_nHandleTag || len < 4)
        return -1;
    m_written.emplace_back(buf, buf + len);
    // Report id, then the frame: its length follows from LEN.
    const std::size_t total = std::min<std::size_t>(buf[3] + 3u, len - 1);
    const Bytes frame(buf + 1, buf + 1 + total);
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    const CFakeReplyPlan plan = m_unit.Answer(frame, nowMs);
    // A hang-up marks the device gone and wakes any waiting reader, which then returns -1.
    if (plan.hangUp) {
        m_bPresent = false;
        m_cv.notify_all();
    }
    // The pieces go out spaced by kPieceGapMs, starting at the plan's delay: for delay 5, at 5,
    // 5+gap, 5+2·gap, and so on.
    int at = plan.delayMs;
    for (const Bytes& piece : plan.pieces) {
        QueueLocked(piece, at);
        at += CFakeUnit::kPieceGapMs;
    }
    return static_cast<int>(len);
}

void CFakeHidDevice::Close(HidHandle)
{
    // Takes no lock; both counters are atomic.
    ++m_nCloses;
    --m_nOpenHandles;
}

void CFakeHidDevice::SetPresent(bool present)
{
    std::lock_guard lock(m_lock);
    m_bPresent = present;
    // Unplugging drops every undelivered report, and the notify makes waiting readers fail at
    // once.
    if (!present)
        m_reports.clear();
    m_cv.notify_all();
}

void CFakeHidDevice::PushReport(const Bytes& bytes, int delayMs)
{
    std::lock_guard lock(m_lock);
    QueueLocked(bytes, delayMs);
}
