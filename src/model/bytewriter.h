#pragma once
// Little-endian byte writer for the model's archives (band records, mode
// files). Values go out exactly as the unit and the files expect them: low
// byte first, IEEE doubles as their 8 raw bytes, no padding and no tags.
#include <cstddef>
#include <cstdint>
#include <vector>

class CByteWriter
{
public:
    CByteWriter() = default;

    void WriteUInt8(std::uint8_t v);
    void WriteInt8(std::int8_t v) { WriteUInt8(static_cast<std::uint8_t>(v)); }
    void WriteUInt16(std::uint16_t v);
    void WriteInt16(std::int16_t v) { WriteUInt16(static_cast<std::uint16_t>(v)); }
    void WriteUInt32(std::uint32_t v);
    void WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBytes(const void* data, std::size_t len);

    const std::vector<std::uint8_t>& Data() const { return m_data; }
    std::size_t Size() const { return m_data.size(); }
    // Hands the bytes over and leaves the writer empty.
    std::vector<std::uint8_t> Take();
    void Clear() { m_data.clear(); }

private:
    std::vector<std::uint8_t> m_data;
};
