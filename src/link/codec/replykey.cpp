/*
 * Derives, from a request frame, the key of the reply it expects, and matches reply keys against
 * expected keys.
 */
#include "link/codec/replykey.h"

#include "link/codec/senddata.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

CReplyKey CReplyKey::ForRequest(const CSendData& request)
{
    const std::uint8_t* f = request.GetData();
    const int len = request.GetLength();
    // Frames that are too short, or of a form no reply names, expect kAny.
    if (!f || len < 7)
        return {EKind::kAny};
    const std::uint8_t cmd = f[3];
    if (cmd == frame::kCmdWrite)
        return Ack();
    if (cmd != frame::kCmdRead || f[4] != frame::kModuleSystem)
        return {EKind::kAny};
    const std::uint8_t sub = f[5];
    if (sub == frame::kSubReadRecord)
        // Stream: value = module (status block 0x30); USB: module, word offset.
        return len >= 9 ? Block(f[6], f[7]) : CReplyKey{EKind::kAny};
    if (sub == image::SubModeName || sub == image::SubHideModeName)
        return Name(sub);
    return System(sub);
}

bool CReplyKey::Answers(const CReplyKey& asked) const
{
    // kNone on either side never matches, so an unkeyed reply is not taken even for a kAny head.
    if (m_kind == EKind::kNone || asked.m_kind == EKind::kNone)
        return false;
    return asked.m_kind == EKind::kAny || *this == asked;
}
