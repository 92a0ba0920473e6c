/*
 * Reads little-endian values from a caller-owned buffer through a cursor. Every read takes its
 * bytes through Take, and once one read fails the reader stays failed. All later reads then return
 * false, so a caller can check once at the end.
 */
#include "model/bytereader.h"

#include <cstring>

CByteReader::CByteReader(const void* data, std::size_t size)
    : m_pData(static_cast<const std::uint8_t*>(data)), m_nSize(data ? size : 0)
{
}

const std::uint8_t* CByteReader::Take(std::size_t len)
{
    // Comparing against the remaining bytes avoids overflowing m_nPos + len, and it keeps m_nPos
    // at or below m_nSize.
    if (m_bFailed || len > m_nSize - m_nPos) {
        m_bFailed = true;
        return nullptr;
    }
    const std::uint8_t* p = m_pData + m_nPos;
    m_nPos += len;
    return p;
}

bool CByteReader::ReadUInt8(std::uint8_t& v)
{
    const std::uint8_t* p = Take(1);
    if (!p)
        return false;
    v = p[0];
    return true;
}

bool CByteReader::ReadInt8(std::int8_t& v)
{
    std::uint8_t u;
    if (!ReadUInt8(u))
        return false;
    v = static_cast<std::int8_t>(u);
    return true;
}

bool CByteReader::ReadUInt16(std::uint16_t& v)
{
    const std::uint8_t* p = Take(2);
    if (!p)
        return false;
    // Byte 0 is the low byte, so the bytes 0x34 0x12 read as 0x1234.
    v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    return true;
}

bool CByteReader::ReadInt16(std::int16_t& v)
{
    std::uint16_t u;
    if (!ReadUInt16(u))
        return false;
    // The bits are kept: 0xFFFF reads as -1.
    v = static_cast<std::int16_t>(u);
    return true;
}

bool CByteReader::ReadUInt32(std::uint32_t& v)
{
    const std::uint8_t* p = Take(4);
    if (!p)
        return false;
    v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return true;
}

bool CByteReader::ReadInt32(std::int32_t& v)
{
    std::uint32_t u;
    if (!ReadUInt32(u))
        return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool CByteReader::ReadFloat(float& v)
{
    std::uint32_t bits;
    if (!ReadUInt32(bits))
        return false;
    // The 32 bits are copied into the float unchanged, with no numeric conversion.
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool CByteReader::ReadDouble(double& v)
{
    const std::uint8_t* p = Take(8);
    if (!p)
        return false;
    std::uint64_t bits = 0;
    // Walking from p[7] down to p[0] shifts the earlier bytes toward the top, so p[0] ends up as
    // the lowest byte.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool CByteReader::ReadBytes(void* out, std::size_t len)
{
    // A zero length skips Take and reports the current failure state, not plain success. out is
    // not touched, so it may be null.
    if (len == 0)
        return Ok();
    const std::uint8_t* p = Take(len);
    if (!p)
        return false;
    if (len)
        std::memcpy(out, p, len);
    return true;
}

bool CByteReader::Skip(std::size_t len)
{
    // A zero skip reports the current failure state without moving the cursor.
    if (len == 0)
        return Ok();
    return Take(len) != nullptr;
}
