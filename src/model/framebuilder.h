#pragma once
// Builders of every frame the PC sends to the unit.
//
//   F5 C0 LEN cmd module sub payload… chk
//
// LEN counts the bytes after it, checksum included; the checksum is the low
// byte of 0xF5 plus every byte from cmd up to the checksum (C0 and LEN are
// not summed). 16-bit values travel low byte first. Whole records are copied
// out of the device parameter image as the unit stores them.
//
// Each builder returns the frame as a CFrame value; an empty CFrame means the
// arguments name nothing the unit knows and nothing must be queued. The model
// root derives from this class, so the builders are reached as operations of
// the model (BuildFrame9, BuildModuleBlock, …).
#include <cstdint>

#include "model/deviceparamimage.h"
#include "model/frame.h"

namespace frame {
constexpr std::uint8_t kHead0 = 0xF5;
constexpr std::uint8_t kHead1 = 0xC0;
constexpr std::uint8_t kCmdWrite = 0xB7;     // write or command
constexpr std::uint8_t kCmdRead = 0xB0;      // read request
constexpr std::uint8_t kModuleSystem = 0x1E; // system values (and block/chunk carrier)
constexpr std::uint8_t kModuleEqReset = 0x1A;
constexpr std::uint8_t kSubBlock = 0x0F;     // whole-record block or chunk write
constexpr std::uint8_t kSubReadRecord = 0x10;
constexpr std::uint8_t kSubLink = 0x30;      // handshake and disconnect

constexpr int kFrame9Len = 9;
constexpr int kFrame7Len = 7;
// LEN is one byte: a long frame carries at most 255 − 4 payload bytes,
// a chunk frame (module and offset bytes in front of the data) 255 − 6.
constexpr int kMaxLongPayload = 251;
constexpr int kMaxChunkData = 249;
constexpr int kChunkBytes = 50;              // a chunk frame then fits one 65-byte HID report
constexpr int kChunkWords = kChunkBytes / 2; // chunk offsets step by 25 words

// System block types (the sub of the frame they become).
constexpr std::uint8_t kSystemBlockSaveMode = 1;
constexpr std::uint8_t kSystemBlockPassword = 5;
constexpr std::uint8_t kSystemBlockHideSaveMode = 33;
} // namespace frame

class CFrameBuilder
{
public:
    explicit CFrameBuilder(const CDeviceParamImage& image = gDeviceParamImage) : m_image(image) {}

    // Low byte of 0xF5 + bytes 3 … len−2 of a complete frame of len bytes.
    static std::uint8_t Checksum(const std::uint8_t* frame, int len);

    // General forms.
    CFrame BuildFrame9(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub, std::uint16_t value) const;
    CFrame BuildFrame9Bytes(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub,
                            std::uint8_t low, std::uint8_t high) const;
    CFrame BuildFrame7(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub) const;
    // Empty when n is negative, above kMaxLongPayload, or data is null with n > 0.
    CFrame BuildFrameLong(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub,
                          const std::uint8_t* data, int n) const;
    // F5 C0 LEN cmd 1E 0F module offset data[n] chk; empty above kMaxChunkData.
    CFrame BuildFrameChunk(std::uint8_t cmd, std::uint8_t module, std::uint8_t offset,
                           const std::uint8_t* data, int n) const;

    // One whole record (module 1: its EQ words 10..84) as payload
    // [module, d, record bytes]; empty for a module without a record.
    CFrame BuildModuleBlock(std::uint8_t cmd, std::uint8_t module, std::uint8_t d) const;
    // Part of a record from word `chunk` on (0, 25, 50, …); empty for a chunk
    // the module does not have. The offset byte is the caller's `offset`.
    CFrame BuildModuleChunk(std::uint8_t cmd, std::uint8_t module, std::uint8_t offset,
                            std::uint8_t chunk) const;
    // System block 1 (store user mode nModeIndex under its name row), 33 (the
    // same for a hidden mode) or 5 (the lock password of the image; nModeIndex
    // unused). Empty for another type or a mode index outside 0..15.
    CFrame BuildSystemBlock(std::uint8_t cmd, std::uint8_t type, int nModeIndex) const;

    // Fixed frames.
    CFrame BuildConnectFrame() const;                       // B7 1E 30 0x0011
    CFrame BuildDisconnectFrame() const;                    // B7 1E 30 0x00AA
    CFrame BuildReadModuleFrame(std::uint16_t value) const; // B0 1E 10 value
    CFrame BuildReadChunkFrame(std::uint8_t module, std::uint8_t offset) const;
    CFrame BuildReadModeNameFrame(std::uint16_t index) const;     // B0 1E 00 index
    CFrame BuildReadHideModeNameFrame(std::uint16_t index) const; // B0 1E 20 index
    CFrame BuildReadSystemFrame(std::uint8_t sub) const;          // B0 1E sub
    CFrame BuildReadHideSystemFrame(std::uint8_t sub) const;      // B0 1E sub
    CFrame BuildResetEqFrame(std::uint8_t module) const;          // B7 1A module 0x0001
    CFrame BuildRecallModeFrame(std::uint16_t value) const;       // B7 1E 02 value

    // Bytes of a record that whole-record transfers carry (module 1: 150),
    // 0 for a module without a record.
    static int RecordTransferBytes(int module);
    // Data bytes of chunk `chunk` (a word offset) of a module, −1 when the
    // module has no such chunk. Chunks run 0, 25, 50, … while this is ≥ 0.
    static int ChunkDataLength(int module, int chunk);

private:
    const CDeviceParamImage& m_image;
};
