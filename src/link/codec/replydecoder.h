#pragma once
// The serial and TCP reply decoder. Reply bytes arrive as a plain stream, a
// reply possibly split over several reads. They accumulate in the receive
// buffer from one reset to the next; a reply is taken in when the buffer
// starts with it whole:
//  - EE AA, EE BB or EE CC (an EE CC may carry two or four more bytes), or
//  - F5 C0 LEN … whose total length LEN + 3 is one of the reply lengths the
//    unit sends, once all of those bytes are in. The length comes from the
//    reply itself, so the first piece of a split reply is never taken for a
//    shorter reply, and each reply row copies exactly its fixed size.
// Bytes in front of anything that could start a reply (line noise) are
// dropped as they come, so a reply behind them is still taken in at once.
// A reply taken in leaves the buffer and the bytes after it stay: the next
// answer may have come in the same read.
//
// A reply acts only as the answer of the transmitted head that asked for it
// (see CSendDataQueue::Fit): it then writes the device parameter image or
// the link flags, destroys the head and may name a message for the main
// window. Any other reply is taken off the line and changes nothing.
#include <cstdint>
#include <vector>

#include "link/codec/replystore.h"

class CReplyDecoder
{
public:
    static constexpr int kRxBufferSize = 2000;
    static constexpr int kMaxReadSize = 400; // one serial read or TCP receive

    CReplyDecoder() { Reset(); }

    // Receive count 0, buffer filled with spaces.
    void Reset();
    int GetRxCount() const { return m_nRxCount; }
    const std::uint8_t* GetRxBuffer() const { return m_byRxBuffer; }

    // Appends n received bytes and takes in every reply now complete, in
    // order; one outcome each. Any received bytes count as an answer for the
    // resend rule (gRetryCount 0).
    std::vector<CReplyOutcome> Feed(const std::uint8_t* data, int n, CSendDataQueue& queue);

    // Total length of the F5 C0 reply whose LEN byte is len, or 0 when the
    // unit sends no reply of that length.
    static int ReplyLengthForLen(std::uint8_t len);

private:
    CReplyOutcome TakeIn(CSendDataQueue& queue);
    // Takes the first count bytes off the buffer, keeping the rest.
    void Consume(int count);
    // Drops leading bytes until the buffer starts with what could still
    // become a reply (or is empty).
    void Resynchronise();
    // Whether the buffer's first bytes could still begin a reply.
    bool StartsLikeReply() const;
    CReplyOutcome TakeFrame(int L, CSendDataQueue& queue);
    // What the complete reply of length L in the buffer carries.
    CReplyKey KeyOf(int L) const;

    int m_nRxCount = 0;
    std::uint8_t m_byRxBuffer[kRxBufferSize];
};
