#pragma once
// The request batches of a connection: the full read that follows the
// handshake, the user-mode and hidden-mode recalls, and the uploads of a PC
// mode file and of a hidden preset. Each batch is built for one link: on
// USB a record travels in 25-word chunks, on the serial and TCP links as one
// whole-record request or block.
#include <vector>

#include "link/codec/linkstate.h"
#include "model/frame.h"

class CCommand;
class CFrameBuilder;

class CLinkBatches
{
public:
    // Word offsets of the chunks of a record on USB (0, 25, …); empty for a
    // module without a record.
    static std::vector<int> ChunkOffsets(int module);

    // Records 0..25, the 16 user mode names, system values 1, 2, 3, 4, 20,
    // 21, 5, the 16 hidden mode names, then 33 and 34 (the last reply).
    static std::vector<CFrame> FullRead(const CFrameBuilder& b, ELinkKind link);
    // Records 0..25 only.
    static std::vector<CFrame> ReadRecords(const CFrameBuilder& b, ELinkKind link);
    // The recall frame B7 1E 02 (mode − 1) when mode ≥ 1, then records 0..25.
    static std::vector<CFrame> ModeRecall(const CFrameBuilder& b, ELinkKind link, int mode);
    // B7 1E 22 (mode − 1) when mode ≥ 1, then records 22..24 (on USB also 25).
    static std::vector<CFrame> HideModeRecall(const CFrameBuilder& b, ELinkKind link, int mode);
    // Writes of records 0..25 from the image, then a read of record 25.
    static std::vector<CFrame> Upload(const CFrameBuilder& b, ELinkKind link);
    // Writes of records 22..24 only.
    static std::vector<CFrame> HideUpload(const CFrameBuilder& b, ELinkKind link);

    // Queues every frame; returns how many were queued.
    static int Queue(CCommand& command, std::vector<CFrame> frames);
};
