#pragma once
// One request on its way to the unit: the frame's bytes (owned) and the little
// state the scheduler needs to transmit it, wait for its reply and resend it.
#include <cstdint>
#include <vector>

#include "model/frame.h"

class CSendData
{
public:
    CSendData() = default;
    // Takes the bytes of a frame the model built.
    explicit CSendData(CFrame frame) : m_byData(frame.TakeBytes()) {}
    explicit CSendData(std::vector<std::uint8_t> bytes) : m_byData(std::move(bytes)) {}

    CSendData(const CSendData&) = delete;
    CSendData& operator=(const CSendData&) = delete;

    // The frame bytes; null while the request has none.
    const std::uint8_t* GetData() const { return m_byData.empty() ? nullptr : m_byData.data(); }
    void SetData(std::vector<std::uint8_t> bytes) { m_byData = std::move(bytes); }
    int GetLength() const { return static_cast<int>(m_byData.size()); }

    // Waiting since the last transmission, in link ticks; the scheduler keeps
    // the reply deadline itself and only restarts this at each transmission.
    int GetWaitTicks() const { return m_nWaitTicks; }
    void SetWaitTicks(int n) { m_nWaitTicks = n; }

    // Set: transmit as soon as it is the head. Cleared once it is on the wire,
    // set again for a resend. A reply only counts for a request that is out.
    bool IsSendPending() const { return m_bSendPending; }
    void SetSendPending(bool b) { m_bSendPending = b; }

    // When it went on the wire, oldest first (ms of the queue's clock): one
    // entry per transmission, resends included; and the time-out the latest
    // transmission was given.
    void AddTransmission(std::int64_t ms, std::int64_t timeoutMs)
    {
        m_transmitMs.push_back(ms);
        m_nTimeoutMs = timeoutMs;
    }
    const std::vector<std::int64_t>& TransmitTimes() const { return m_transmitMs; }
    std::int64_t LastTimeoutMs() const { return m_nTimeoutMs; }

    // Running batch number some read builders stamp; nothing reads it.
    void SetSequence(int n) { m_nSequence = n; }
    int GetSequence() const { return m_nSequence; }

    // Whether the frame is exactly cmd module sub with a total length of len.
    bool Is(int len, std::uint8_t cmd, std::uint8_t module, std::uint8_t sub) const;

private:
    std::vector<std::uint8_t> m_byData;
    int m_nWaitTicks = 0;
    bool m_bSendPending = true;
    int m_nSequence = 0;
    std::vector<std::int64_t> m_transmitMs;
    std::int64_t m_nTimeoutMs = 0;
};
