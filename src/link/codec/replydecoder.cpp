#include "link/codec/replydecoder.h"

#include <algorithm>
#include <cstring>

#include "link/codec/linkstate.h"
#include "model/deviceparamimage.h"

namespace {
constexpr std::uint8_t kAck = 0xEE;
constexpr std::uint8_t kAckReset = 0xAA;
constexpr std::uint8_t kAckWrite = 0xBB;
constexpr std::uint8_t kAckHello = 0xCC;

// Reply lengths: L = 7 + data bytes.
constexpr int kLenSystemValue = 9;
constexpr int kLenPassword = 11;
constexpr int kLenStatus = 18;
constexpr int kLenName = 27;
constexpr int kStatusKeyByte = 16; // data byte 10

// Record replies: total length → first module of the family and family size.
struct RecordRow {
    int length;
    int firstModule;
    int modules;
};
constexpr RecordRow kRecordRows[] = {
    {29, 25, 1},  {59, 22, 3},  {69, 2, 1},   {71, 20, 1}, {93, 21, 1},  {99, 7, 1},
    {105, 5, 2},  {149, 8, 12}, {157, 1, 1},  {197, 0, 1}, {237, 3, 2},
};

const RecordRow* FindRecordRow(int L)
{
    for (const RecordRow& r : kRecordRows)
        if (r.length == L)
            return &r;
    return nullptr;
}
} // namespace

void CReplyDecoder::Reset()
{
    m_nRxCount = 0;
    std::memset(m_byRxBuffer, ' ', sizeof m_byRxBuffer);
}

int CReplyDecoder::ReplyLengthForLen(std::uint8_t len)
{
    const int L = len + 3;
    if (L == kLenSystemValue || L == kLenPassword || L == kLenStatus || L == kLenName)
        return L;
    return FindRecordRow(L) ? L : 0;
}

CReplyOutcome CReplyDecoder::Feed(const std::uint8_t* data, int n, CSendDataQueue& queue)
{
    if (!data || n <= 0)
        return {};
    gRetryCount = 0;
    CReplyOutcome out;
    while (n > 0) {
        const int piece = std::min(n, kRxBufferSize);
        if (m_nRxCount + piece > kRxBufferSize)
            Reset();
        std::memcpy(m_byRxBuffer + m_nRxCount, data, static_cast<std::size_t>(piece));
        m_nRxCount += piece;
        data += piece;
        n -= piece;
        out = TakeIn(queue);
        if (out.bRecognised)
            break; // the rest of this read went with the reset
    }
    return out;
}

bool CReplyDecoder::StartsLikeReply() const
{
    const std::uint8_t* b = m_byRxBuffer;
    if (b[0] == kAck)
        return m_nRxCount < 2 || b[1] == kAckReset || b[1] == kAckWrite || b[1] == kAckHello;
    if (b[0] != 0xF5)
        return false;
    if (m_nRxCount >= 2 && b[1] != 0xC0)
        return false;
    return m_nRxCount < 3 || ReplyLengthForLen(b[2]) != 0;
}

void CReplyDecoder::Resynchronise()
{
    int skip = 0;
    while (m_nRxCount > 0 && !StartsLikeReply()) {
        // Look for the next byte that could start a reply and try from there.
        skip = 1;
        while (skip < m_nRxCount && m_byRxBuffer[skip] != kAck && m_byRxBuffer[skip] != 0xF5)
            ++skip;
        std::memmove(m_byRxBuffer, m_byRxBuffer + skip, static_cast<std::size_t>(m_nRxCount - skip));
        std::memset(m_byRxBuffer + m_nRxCount - skip, ' ', static_cast<std::size_t>(skip));
        m_nRxCount -= skip;
    }
}

CReplyOutcome CReplyDecoder::TakeIn(CSendDataQueue& queue)
{
    CReplyOutcome out;
    Resynchronise();
    if (m_nRxCount < 2)
        return out;
    const std::uint8_t b0 = m_byRxBuffer[0];
    const std::uint8_t b1 = m_byRxBuffer[1];

    if (b0 == kAck) {
        switch (b1) {
        case kAckReset:
            break;
        case kAckWrite:
            // Only the disconnect request's own acknowledgement ends the link.
            if (gDisconnectPending && CReplyStore::IsDisconnectHead(queue)) {
                out.nMessage = WM_DEVICE_DISCONNECTED;
                break;
            }
            gDeviceAnswered = 1;
            out.bPopped = CReplyStore::PopIfTransmitted(queue);
            break;
        case kAckHello:
            gDeviceAnswered = 1;
            out.bPopped = CReplyStore::PopIfTransmitted(queue);
            break;
        default:
            return out; // cannot happen after the resynchronisation
        }
        Reset();
        out.bRecognised = out.bResetRx = true;
        return out;
    }

    if (b0 != 0xF5 || b1 != 0xC0 || m_nRxCount < 3)
        return out;
    const int L = ReplyLengthForLen(m_byRxBuffer[2]);
    if (L == 0 || m_nRxCount < L)
        return out;
    out = TakeFrame(L, queue);
    Reset();
    out.bRecognised = out.bResetRx = true;
    return out;
}

CReplyOutcome CReplyDecoder::TakeFrame(int L, CSendDataQueue& queue)
{
    CReplyOutcome out;
    // A reply answers nothing unless its request is out: a late duplicate
    // must not overwrite an edit made since, nor remove an unsent request.
    if (!queue.IsHeadTransmitted())
        return out;

    const std::uint8_t* f = m_byRxBuffer;
    const std::uint8_t module = f[4];
    const std::uint8_t sub = f[5];
    const std::uint8_t* data = f + 6;

    switch (L) {
    case kLenSystemValue:
        CReplyStore::StoreSystemValue(sub, data[0], data[1]);
        out.bPopped = queue.RemoveHead();
        if (sub == image::SubHideCurMode)
            out.nMessage = WM_DEVICE_ONLINE; // the last reply of a full read
        return out;
    case kLenPassword:
        CReplyStore::StorePassword(data);
        out.bPopped = queue.RemoveHead();
        return out;
    case kLenStatus:
        // The key-control value shows on every link.
        out.bPopped = queue.RemoveHead();
        out.nMessage = WM_KEY_CONTROL_VALUE;
        out.wParam = f[kStatusKeyByte];
        return out;
    case kLenName: {
        if (module != image::kSystemModule ||
            (sub != image::SubModeName && sub != image::SubHideModeName))
            return out;
        const int row = CReplyStore::NameRowFromHead(queue, sub);
        if (row < 0)
            return out;
        CReplyStore::StoreName(sub, row, data);
        out.bPopped = queue.RemoveHead();
        return out;
    }
    default:
        break;
    }

    const RecordRow* row = FindRecordRow(L);
    if (!row)
        return out;
    int target = row->firstModule;
    if (row->modules > 1) {
        const bool inFamily = module >= row->firstModule && module < row->firstModule + row->modules;
        if (!inFamily) {
            // A module byte outside the family selects no record: nothing is
            // stored and the head stays, so its resend reads the record again.
            return out;
        }
        target = module;
    }
    CReplyStore::StoreRecordBytes(target, data, L - 7);
    out.bPopped = queue.RemoveHead();
    out.nMessage = CReplyStore::MessageAfterRecord(target);
    return out;
}
