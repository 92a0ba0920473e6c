#pragma once
// What a reply carries, and so which request it can answer. The unit answers
// a write with an acknowledgement and a read with what it read, so a reply
// answers the head only when it is what the head asked for: a record (or a
// USB chunk of it) the head reads, the status block of the idle poll, a name
// of the table the head reads from, the system value of the head's sub.
#include <cstdint>

class CSendData;

class CReplyKey
{
public:
    enum EKind : std::uint8_t {
        kNone,  // answers nothing, is asked by nothing
        kAny,   // a request of a form no reply names: any reply answers it
        kAck,   // EE BB / EE CC / EE DD, the answer to a write
        kBlock, // B0 1E 10: a record (stream), a chunk (USB) or the status block
        kName,  // a user (sub 0) or hidden (sub 0x20) mode name
        kSystem, // a system value or the lock password, by its sub
    };

    constexpr CReplyKey() = default;
    constexpr CReplyKey(EKind kind, int a = 0, int b = 0) : m_kind(kind), m_nA(a), m_nB(b) {}

    // A record reply (whole record, word offset 0) or a USB chunk at a word
    // offset; the status block is module 0x30.
    static constexpr CReplyKey Block(int module, int offset = 0) { return {EKind::kBlock, module, offset}; }
    static constexpr CReplyKey Name(int sub) { return {EKind::kName, sub}; }
    static constexpr CReplyKey System(int sub) { return {EKind::kSystem, sub}; }
    static constexpr CReplyKey Ack() { return {EKind::kAck}; }

    // What the unit sends back for this request.
    static CReplyKey ForRequest(const CSendData& request);

    // Whether a reply of this key answers a request expecting `asked`.
    bool Answers(const CReplyKey& asked) const;
    // Whether the reply says which request it answers (a record, a chunk,
    // the status block, a system value); a name or an acknowledgement
    // does not.
    bool NamesItsRequest() const { return m_kind == EKind::kBlock || m_kind == EKind::kSystem; }

    EKind Kind() const { return m_kind; }
    int A() const { return m_nA; }
    int B() const { return m_nB; }
    bool operator==(const CReplyKey&) const = default;

private:
    EKind m_kind = kNone;
    int m_nA = 0; // module, or the name table's / system value's sub
    int m_nB = 0; // chunk word offset
};
