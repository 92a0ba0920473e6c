/*
 * Builds every outgoing command frame from one layout. MakeFrame writes the header, LEN, the
 * cmd/module/sub triple, the payload and the checksum, and each public builder either fills a
 * two-byte value or no payload around it, or checks a length and payload first. Record-carrying
 * frames copy words out of the device parameter image given at construction, each word as two
 * bytes, low first. Arguments the unit cannot take yield an empty CFrame, never a partial one.
 */
#include "model/framebuilder.h"

#include <cstring>
#include <vector>

using frame::kCmdRead;
using frame::kCmdWrite;
using frame::kModuleSystem;

// Adds the constant head byte rather than frame[0], then bytes 3 through len−2, so C0, LEN and the
// checksum slot are never summed. For the connect frame F5 C0 06 B7 1E 30 11 00 the sum is
// 0xF5+0xB7+0x1E+0x30+0x11+0x00 = 0x20B, giving checksum 0x0B.
std::uint8_t CFrameBuilder::Checksum(const std::uint8_t* frame, int len)
{
    unsigned sum = frame::kHead0;
    for (int i = 3; i < len - 1; ++i)
        sum += frame[i];
    return static_cast<std::uint8_t>(sum);
}

// Header plus payload plus checksum; LEN = 3 (cmd, module, sub) + n + 1.
static CFrame MakeFrame(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub,
                        const std::uint8_t* payload, int n)
{
    // Seven fixed bytes: two head bytes, LEN, cmd, module, sub and the checksum; LEN then counts
    // cmd, module, sub, the n payload bytes and the checksum, so n = 2 gives LEN 6.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) + 7);
    bytes[0] = frame::kHead0;
    bytes[1] = frame::kHead1;
    bytes[2] = static_cast<std::uint8_t>(n + 4);
    bytes[3] = cmd;
    bytes[4] = module;
    bytes[5] = sub;
    // Skipped for n = 0, so the null payload of a 7-byte frame never reaches memcpy.
    if (n > 0)
        std::memcpy(&bytes[6], payload, static_cast<std::size_t>(n));
    // Runs last, once every summed byte is in place.
    bytes.back() = CFrameBuilder::Checksum(bytes.data(), static_cast<int>(bytes.size()));
    return CFrame(std::move(bytes));
}

CFrame CFrameBuilder::BuildFrame9(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub,
                                  std::uint16_t value) const
{
    // Splits the value low byte first: 0x0011 travels as 11 00.
    return BuildFrame9Bytes(cmd, module, sub, static_cast<std::uint8_t>(value & 0xFF),
                            static_cast<std::uint8_t>(value >> 8));
}

CFrame CFrameBuilder::BuildFrame9Bytes(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub,
                                       std::uint8_t low, std::uint8_t high) const
{
    const std::uint8_t value[2] = {low, high};
    return MakeFrame(cmd, module, sub, value, 2);
}

CFrame CFrameBuilder::BuildFrame7(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub) const
{
    return MakeFrame(cmd, module, sub, nullptr, 0);
}

CFrame CFrameBuilder::BuildFrameLong(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub,
                                     const std::uint8_t* data, int n) const
{
    // Keeps LEN within one byte: 251 payload bytes plus 4 is 255.
    if (n < 0 || n > frame::kMaxLongPayload || (!data && n > 0))
        return {};
    return MakeFrame(cmd, module, sub, data, n);
}

CFrame CFrameBuilder::BuildFrameChunk(std::uint8_t cmd, std::uint8_t module, std::uint8_t offset,
                                      const std::uint8_t* data, int n) const
{
    if (n < 0 || n > frame::kMaxChunkData || (!data && n > 0))
        return {};
    // The chunk payload is module, offset, then the data, so n + 2 stays within kMaxLongPayload.
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(n) + 2);
    payload[0] = module;
    payload[1] = offset;
    if (n > 0)
        std::memcpy(&payload[2], data, static_cast<std::size_t>(n));
    return MakeFrame(cmd, kModuleSystem, frame::kSubBlock, payload.data(), n + 2);
}

int CFrameBuilder::RecordTransferBytes(int module)
{
    if (!image::IsModule(module))
        return 0;
    // Module 1 sends only its EQ words; every other module sends its whole word count, doubled to
    // bytes.
    return 2 * (module == 1 ? image::kMusicRightEqWords : image::kWordCount[module]);
}

