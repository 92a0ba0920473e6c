#pragma once
// Bounds-checked little-endian reader over bytes from a file or the unit.
// A read that would pass the end fails, leaves its output untouched and makes
// the reader fail for good, so a caller may read a whole record and check
// Ok() once. Nothing is ever read past the end.
#include <cstddef>
#include <cstdint>

class CByteReader
{
public:
    CByteReader(const void* data, std::size_t size);

    bool ReadUInt8(std::uint8_t& v);
    bool ReadInt8(std::int8_t& v);
    bool ReadUInt16(std::uint16_t& v);
    bool ReadInt16(std::int16_t& v);
    bool ReadUInt32(std::uint32_t& v);
    bool ReadInt32(std::int32_t& v);
    bool ReadFloat(float& v);
    bool ReadDouble(double& v);
    bool ReadBytes(void* out, std::size_t len);
    bool Skip(std::size_t len);

    bool Ok() const { return !m_bFailed; }
    std::size_t Position() const { return m_nPos; }
    std::size_t Size() const { return m_nSize; }
    std::size_t Remaining() const { return m_bFailed ? 0 : m_nSize - m_nPos; }
    bool AtEnd() const { return m_nPos == m_nSize; }

private:
    // Reserves len bytes and returns where they start, or null (and fails).
    const std::uint8_t* Take(std::size_t len);

    const std::uint8_t* m_pData;
    std::size_t m_nSize;
    std::size_t m_nPos = 0;
    bool m_bFailed = false;
};
