/*
 * Builds the request batches the tests send and the predicates that pick requests out of what the
 * unit received. FullReadFrames assembles the full read as CFrame objects in a fixed order, and
 * ToBytes turns them into raw byte vectors for comparison. The predicates read raw frames at fixed
 * offsets: byte 3 is the command, byte 4 the module, byte 5 the sub-address, and bytes 6 and 7 the
 * value, low byte first.
 */
#include "linkrequests.h"

#include "link/codec/usbreplydecoder.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

std::vector<CFrame> FullReadFrames(bool bUsb)
{
    CFrameBuilder b;
    std::vector<CFrame> frames;
    for (int m = 0; m < image::kModuleCount; ++m) {
        if (!bUsb) {
            frames.push_back(b.BuildReadModuleFrame(static_cast<std::uint16_t>(m)));
            continue;
        }
        // On USB each module is read in chunks at offsets stepping by 25 up to and including
        // LastChunkOffset(m), so a last offset of 50 gives three chunk reads at 0, 25 and 50.
        for (int off = 0; off <= CUsbReplyDecoder::LastChunkOffset(m); off += 25)
            frames.push_back(b.BuildReadChunkFrame(static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(off)));
    }
    for (int i = 0; i < image::kModeCount; ++i)
        frames.push_back(b.BuildReadModeNameFrame(static_cast<std::uint16_t>(i)));
    // The order of these sub-addresses is the order the unit receives them; 34 comes last in the
    // list.
    for (std::uint8_t sub : {1, 2, 3, 4, 20, 21, 5})
        frames.push_back(b.BuildReadSystemFrame(sub));
    for (int i = 0; i < image::kModeCount; ++i)
        frames.push_back(b.BuildReadHideModeNameFrame(static_cast<std::uint16_t>(i)));
    for (std::uint8_t sub : {33, 34})
        frames.push_back(b.BuildReadHideSystemFrame(sub));
    return frames;
}

std::vector<RequestBytes> ToBytes(const std::vector<CFrame>& frames)
{
    std::vector<RequestBytes> out;
    for (const CFrame& f : frames)
        out.push_back(f.GetBytes());
    return out;
}

namespace {
bool IsRead9(const RequestBytes& f, std::uint8_t sub, int value)
{
    // Only 9-byte frames match, and the value is rebuilt little-endian, so f[6] = 0x30 with f[7] =
    // 0 gives 0x30, the value IsPoll looks for.
    return f.size() == 9 && f[3] == frame::kCmdRead && f[4] == frame::kModuleSystem && f[5] == sub &&
           (f[6] | (f[7] << 8)) == value;
}
} // namespace

bool IsHandshake(const RequestBytes& b)
{
    // Only the low value byte is checked here; byte 7 is ignored.
    return b.size() == 9 && b[3] == frame::kCmdWrite && b[4] == frame::kModuleSystem && b[5] == frame::kSubLink &&
           b[6] == 0x11;
}

bool IsPoll(const RequestBytes& b)
{
    return IsRead9(b, frame::kSubReadRecord, 0x30);
}

RequestMatch UserNameRead(int row)
{
    return [row](const RequestBytes& f) { return IsRead9(f, image::SubModeName, row); };
}

RequestMatch HiddenNameRead(int row)
{
    return [row](const RequestBytes& f) { return IsRead9(f, image::SubHideModeName, row); };
}

RequestMatch BlockWrite(int module)
{
    return [module](const RequestBytes& f) {
        // A length above 9 separates block writes from the 9-byte word frames that share the
        // command, module and sub-address bytes, and byte 6 then holds the module number.
        return f.size() > 9 && f[3] == frame::kCmdWrite && f[4] == frame::kModuleSystem &&
               f[5] == frame::kSubBlock && f[6] == module;
    };
}
