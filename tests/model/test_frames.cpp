/*
 * Builds device frames with CFrameBuilder and checks each one two ways: against pinned byte
 * strings, and against the frame rule that ExpectWellFormed checks without the builder. The
 * fixture clears the global parameter image before each test, so system blocks read only the names
 * and password a test puts there. Later tests trace block and chunk lengths per module, the
 * low-byte-first order of record words inside them, and the requests the builder refuses by
 * returning an empty frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

namespace {

// Turns whitespace-separated hex tokens such as "F5 C0 06" into bytes; a token that is not hex
// makes std::stoul throw, which fails the test.
std::vector<std::uint8_t> Hex(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

// Prints each byte as two uppercase hex digits and a space, so a mismatch shows as readable bytes;
// buf holds those three characters plus the NUL.
std::string ToHex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

// The frame rule checked independently of the builder: header, LEN, checksum.
void ExpectWellFormed(const CFrame& f)
{
    // Seven bytes is the shortest frame shown (the BuildFrame7 case), so the header, LEN and
    // checksum indexes below exist.
    ASSERT_GE(f.GetLength(), 7);
    EXPECT_EQ(f[0], 0xF5);
    EXPECT_EQ(f[1], 0xC0);
    // LEN counts every byte after itself, the checksum included: a 9-byte frame carries 06.
    EXPECT_EQ(f[2], f.GetLength() - 3);
    // The sum starts from 0xF5 and adds bytes 3 up to the one before the checksum, leaving C0 and
    // LEN out: for "F5 C0 06 B7 08 0A 2C 01 EB", 0xF5 + 0xB7 + 0x08 + 0x0A + 0x2C + 0x01 = 491,
    // and 491 & 0xFF = 0xEB.
    unsigned sum = 0xF5;
    for (int i = 3; i < f.GetLength() - 1; ++i)
        sum += f[i];
    EXPECT_EQ(f[f.GetLength() - 1], sum & 0xFF);
}

class Frames : public ::testing::Test
{
protected:
    void SetUp() override { gDeviceParamImage.Clear(); }
    CFrameBuilder m_builder;
};

} // namespace

TEST_F(Frames, PinnedFrames)
{
    // System blocks take their content from the image: mode 3 gets a five-letter name, hidden mode
    // 15 a name that fills all 20 name bytes of its frame, and the lock password four bytes.
    gDeviceParamImage.SetModeName(3, "Party", 5);
    gDeviceParamImage.SetHideModeName(15, "ABCDEFGHIJKLMNOPQRST", 20);
    std::memcpy(gDeviceParamImage.m_byLockPassword, "1234", 4);

    const CFrameBuilder& b = m_builder;
    struct Case { const char* name; std::function<CFrame()> build; const char* bytes; };
    // The first two cases give the same bytes, so the value 300 (0x012C) goes out low byte first
    // as 2C 01.
    const Case cases[] = {
        {"parameter write", [&] { return b.BuildFrame9(0xB7, 8, 10, 300); }, "F5 C0 06 B7 08 0A 2C 01 EB"},
        {"value bytes apart", [&] { return b.BuildFrame9Bytes(0xB7, 8, 10, 0x2C, 0x01); }, "F5 C0 06 B7 08 0A 2C 01 EB"},
        {"handshake", [&] { return b.BuildConnectFrame(); }, "F5 C0 06 B7 1E 30 11 00 0B"},
        {"disconnect", [&] { return b.BuildDisconnectFrame(); }, "F5 C0 06 B7 1E 30 AA 00 A4"},
        {"idle poll", [&] { return b.BuildFrame9(0xB0, 0x1E, 0x10, 0x0030); }, "F5 C0 06 B0 1E 10 30 00 03"},
        {"read module 25", [&] { return b.BuildReadModuleFrame(25); }, "F5 C0 06 B0 1E 10 19 00 EC"},
        {"USB read module 3 word 25", [&] { return b.BuildReadChunkFrame(3, 25); }, "F5 C0 06 B0 1E 10 03 19 EF"},
        {"read system 3", [&] { return b.BuildReadSystemFrame(3); }, "F5 C0 04 B0 1E 03 C6"},
        {"read system 34", [&] { return b.BuildReadHideSystemFrame(34); }, "F5 C0 04 B0 1E 22 E5"},
        {"read name 7", [&] { return b.BuildReadModeNameFrame(7); }, "F5 C0 06 B0 1E 00 07 00 CA"},
        {"read hidden name 7", [&] { return b.BuildReadHideModeNameFrame(7); }, "F5 C0 06 B0 1E 20 07 00 EA"},
        {"EQ reset module 5", [&] { return b.BuildResetEqFrame(5); }, "F5 C0 06 B7 1A 05 01 00 CC"},
        {"recall mode 4", [&] { return b.BuildRecallModeFrame(3); }, "F5 C0 06 B7 1E 02 03 00 CF"},
        {"short frame", [&] { return b.BuildFrame7(0xB0, 0x1E, 0x05); }, "F5 C0 04 B0 1E 05 C8"},
        {"last USB chunk of module 1", [&] { return b.BuildModuleChunk(0xB7, 1, 75, 75); },
         "F5 C0 08 B7 1E 0F 01 4B 00 00 25"},
        {"block of zero module 25", [&] { return b.BuildModuleBlock(0xB7, 25, 0); },
         "F5 C0 1C B7 1E 0F 19 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F2"},
        {"store user mode 3", [&] { return b.BuildSystemBlock(0xB7, 1, 3); },
         "F5 C0 1A B7 1E 01 03 00 50 61 72 74 79 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 BE"},
        {"store hidden mode 15", [&] { return b.BuildSystemBlock(0xB7, 33, 15); },
         "F5 C0 1A B7 1E 21 0F 00 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 CC"},
        {"lock password", [&] { return b.BuildSystemBlock(0xB7, 5, 0); }, "F5 C0 08 B7 1E 05 31 32 33 34 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CFrame f = c.build();
        EXPECT_EQ(ToHex(f.GetBytes()), ToHex(Hex(c.bytes)));
        ExpectWellFormed(f);
    }
}

TEST_F(Frames, BlockAndChunkLengthsPerModule)
{
    // A block frame carries the module's data after nine bytes of framing; chunks carry 25 words
    // (50 bytes) each, and the chunk bytes total the block's data plus two trailing zeros. Module
    // 1: 159 - 9 = 150 bytes, 75 words; the chunks at words 0, 25 and 50 carry 50 bytes, the one
    // at 75 just the two zeros.
    struct Case { int module; int blockLen; std::vector<int> chunks; };
    const Case cases[] = {
        {0, 199, {50, 50, 50, 42}}, {1, 159, {50, 50, 50, 2}}, {2, 71, {50, 14}},
        {3, 239, {50, 50, 50, 50, 32}}, {4, 239, {50, 50, 50, 50, 32}},
        {5, 107, {50, 50}}, {6, 107, {50, 50}}, {7, 101, {50, 44}},
        {8, 151, {50, 50, 44}}, {13, 151, {50, 50, 44}}, {19, 151, {50, 50, 44}},
        {20, 73, {50, 16}}, {21, 95, {50, 38}},
        {22, 61, {50, 4}}, {23, 61, {50, 4}}, {24, 61, {50, 4}}, {25, 31, {24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        const CFrame block = m_builder.BuildModuleBlock(0xB7, static_cast<std::uint8_t>(c.module), 0);
        EXPECT_EQ(block.GetLength(), c.blockLen);
        ExpectWellFormed(block);
        EXPECT_EQ(block[6], c.module);

        std::vector<int> lengths;
        // A negative ChunkDataLength ends the walk, so the loop finds how many chunks each module
        // has.
        for (int chunk = 0; CFrameBuilder::ChunkDataLength(c.module, chunk) >= 0; chunk += 25) {
            const CFrame f = m_builder.BuildModuleChunk(0xB7, static_cast<std::uint8_t>(c.module),
                                                        static_cast<std::uint8_t>(chunk), static_cast<std::uint8_t>(chunk));
            ExpectWellFormed(f);
            EXPECT_LE(f.GetLength(), 64) << "fits one HID report after the report id";
            EXPECT_EQ(f[6], c.module);
            EXPECT_EQ(f[7], chunk);
            // Nine bytes of each chunk frame are not data, as in the pinned "last USB chunk of
            // module 1" frame with its two data bytes.
            lengths.push_back(f.GetLength() - 9);
        }
        EXPECT_EQ(lengths, c.chunks);
    }
}

TEST_F(Frames, RecordBytesTravelLowByteFirst)
{
    // Every record word holds its own image index, so each byte names its source.
    for (int w = 0; w < image::kRecordWords; ++w)
        gDeviceParamImage.m_wRecords[w] = static_cast<std::uint16_t>(w | 0x8000);

    // Module 1 carries only its EQ words 10..84 (image words 105..179).
    const CFrame block = m_builder.BuildModuleBlock(0xB7, 1, 0);
    ASSERT_EQ(block.GetLength(), 159);
    // Data starts at byte 8; word 105 needs no high bits, so its high byte is just the 0x80
    // marker.
    EXPECT_EQ(block[8], 105 & 0xFF);
    EXPECT_EQ(block[9], 0x80);
    // The module's 75th word sits 2 × 74 = 148 bytes after the first.
    EXPECT_EQ(block[8 + 148], 179 & 0xFF);

    // Chunk 25 of MIC 2 starts at record 4 word 25 = image word 361.
    const CFrame chunk = m_builder.BuildModuleChunk(0xB7, 4, 25, 25);
    EXPECT_EQ(chunk[8], 361 & 0xFF);
    // 361 is 0x169: low byte 0x69, high byte 0x01 | 0x80.
    EXPECT_EQ(chunk[9], (361 >> 8) | 0x80);

    // The last chunk of module 0 ends with the record's last word, then two zeros,
    // and the next record's words never leak in.
    const CFrame last = m_builder.BuildModuleChunk(0xB7, 0, 75, 75);
    // Module 0's last chunk holds words 75 to 94, 40 bytes, then two zeros.
    ASSERT_EQ(last.GetLength(), 9 + 42);
    EXPECT_EQ(last[8 + 38], 94);
    EXPECT_EQ(last[8 + 39], 0x80);
    EXPECT_EQ(last[8 + 40], 0);
    EXPECT_EQ(last[8 + 41], 0);

    const CFrame vol = m_builder.BuildModuleChunk(0xB7, 25, 0, 0);
    // Module 25 has one chunk: byte 20 is its word 10, image word 1610, and bytes 22 and 23 follow
    // its 11 words.
    EXPECT_EQ(vol[8 + 20], 1610 & 0xFF);
    EXPECT_EQ(vol[8 + 22], 0);
    EXPECT_EQ(vol[8 + 23], 0);
}

TEST_F(Frames, RequestsThatAreRefused)
{
    gDeviceParamImage.SetModeName(0, "Zero", 4);
    // The zero-filled 300-byte payload lets the accepted 251- and 249-byte requests read inside
    // the array.
    const std::uint8_t payload[300] = {};
    struct Case { const char* name; std::function<CFrame()> build; };
    const Case refused[] = {
        {"block of module 26", [&] { return m_builder.BuildModuleBlock(0xB7, 26, 0); }},
        {"block of module 0x1E", [&] { return m_builder.BuildModuleBlock(0xB7, 0x1E, 0); }},
        {"chunk of module 26", [&] { return m_builder.BuildModuleChunk(0xB7, 26, 0, 0); }},
        {"chunk off the 25-word grid", [&] { return m_builder.BuildModuleChunk(0xB7, 0, 10, 10); }},
        {"chunk beyond module 0", [&] { return m_builder.BuildModuleChunk(0xB7, 0, 100, 100); }},
        {"chunk 50 of module 25", [&] { return m_builder.BuildModuleChunk(0xB7, 25, 25, 25); }},
        {"system block type 2", [&] { return m_builder.BuildSystemBlock(0xB7, 2, 0); }},
        {"user mode 16", [&] { return m_builder.BuildSystemBlock(0xB7, 1, 16); }},
        {"user mode 255", [&] { return m_builder.BuildSystemBlock(0xB7, 1, 255); }},
        {"user mode -1", [&] { return m_builder.BuildSystemBlock(0xB7, 1, -1); }},
        {"hidden mode 16", [&] { return m_builder.BuildSystemBlock(0xB7, 33, 16); }},
        {"long payload 252", [&] { return m_builder.BuildFrameLong(0xB7, 0x1E, 0x0F, payload, 252); }},
        {"long payload 400", [&] { return m_builder.BuildFrameLong(0xB7, 0x1E, 0x0F, payload, 400); }},
        {"long payload -1", [&] { return m_builder.BuildFrameLong(0xB7, 0x1E, 0x0F, payload, -1); }},
        {"long payload from null", [&] { return m_builder.BuildFrameLong(0xB7, 0x1E, 0x0F, nullptr, 4); }},
        {"chunk data 250", [&] { return m_builder.BuildFrameChunk(0xB7, 0, 0, payload, 250); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.build().IsEmpty());
    }

    // 251 payload bytes plus 7 of framing make 258, whose LEN of 255 is the most one byte holds;
    // 252 is refused. Chunk frames have 9 bytes of framing, so their limit is 249. User mode 0 is
    // accepted, bounding the refused 16, 255 and -1.
    const CFrame longest = m_builder.BuildFrameLong(0xB7, 0x1E, 0x0F, payload, 251);
    EXPECT_EQ(longest.GetLength(), 258);
    EXPECT_EQ(longest[2], 255);
    EXPECT_EQ(m_builder.BuildFrameChunk(0xB7, 0, 0, payload, 249).GetLength(), 258);
    EXPECT_EQ(m_builder.BuildSystemBlock(0xB7, 1, 0).GetLength(), 29);
}
