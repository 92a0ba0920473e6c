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
        for (int off = 0; off <= CUsbReplyDecoder::LastChunkOffset(m); off += 25)
            frames.push_back(b.BuildReadChunkFrame(static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(off)));
    }
    for (int i = 0; i < image::kModeCount; ++i)
        frames.push_back(b.BuildReadModeNameFrame(static_cast<std::uint16_t>(i)));
    for (std::uint8_t sub : {1, 2, 3, 4, 20, 21, 5})
        frames.push_back(b.BuildReadSystemFrame(sub));
    for (int i = 0; i < image::kModeCount; ++i)
        frames.push_back(b.BuildReadHideModeNameFrame(static_cast<std::uint16_t>(i)));
    for (std::uint8_t sub : {33, 34})
        frames.push_back(b.BuildReadHideSystemFrame(sub));
    return frames;
}
