#include "link/codec/usbreplydecoder.h"

#include <cstring>

#include "link/codec/linkstate.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

namespace {
constexpr std::uint8_t kStatusModule = 0x30;
constexpr int kStatusLen = 15;
constexpr int kStatusKeyByte = 10;

// Fixed data size of a system frame by its sub, 0 for a sub the unit does not send.
int SystemDataSize(std::uint8_t sub)
{
    switch (sub) {
    case image::SubModeName:
    case image::SubHideModeName:
        return image::kModeNameLen;
    case image::SubLockPassword:
        return image::kPasswordLen;
    case image::SubSaveMode:
    case image::SubCurMode:
    case image::SubLRLink:
    case image::SubPanelLock:
    case image::SubInputCount:
    case image::SubModeLoadFlag:
    case image::SubHideSaveMode:
    case image::SubHideCurMode:
        return 2;
    default:
        return 0;
    }
}
} // namespace

void CUsbReplyDecoder::ClearAssembly()
{
    std::memset(m_byAssembly, ' ', sizeof m_byAssembly);
}

int CUsbReplyDecoder::LastChunkOffset(int module)
{
    // The chunks the full read asks for: every whole 25 words of the record
    // as it travels, and one more when words remain (module 1's 75 words
    // thus end with a chunk at 75 that carries nothing but the two zeros).
    if (!image::IsModule(module))
        return -1;
    const int words = CFrameBuilder::RecordTransferBytes(module) / 2;
    return words / frame::kChunkWords * frame::kChunkWords;
}

bool CUsbReplyDecoder::IsChunkOffset(int module, int offset)
{
    return CFrameBuilder::ChunkDataLength(module, offset) >= 0;
}

CReplyOutcome CUsbReplyDecoder::Decode(const std::uint8_t* report, int len, CSendDataQueue& queue)
{
    if (!report || len <= 0)
        return {};
    gRetryCount = 0; // every report counts as an answer for the resend rule
    if (len < 3)
        return {};
    if (report[1] == 0xF5 && report[2] == 0xC0)
        return DecodeFrame(report, len, queue);
    if (report[1] == 0xEE)
        return DecodeAck(report[2], queue);
    return {};
}

CReplyOutcome CUsbReplyDecoder::DecodeFrame(const std::uint8_t* r, int len, CSendDataQueue& queue)
{
    CReplyOutcome out;
    if (len < 8)
        return out;
    const int n = r[3] - 4;
    // The data and the checksum after them must lie inside the report.
    if (n < 0 || n > kMaxData || 7 + n >= len)
        return out;
    const int module = r[5];
    const std::uint8_t* data = r + 7;

    if (image::IsModule(module)) {
        const int offset = r[6];
        if (!IsChunkOffset(module, offset) || 2 * offset + n > kAssemblyData)
            return out;
        out.bRecognised = true;
        // Only the chunk the head reads is collected.
        const CReplyKey key = CReplyKey::Block(module, offset);
        if (!CReplyStore::FitsHead(queue, key, out))
            return out;
        std::memcpy(m_byAssembly + kAssemblyHeader + 2 * offset, data, static_cast<std::size_t>(n));
        if (offset != LastChunkOffset(module)) {
            out.bPopped = queue.RemoveAnsweredHead(key);
            return out;
        }
        const int bytes = CFrameBuilder::RecordTransferBytes(module);
        m_byAssembly[2] = static_cast<std::uint8_t>(bytes + 4); // the record's length value
        CReplyStore::StoreRecordBytes(module, m_byAssembly + kAssemblyHeader, bytes);
        out.bPopped = queue.RemoveAnsweredHead(key);
        ClearAssembly();
        out.nMessage = CReplyStore::MessageAfterRecord(module);
        return out;
    }

    if (module == image::kSystemModule) {
        // Decoded straight from the report: a collected record in the
        // assembly area stays as it is.
        const std::uint8_t sub = r[6];
        const int size = SystemDataSize(sub);
        if (size == 0 || n < size)
            return out;
        out.bRecognised = true;
        const bool bName = sub == image::SubModeName || sub == image::SubHideModeName;
        const CReplyKey key = bName ? CReplyKey::Name(sub) : CReplyKey::System(sub);
        if (!CReplyStore::FitsHead(queue, key, out))
            return out;
        if (bName) {
            const int row = CReplyStore::NameRowFromHead(queue, sub);
            if (row < 0)
                return out;
            CReplyStore::StoreName(sub, row, data);
        } else if (sub == image::SubLockPassword) {
            CReplyStore::StorePassword(data);
        } else {
            CReplyStore::StoreSystemValue(sub, data[0], data[1]);
        }
        out.bPopped = queue.RemoveAnsweredHead(key);
        if (sub == image::SubHideCurMode)
            out.nMessage = WM_DEVICE_ONLINE;
        return out;
    }

    if (module == kStatusModule && r[3] == kStatusLen) {
        out.bRecognised = true;
        const CReplyKey key = CReplyKey::Block(kStatusModule);
        if (!CReplyStore::FitsHead(queue, key, out))
            return out;
        out.bPopped = queue.RemoveAnsweredHead(key);
        out.nMessage = WM_KEY_CONTROL_VALUE;
        out.wParam = data[kStatusKeyByte];
    }
    return out;
}

CReplyOutcome CUsbReplyDecoder::DecodeAck(std::uint8_t code, CSendDataQueue& queue)
{
    CReplyOutcome out;
    switch (code) {
    case 0xAA:
        break;
    case 0xBB:
        if (CReplyStore::IsDisconnectAnswer(queue)) {
            out.bRecognised = true;
            out.nMessage = WM_DEVICE_DISCONNECTED;
            return out;
        }
        if (!gDeviceAnswered)
            gHidNotConnected = 1;
        CReplyStore::PopIfAnswered(queue, CReplyKey::Ack(), out);
        break;
    case 0xCC:
        // Answers the handshake only; later EE CC remove nothing (one may be
        // the answer a resent handshake still owed).
        if (!gDeviceAnswered)
            CReplyStore::PopIfAnswered(queue, CReplyKey::Ack(), out);
        else
            out.bOwed = queue.Fit(CReplyKey::Ack()) == EReplyFit::Duplicate;
        gDeviceAnswered = 1;
        gHidAckReceived = 1;
        break;
    case 0xDD:
        gDeviceAnswered = 0;
        gHidNotConnected = 1;
        CReplyStore::PopIfAnswered(queue, CReplyKey::Ack(), out);
        break;
    default:
        return out;
    }
    out.bRecognised = true;
    out.bResetRx = true;
    return out;
}
