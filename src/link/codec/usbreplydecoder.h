#pragma once
// The USB reply decoder. The unit answers in 64-byte input reports, handed
// over with a report id 0 in front (65 bytes). A report holds one frame
//   [0] 0, [1] F5, [2] C0, [3] LEN, [4] cmd, [5] module, [6] offset or sub, [7…] LEN − 4 data bytes
// or a two-byte acknowledgement EE AA / EE BB / EE CC / EE DD at [1], [2].
// Records are longer than a report: they come in chunks of at most 25 words,
// collected in the assembly area and stored when the record's last chunk is in.
//
// A report is ignored, without popping, unless 0 ≤ LEN − 4 ≤ 57 (the data
// and checksum lie inside the report), a chunk fits the assembly area, and a
// system frame carries at least its fixed size. As on the other links a
// reply acts only when the head request has been transmitted.
#include <cstdint>

#include "link/codec/replystore.h"

class CUsbReplyDecoder
{
public:
    static constexpr int kReportSize = 65;
    static constexpr int kAssemblySize = 300;
    static constexpr int kAssemblyHeader = 6;
    static constexpr int kAssemblyData = kAssemblySize - kAssemblyHeader; // 294
    static constexpr int kMaxData = kReportSize - 8;                      // 57

    CUsbReplyDecoder() { ClearAssembly(); }

    // Decodes one report of len bytes (65 from the reader; a shorter one is
    // treated as if cut off there). bResetRx in the result asks the caller to
    // reset the serial/TCP receive state.
    CReplyOutcome Decode(const std::uint8_t* report, int len, CSendDataQueue& queue);

    // Word offsets of a module's chunks and the last one, −1 when none.
    static bool IsChunkOffset(int module, int offset);
    static int LastChunkOffset(int module);

    const std::uint8_t* GetAssembly() const { return m_byAssembly; }
    void ClearAssembly();

private:
    CReplyOutcome DecodeFrame(const std::uint8_t* r, int len, CSendDataQueue& queue);
    CReplyOutcome DecodeAck(std::uint8_t code, CSendDataQueue& queue);

    std::uint8_t m_byAssembly[kAssemblySize];
};
