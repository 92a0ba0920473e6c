// Fuzzed bytes as the unit's serial/TCP replies, through the real decoder,
// with a queue of the requests a session sends.
//   byte 0: link flags (disconnect, recall, hidden recall, upload pending)
//   then:   pieces, each a length byte followed by that many reply bytes
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "link/codec/linkstate.h"
#include "link/codec/replydecoder.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

namespace {
void Refill(CSendDataQueue& queue, std::uint8_t seed)
{
    CFrameBuilder fb;
    const CFrame frames[] = {
        fb.BuildReadModuleFrame(seed % 27),  fb.BuildReadModeNameFrame(seed % 17),
        fb.BuildReadHideModeNameFrame(seed % 16), fb.BuildReadSystemFrame(seed % 35),
        fb.BuildDisconnectFrame(),           fb.BuildFrame9(0xB7, seed % 26, seed, 300),
    };
    for (const CFrame& f : frames) {
        auto r = std::make_unique<CSendData>(f);
        r->SetSendPending((seed & 1) != 0 && queue.IsEmpty());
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

    CReplyDecoder decoder;
    CSendDataQueue queue;
    Refill(queue, data[0]);
    std::size_t at = 1;
    while (at < size) {
        const std::size_t n = data[at++];
        const std::size_t take = n < size - at ? n : size - at;
        decoder.Feed(data + at, static_cast<int>(take), queue);
        at += take;
        if (decoder.GetRxCount() < 0 || decoder.GetRxCount() > CReplyDecoder::kRxBufferSize)
            std::abort();
        if (queue.IsEmpty())
            Refill(queue, static_cast<std::uint8_t>(at));
        else
            queue.GetHead()->SetSendPending(false); // the link tick sends it
    }
    return 0;
}
