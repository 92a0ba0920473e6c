/*
 * Writes decoded replies into the device parameter image, the mode-name tables and the link flags,
 * and judges whether a reply answers the queue's head. FitsHead and PopIfAnswered wrap
 * CSendDataQueue::Fit: only a Head fit pops the head, and a Duplicate fit is reported as owed.
 * NameRowFromHead and IsDisconnectHead read the transmitted head's frame to recover what a reply
 * does not say.
 */
#include "link/codec/replystore.h"

#include <algorithm>
#include <cstring>

#include "link/codec/linkstate.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

int CReplyStore::StoreRecordBytes(int module, const std::uint8_t* data, int nBytes)
{
    if (!image::IsModule(module) || !data || nBytes <= 0)
        return 0;
    // Module 1 records are stored from kMusicRightFirstEqWord rather than from word 0.
    const int first = module == 1 ? image::kMusicRightFirstEqWord : 0;
    // Copies whole little-endian words, at most the record's transfer size. For example, 13 bytes
    // give 6 words, and the odd last byte is ignored.
    const int words = std::min(nBytes / 2, CFrameBuilder::RecordTransferBytes(module) / 2);
    for (int i = 0; i < words; ++i)
        gDeviceParamImage.SetWord(module, first + i,
                                  static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    return words;
}

bool CReplyStore::StoreSystemValue(std::uint8_t sub, std::uint8_t lo, std::uint8_t hi)
{
    CDeviceParamImage& img = gDeviceParamImage;
    switch (sub) {
    // Only the link value uses both bytes. An unknown sub stores nothing and returns false.
    case image::SubSaveMode: img.m_wSaveMode = lo; return true;
    case image::SubCurMode: img.m_wCurMode = lo; return true;
    case image::SubLRLink: img.m_wLRLink = static_cast<std::uint16_t>(lo | (hi << 8)); return true;
    case image::SubPanelLock: img.m_wPanelLock = lo; return true;
    case image::SubInputCount: img.m_wInputCount = lo; return true;
    case image::SubModeLoadFlag: img.m_wModeLoadFlag = lo; return true;
    case image::SubHideSaveMode: img.m_wHideSaveMode = lo; return true;
    case image::SubHideCurMode: img.m_wHideCurMode = lo; return true;
    default: return false;
    }
}

void CReplyStore::StorePassword(const std::uint8_t* data)
{
    std::memcpy(gDeviceParamImage.m_byLockPassword, data, image::kPasswordLen);
}

int CReplyStore::NameRowFromHead(const CSendDataQueue& queue, std::uint8_t sub)
{
    if (!queue.IsHeadTransmitted())
        return -1;
    const CSendData* head = queue.GetHead();
    if (!head->Is(frame::kFrame9Len, frame::kCmdRead, frame::kModuleSystem, sub))
        return -1;
    // The row is the little-endian word in bytes 6 and 7 of the name read. An index out of range
    // gives -1, so nothing is stored.
    const int index = head->GetData()[6] | (head->GetData()[7] << 8);
    return image::IsModeIndex(index) ? index : -1;
}

bool CReplyStore::StoreName(std::uint8_t sub, int row, const std::uint8_t* data)
{
    if (!image::IsModeIndex(row))
        return false;
    auto& table = sub == image::SubHideModeName ? gHideModeNames : gModeNames;
    std::memcpy(table[row], data, image::kModeNameLen);
    return true;
}

bool CReplyStore::IsDisconnectHead(const CSendDataQueue& queue)
{
    if (!queue.IsHeadTransmitted())
        return false;
    const CSendData* head = queue.GetHead();
    // Matches a 9-byte system link write whose data bytes are AA 00.
    return head->Is(frame::kFrame9Len, frame::kCmdWrite, frame::kModuleSystem, frame::kSubLink) &&
           head->GetData()[6] == 0xAA && head->GetData()[7] == 0x00;
}

bool CReplyStore::IsDisconnectAnswer(const CSendDataQueue& queue)
{
    return gDisconnectPending && IsDisconnectHead(queue) && queue.Fit(CReplyKey::Ack()) == EReplyFit::Head;
}

UINT CReplyStore::MessageAfterRecord(int module)
{
    if (module == 24 && gHideModeRecallPending)
        return WM_HIDE_MODE_LOADED; // the handler clears the flag
    if (module == 25) {
        if (gModeRecallPending)
            return WM_MODE_LOADED; // the handler clears the flag
        if (gUploadPending) {
            // Cleared here, so a later module 25 record does not report the upload a second time.
            gUploadPending = 0;
            return WM_UPLOAD_DONE;
        }
    }
    return 0;
}

bool CReplyStore::FitsHead(const CSendDataQueue& queue, const CReplyKey& reply, CReplyOutcome& out)
{
    const EReplyFit fit = queue.Fit(reply);
    // bOwed is set on a Duplicate fit even though nothing is popped.
    out.bOwed = fit == EReplyFit::Duplicate;
    return fit == EReplyFit::Head;
}

void CReplyStore::PopIfAnswered(CSendDataQueue& queue, const CReplyKey& reply, CReplyOutcome& out)
{
    if (FitsHead(queue, reply, out))
        out.bPopped = queue.RemoveAnsweredHead(reply);
}
