#pragma once
// One command frame's bytes as a plain value. The model builds frames; the
// link's CSendData wraps them into a request, so the model never depends on
// the link. An empty frame means "no request" and must not be queued.
#include <cstdint>
#include <utility>
#include <vector>

class CFrame
{
public:
    CFrame() = default;
    explicit CFrame(std::vector<std::uint8_t> bytes) : m_byBytes(std::move(bytes)) {}

    bool IsEmpty() const { return m_byBytes.empty(); }
    explicit operator bool() const { return !m_byBytes.empty(); }

    const std::uint8_t* GetData() const { return m_byBytes.data(); }
    int GetLength() const { return static_cast<int>(m_byBytes.size()); }
    std::uint8_t operator[](int i) const { return m_byBytes[static_cast<std::size_t>(i)]; }

    const std::vector<std::uint8_t>& GetBytes() const { return m_byBytes; }
    // Hands the bytes over to the request that will own them.
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_byBytes); }

    bool operator==(const CFrame&) const = default;

private:
    std::vector<std::uint8_t> m_byBytes;
};
