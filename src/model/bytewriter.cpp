/*
 * Appends each value to one growing byte vector: integers go low byte first, and floats and
 * doubles go out as the bytes of their bit patterns in the same order. Nothing is framed or
 * padded, so a reader must read the fields back in the same order and at the same widths. Take
 * moves the buffer out and leaves the writer empty.
 */
#include "model/bytewriter.h"

#include <cstring>

void CByteWriter::WriteUInt8(std::uint8_t v)
{
    m_data.push_back(v);
}

void CByteWriter::WriteUInt16(std::uint16_t v)
{
    m_data.push_back(static_cast<std::uint8_t>(v & 0xFF));
    // Example: 0x1234 goes out as 0x34, then 0x12.
    m_data.push_back(static_cast<std::uint8_t>(v >> 8));
}

void CByteWriter::WriteUInt32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_data.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void CByteWriter::WriteFloat(float v)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof v);
    // memcpy copies the bit pattern without breaking aliasing rules.
    std::memcpy(&bits, &v, sizeof bits);
    WriteUInt32(bits);
}

void CByteWriter::WriteDouble(double v)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        m_data.push_back(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF));
}

void CByteWriter::WriteBytes(const void* data, std::size_t len)
{
    if (len == 0)
        return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_data.insert(m_data.end(), p, p + len);
}

std::vector<std::uint8_t> CByteWriter::Take()
{
    std::vector<std::uint8_t> out;
    // The swap moves the bytes without copying them.
    out.swap(m_data);
    return out;
}
