// Fuzzed bytes as the unit's USB input reports, through the real decoder.
//   byte 0: link flags; then 64-byte reports, the last one possibly short
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "link/codec/linkstate.h"
#include "link/codec/usbreplydecoder.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

namespace {
void Refill(CSendDataQueue& queue, std::uint8_t seed)
{
    CFrameBuilder fb;
    const CFrame frames[] = {
        fb.BuildReadChunkFrame(seed % 27, (seed / 27 % 5) * 25), fb.BuildReadModeNameFrame(seed % 17),
        fb.BuildReadSystemFrame(seed % 35), fb.BuildConnectFrame(), fb.BuildDisconnectFrame(),
    };
    for (const CFrame& f : frames) {
        auto r = std::make_unique<CSendData>(f);
        r->SetSendPending(false);
        queue.Add(std::move(r));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    gDeviceParamImage.Clear();
    ResetLinkState();
    gDisconnectPending = data[0] & 1;
    gModeRecallPending = (data[0] >> 1) & 1;
    gHideModeRecallPending = (data[0] >> 2) & 1;
    gUploadPending = (data[0] >> 3) & 1;
    gDeviceAnswered = (data[0] >> 4) & 1;

    CUsbReplyDecoder decoder;
    CSendDataQueue queue;
    Refill(queue, data[0]);
    for (std::size_t at = 1; at < size; at += 64) {
        const std::size_t n = size - at < 64 ? size - at : 64;
        std::uint8_t report[CUsbReplyDecoder::kReportSize] = {};
        std::memcpy(report + 1, data + at, n);
        // The reader always hands over 65 bytes; a cut-off length is tried too.
        const int len = (data[at] & 0x80) ? static_cast<int>(n) + 1 : CUsbReplyDecoder::kReportSize;
        decoder.Decode(report, len, queue);
        if (queue.IsEmpty())
            Refill(queue, static_cast<std::uint8_t>(at));
    }
    return 0;
}
