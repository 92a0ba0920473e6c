/*
 * Builds the ordered frame vectors of each batch; nothing is sent here, and Queue hands a finished
 * batch to the command channel. Two shared helpers walk a module range: on USB each record becomes
 * one chunk frame per offset from ChunkOffsets, on any other link one whole-record read or block.
 * The recall batches put their optional mode-select write before the reads, so the records read
 * back are those of the newly chosen mode.
 */
#include "link/linkbatches.h"

#include "link/codec/usbreplydecoder.h"
#include "link/command.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

namespace {
// Modules 22 to 24 hold the hidden preset; 25 is the record read back after an upload and added to
// a hidden recall on USB.
constexpr int kFirstHiddenModule = 22;
constexpr int kLastHiddenModule = 24;
constexpr int kVolumeModule = 25;

// Both casts keep only the low bits, so callers pass module numbers and modes that fit.
auto U8(int v) { return static_cast<std::uint8_t>(v); }
auto U16(int v) { return static_cast<std::uint16_t>(v); }

void AddRecordReads(std::vector<CFrame>& out, const CFrameBuilder& b, ELinkKind link, int first, int last)
{
    for (int m = first; m <= last; ++m) {
        if (link != kLinkUsb) {
            out.push_back(b.BuildReadModuleFrame(U16(m)));
            continue;
        }
        // A module with no record yields no offsets, so on USB it gets no frame at all, while
        // other links still get a whole-record request for it.
        for (int off : CLinkBatches::ChunkOffsets(m))
            out.push_back(b.BuildReadChunkFrame(U8(m), U8(off)));
    }
}

void AddRecordWrites(std::vector<CFrame>& out, const CFrameBuilder& b, ELinkKind link, int first, int last)
{
    for (int m = first; m <= last; ++m) {
        if (link != kLinkUsb) {
            out.push_back(b.BuildModuleBlock(frame::kCmdWrite, U8(m), 0));
            continue;
        }
        for (int off : CLinkBatches::ChunkOffsets(m))
            out.push_back(b.BuildModuleChunk(frame::kCmdWrite, U8(m), U8(off), U8(off)));
    }
}
} // namespace

std::vector<int> CLinkBatches::ChunkOffsets(int module)
{
    std::vector<int> offsets;
    if (!image::IsModule(module))
        return offsets;
    // Offsets go up in steps of kChunkWords up to and including LastChunkOffset: with steps of 25
    // and a last offset of 50, the offsets are 0, 25 and 50, which makes three chunk frames.
    for (int off = 0; off <= CUsbReplyDecoder::LastChunkOffset(module); off += frame::kChunkWords)
        offsets.push_back(off);
    return offsets;
}

std::vector<CFrame> CLinkBatches::ReadRecords(const CFrameBuilder& b, ELinkKind link)
{
    std::vector<CFrame> out;
    AddRecordReads(out, b, link, 0, image::kModuleCount - 1);
    return out;
}

std::vector<CFrame> CLinkBatches::FullRead(const CFrameBuilder& b, ELinkKind link)
{
    // The batch starts with the same record reads as ReadRecords; the hidden system reads are
    // added last, so their reply ends the batch.
    std::vector<CFrame> out = ReadRecords(b, link);
    for (int i = 0; i < image::kModeCount; ++i)
        out.push_back(b.BuildReadModeNameFrame(U16(i)));
    for (std::uint8_t sub : {image::SubSaveMode, image::SubCurMode, image::SubLRLink, image::SubPanelLock,
                             image::SubInputCount, image::SubModeLoadFlag, image::SubLockPassword})
        out.push_back(b.BuildReadSystemFrame(sub));
    for (int i = 0; i < image::kModeCount; ++i)
        out.push_back(b.BuildReadHideModeNameFrame(U16(i)));
    for (std::uint8_t sub : {image::SubHideSaveMode, image::SubHideCurMode})
        out.push_back(b.BuildReadHideSystemFrame(sub));
    return out;
}

std::vector<CFrame> CLinkBatches::ModeRecall(const CFrameBuilder& b, ELinkKind link, int mode)
{
    std::vector<CFrame> out;
    // Modes count from 1 while the unit's value counts from 0: mode 3 writes 2. Mode 0 or below
    // sends no select write, only the reads.
    if (mode >= 1)
        out.push_back(b.BuildFrame9(frame::kCmdWrite, frame::kModuleSystem, image::SubCurMode, U16(mode - 1)));
    AddRecordReads(out, b, link, 0, image::kModuleCount - 1);
    return out;
}

std::vector<CFrame> CLinkBatches::HideModeRecall(const CFrameBuilder& b, ELinkKind link, int mode)
{
    std::vector<CFrame> out;
    if (mode >= 1)
        out.push_back(b.BuildFrame9(frame::kCmdWrite, frame::kModuleSystem, image::SubHideCurMode, U16(mode - 1)));
    AddRecordReads(out, b, link, kFirstHiddenModule, kLastHiddenModule);
    // Module 25 is read only on USB; other links get modules 22 to 24 alone.
    if (link == kLinkUsb)
        AddRecordReads(out, b, link, kVolumeModule, kVolumeModule);
    return out;
}

std::vector<CFrame> CLinkBatches::Upload(const CFrameBuilder& b, ELinkKind link)
{
    std::vector<CFrame> out;
    AddRecordWrites(out, b, link, 0, image::kModuleCount - 1);
    // Read back as a whole record on every link; its arrival ends the upload.
    out.push_back(b.BuildReadModuleFrame(U16(kVolumeModule)));
    return out;
}

std::vector<CFrame> CLinkBatches::HideUpload(const CFrameBuilder& b, ELinkKind link)
{
    std::vector<CFrame> out;
    AddRecordWrites(out, b, link, kFirstHiddenModule, kLastHiddenModule);
    return out;
}

int CLinkBatches::Queue(CCommand& command, std::vector<CFrame> frames)
{
    int n = 0;
    for (CFrame& f : frames)
        n += command.Enqueue(std::move(f)) ? 1 : 0;
    return n;
}
