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
constexpr int kStatusModule = 0x30;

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

std::vector<CReplyOutcome> CReplyDecoder::Feed(const std::uint8_t* data, int n, CSendDataQueue& queue)
{
    std::vector<CReplyOutcome> outs;
    if (!data || n <= 0)
        return outs;
    gRetryCount = 0;
    while (n > 0) {
        // What stays between reads is at most one unfinished reply, far
        // below the buffer's size; a full buffer is started afresh.
        if (m_nRxCount >= kRxBufferSize)
            Reset();
        const int piece = std::min(n, kRxBufferSize - m_nRxCount);
        std::memcpy(m_byRxBuffer + m_nRxCount, data, static_cast<std::size_t>(piece));
        m_nRxCount += piece;
        data += piece;
        n -= piece;
        // Every reply now whole, in the order they came.
        for (;;) {
            const CReplyOutcome out = TakeIn(queue);
            if (!out.bRecognised)
                break;
            outs.push_back(out);
        }
    }
    return outs;
}

void CReplyDecoder::Consume(int count)
{
    count = std::clamp(count, 0, m_nRxCount);
    std::memmove(m_byRxBuffer, m_byRxBuffer + count, static_cast<std::size_t>(m_nRxCount - count));
    std::memset(m_byRxBuffer + m_nRxCount - count, ' ', static_cast<std::size_t>(count));
    m_nRxCount -= count;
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
    while (m_nRxCount > 0 && !StartsLikeReply()) {
        // Look for the next byte that could start a reply and try from there.
        int skip = 1;
        while (skip < m_nRxCount && m_byRxBuffer[skip] != kAck && m_byRxBuffer[skip] != 0xF5)
            ++skip;
        Consume(skip);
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
            // Only the disconnect request's own acknowledgement ends the link,
            // never one an earlier resend of a write still owed.
            if (CReplyStore::IsDisconnectAnswer(queue)) {
                out.nMessage = WM_DEVICE_DISCONNECTED;
                break;
            }
            gDeviceAnswered = 1;
            CReplyStore::PopIfAnswered(queue, CReplyKey::Ack(), out);
            break;
        case kAckHello:
            gDeviceAnswered = 1;
            CReplyStore::PopIfAnswered(queue, CReplyKey::Ack(), out);
            break;
        default:
            return out; // cannot happen after the resynchronisation
        }
        Consume(2);
        out.bRecognised = true;
        return out;
    }

    if (b0 != 0xF5 || b1 != 0xC0 || m_nRxCount < 3)
        return out;
    const int L = ReplyLengthForLen(m_byRxBuffer[2]);
    if (L == 0 || m_nRxCount < L)
        return out;
    out = TakeFrame(L, queue);
    Consume(L);
    out.bRecognised = true;
    return out;
}

CReplyKey CReplyDecoder::KeyOf(int L) const
{
    const std::uint8_t module = m_byRxBuffer[4];
    const std::uint8_t sub = m_byRxBuffer[5];
    switch (L) {
    case kLenSystemValue:
        return CReplyKey::System(sub);
    case kLenPassword:
        return CReplyKey::System(image::SubLockPassword);
    case kLenStatus:
        return CReplyKey::Block(kStatusModule);
    case kLenName:
        if (module != image::kSystemModule || (sub != image::SubModeName && sub != image::SubHideModeName))
            return {};
        return CReplyKey::Name(sub);
    default:
        break;
    }
    const RecordRow* row = FindRecordRow(L);
    if (!row)
        return {};
    if (row->modules == 1)
        return CReplyKey::Block(row->firstModule); // known by its length alone
    // A module byte outside the family selects no record: the reply answers
    // nothing, and the head's resend reads the record again.
    if (module < row->firstModule || module >= row->firstModule + row->modules)
        return {};
    return CReplyKey::Block(module);
}

CReplyOutcome CReplyDecoder::TakeFrame(int L, CSendDataQueue& queue)
{
    CReplyOutcome out;
    // A reply acts only as the answer of the head that asked for it: a late
    // duplicate must not overwrite an edit made since, fill the next row, nor
    // remove an unsent request or a read of something else.
    const CReplyKey key = KeyOf(L);
    if (!CReplyStore::FitsHead(queue, key, out))
        return out;

    const std::uint8_t* f = m_byRxBuffer;
    const std::uint8_t sub = f[5];
    const std::uint8_t* data = f + 6;

    switch (L) {
    case kLenSystemValue:
        CReplyStore::StoreSystemValue(sub, data[0], data[1]);
        out.bPopped = queue.RemoveAnsweredHead(key);
        if (sub == image::SubHideCurMode)
            out.nMessage = WM_DEVICE_ONLINE; // the last reply of a full read
        return out;
    case kLenPassword:
        CReplyStore::StorePassword(data);
        out.bPopped = queue.RemoveAnsweredHead(key);
        return out;
    case kLenStatus:
        // The key-control value shows on every link.
        out.bPopped = queue.RemoveAnsweredHead(key);
        out.nMessage = WM_KEY_CONTROL_VALUE;
        out.wParam = f[kStatusKeyByte];
        return out;
    case kLenName: {
        const int row = CReplyStore::NameRowFromHead(queue, sub);
        if (row < 0)
            return out;
        CReplyStore::StoreName(sub, row, data);
        out.bPopped = queue.RemoveAnsweredHead(key);
        return out;
    }
    default:
        break;
    }

    const int target = key.A();
    CReplyStore::StoreRecordBytes(target, data, L - 7);
    out.bPopped = queue.RemoveAnsweredHead(key);
    out.nMessage = CReplyStore::MessageAfterRecord(target);
    return out;
}