// The record's bytes as they travel, low byte first, followed by `extra` zeros.
static std::vector<std::uint8_t> RecordBytes(const CDeviceParamImage& img, int module, int extra)
{
    // Word offset where module 1's transferred EQ words begin in its record; 0 for other modules.
    const int first = module == 1 ? image::kMusicRightFirstEqWord : 0;
    const int words = CFrameBuilder::RecordTransferBytes(module) / 2;
    const std::uint16_t* record = img.Record(module);
    // Trailing zeros let a chunk read past the last record word and still stay inside the vector.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(2 * words + extra), 0);
    for (int w = 0; w < words; ++w) {
        const std::uint16_t v = record[first + w];
        bytes[2 * w] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[2 * w + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return bytes;
}

CFrame CFrameBuilder::BuildModuleBlock(std::uint8_t cmd, std::uint8_t module, std::uint8_t d) const
{
    if (!image::IsModule(module))
        return {};
    std::vector<std::uint8_t> record = RecordBytes(m_image, module, 0);
    std::vector<std::uint8_t> payload;
    payload.reserve(record.size() + 2);
    payload.push_back(module);
    payload.push_back(d);
    payload.insert(payload.end(), record.begin(), record.end());
    return BuildFrameLong(cmd, kModuleSystem, frame::kSubBlock, payload.data(),
                          static_cast<int>(payload.size()));
}

int CFrameBuilder::ChunkDataLength(int module, int chunk)
{
    const int bytes = RecordTransferBytes(module);
    // The chunk must start on a 25-word boundary and no later than the record's end; starting
    // exactly at the end is allowed and yields the two-zero chunk.
    if (bytes == 0 || chunk < 0 || chunk % frame::kChunkWords != 0 || 2 * chunk > bytes)
        return -1;
    // Full chunks while 50 bytes remain; the last one carries the rest and
    // two zero bytes (a record of 150 bytes thus ends with a chunk of just those).
    const int remaining = bytes - 2 * chunk;
    // For a record of 120 bytes, chunks 0 and 25 carry 50 bytes each and chunk 50 leaves 20 bytes,
    // so it carries 22.
    return remaining >= frame::kChunkBytes ? frame::kChunkBytes : remaining + 2;
}

CFrame CFrameBuilder::BuildModuleChunk(std::uint8_t cmd, std::uint8_t module, std::uint8_t offset,
                                       std::uint8_t chunk) const
{
    const int n = ChunkDataLength(module, chunk);
    if (n < 0)
        return {};
    // Padding by kChunkBytes covers the last chunk's two extra zero bytes.
    const std::vector<std::uint8_t> record = RecordBytes(m_image, module, frame::kChunkBytes);
    // Word offset to byte offset: chunk 25 starts at byte 50.
    return BuildFrameChunk(cmd, module, offset, record.data() + 2 * chunk, n);
}

CFrame CFrameBuilder::BuildSystemBlock(std::uint8_t cmd, std::uint8_t type, int nModeIndex) const
{
    if (type == frame::kSystemBlockPassword)
        return BuildFrameLong(cmd, kModuleSystem, type, m_image.m_byLockPassword, image::kPasswordLen);
    if (type != frame::kSystemBlockSaveMode && type != frame::kSystemBlockHideSaveMode)
        return {};
    // The unit's mode indexes may be any byte: only rows 0..15 exist.
    if (!image::IsModeIndex(nModeIndex))
        return {};
    const auto& names = type == frame::kSystemBlockSaveMode ? m_image.m_byModeNames : m_image.m_byHideModeNames;
    // Mode index and a zero byte, then the name row; the rest of the array is zero-initialised
    // before the copy.
    std::uint8_t payload[2 + image::kModeNameLen] = {static_cast<std::uint8_t>(nModeIndex), 0};
    std::memcpy(payload + 2, names[nModeIndex], image::kModeNameLen);
    return BuildFrameLong(cmd, kModuleSystem, type, payload, sizeof payload);
}

CFrame CFrameBuilder::BuildConnectFrame() const
{
    return BuildFrame9(kCmdWrite, kModuleSystem, frame::kSubLink, 0x0011);
}

CFrame CFrameBuilder::BuildDisconnectFrame() const
{
    return BuildFrame9(kCmdWrite, kModuleSystem, frame::kSubLink, 0x00AA);
}

CFrame CFrameBuilder::BuildReadModuleFrame(std::uint16_t value) const
{
    return BuildFrame9(kCmdRead, kModuleSystem, frame::kSubReadRecord, value);
}

CFrame CFrameBuilder::BuildReadChunkFrame(std::uint8_t module, std::uint8_t offset) const
{
    // Module and offset travel as the two value bytes rather than as one 16-bit value.
    return BuildFrame9Bytes(kCmdRead, kModuleSystem, frame::kSubReadRecord, module, offset);
}

CFrame CFrameBuilder::BuildReadModeNameFrame(std::uint16_t index) const
{
    return BuildFrame9(kCmdRead, kModuleSystem, image::SubModeName, index);
}

CFrame CFrameBuilder::BuildReadHideModeNameFrame(std::uint16_t index) const
{
    return BuildFrame9(kCmdRead, kModuleSystem, image::SubHideModeName, index);
}

CFrame CFrameBuilder::BuildReadSystemFrame(std::uint8_t sub) const
{
    return BuildFrame7(kCmdRead, kModuleSystem, sub);
}

CFrame CFrameBuilder::BuildReadHideSystemFrame(std::uint8_t sub) const
{
    return BuildFrame7(kCmdRead, kModuleSystem, sub);
}

CFrame CFrameBuilder::BuildResetEqFrame(std::uint8_t module) const
{
    // The module to reset goes in the sub position, with value 1, addressed to the EQ reset
    // module.
    return BuildFrame9(kCmdWrite, frame::kModuleEqReset, module, 0x0001);
}

CFrame CFrameBuilder::BuildRecallModeFrame(std::uint16_t value) const
{
    return BuildFrame9(kCmdWrite, kModuleSystem, image::SubCurMode, value);
}
