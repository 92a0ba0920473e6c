/*
 * Checks that CByteWriter and CByteReader agree on a little-endian layout for every integer width,
 * float, double and raw bytes. It also checks that the reader never reads past its end: a failed
 * read leaves its output unchanged, later reads keep failing, and a null buffer reads as empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "model/bytereader.h"
#include "model/bytewriter.h"

namespace {

TEST(ByteStream, LittleEndianRoundTrip)
{
    CByteWriter w;
    w.WriteUInt8(0xAB);
    w.WriteInt16(-2);
    w.WriteUInt16(0x1234);
    w.WriteInt32(-123456789);
    w.WriteUInt32(0xA1B2C3D4u);
    w.WriteFloat(19.7f);
    w.WriteDouble(-0.1);
    w.WriteBytes("xyz", 3);
    ASSERT_EQ(w.Size(), 1u + 2 + 2 + 4 + 4 + 4 + 8 + 3);
    const auto& d = w.Data();
    // -2 as int16 is FE FF, and 0x1234 is stored as 34 12, low byte first.
    EXPECT_EQ(d[1], 0xFE);
    EXPECT_EQ(d[2], 0xFF);
    EXPECT_EQ(d[3], 0x34);
    EXPECT_EQ(d[4], 0x12);
    // The uint32 starts at offset 9 (1+2+2+4), so its low byte D4 comes first and A1 last, at
    // offset 12.
    EXPECT_EQ(d[9], 0xD4);
    EXPECT_EQ(d[12], 0xA1);
    std::uint64_t bits;
    double minusTenth = -0.1;
    std::memcpy(&bits, &minusTenth, 8);
    // The double starts at offset 17, after the float at 13..16. It is compared against its own
    // bit pattern, lowest byte at 17 and highest at 24.
    EXPECT_EQ(d[17], bits & 0xFF);
    EXPECT_EQ(d[24], bits >> 56);

    CByteReader r(d.data(), d.size());
    std::uint8_t u8;
    std::int16_t i16;
    std::uint16_t u16;
    std::int32_t i32;
    std::uint32_t u32;
    float f;
    double dbl;
    char text[3];
    ASSERT_TRUE(r.ReadUInt8(u8) && r.ReadInt16(i16) && r.ReadUInt16(u16) && r.ReadInt32(i32) &&
                r.ReadUInt32(u32) && r.ReadFloat(f) && r.ReadDouble(dbl) && r.ReadBytes(text, 3));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -123456789);
    EXPECT_EQ(u32, 0xA1B2C3D4u);
    EXPECT_EQ(f, 19.7f);
    EXPECT_EQ(dbl, -0.1);
    EXPECT_EQ(std::memcmp(text, "xyz", 3), 0);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.Ok());
}

TEST(ByteStream, ReaderNeverPassesTheEnd)
{
    const std::uint8_t bytes[5] = {1, 2, 3, 4, 5};
    CByteReader r(bytes, sizeof bytes);
    std::uint32_t u32 = 0;
    ASSERT_TRUE(r.ReadUInt32(u32));
    double d = 42.0;
    // Four of the five bytes are used, so an 8-byte read has only one byte left and fails.
    EXPECT_FALSE(r.ReadDouble(d));   // only one byte left
    EXPECT_EQ(d, 42.0);              // output untouched
    EXPECT_FALSE(r.Ok());
    std::uint8_t b = 0;
    EXPECT_FALSE(r.ReadUInt8(b));    // failure is sticky
    EXPECT_EQ(r.Remaining(), 0u);

    // A null pointer with a nonzero length is expected to give a size of 0.
    CByteReader empty(nullptr, 100);
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_FALSE(empty.ReadUInt8(b));
    CByteReader skip(bytes, sizeof bytes);
    // A skip of the largest size_t fails and leaves the position at 0.
    EXPECT_FALSE(skip.Skip(std::numeric_limits<std::size_t>::max()));
    EXPECT_EQ(skip.Position(), 0u);
}

} // namespace
