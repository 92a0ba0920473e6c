#pragma once
// What the serial/TCP decoder and the USB decoder share: where a reply's data
// go in the device parameter image, which request a reply may answer, and
// which completed read the main window is told about.
#include <cstdint>

#include "link/codec/senddataqueue.h"
#include "platform/messages.h"

// The result of one decoding step. The Qt side posts the message (never
// sends it, so a handler that opens a message box cannot stall decoding).
struct CReplyOutcome
{
    bool bRecognised = false; // a whole reply or acknowledgement was taken in
    bool bPopped = false;     // the head request was answered and destroyed
    bool bResetRx = false;    // the serial/TCP receive state is to be reset (a USB acknowledgement)
    bool bOwed = false;       // an answer an earlier resend owed came (and was dropped)
    UINT nMessage = 0;        // WM_… for the main window, 0 for none
    WPARAM wParam = 0;
};

class CReplyStore
{
public:
    // Stores nBytes of little-endian words into a record from its first word
    // (module 1: from word 10, its EQ words). Never writes past the record;
    // a module without a record stores nothing. Returns the words stored.
    static int StoreRecordBytes(int module, const std::uint8_t* data, int nBytes);

    // A system value reply: subs 1, 2, 4, 20, 21, 33, 34 take the first data
    // byte, sub 3 (LRLink) the little-endian word. False for any other sub.
    static bool StoreSystemValue(std::uint8_t sub, std::uint8_t lo, std::uint8_t hi);
    static void StorePassword(const std::uint8_t* data);

    // The name row a name reply fills: the index of the transmitted head read
    // B0 1E sub i (sub 0 user names, 0x20 hidden names), −1 when the head is
    // no such read. Rows thus follow requests, never a counter a lost or
    // duplicate reply could shift.
    static int NameRowFromHead(const CSendDataQueue& queue, std::uint8_t sub);
    static bool StoreName(std::uint8_t sub, int row, const std::uint8_t* data);

    // The transmitted head is the disconnect request B7 1E 30 0x00AA.
    static bool IsDisconnectHead(const CSendDataQueue& queue);
    // An acknowledgement now is the disconnect request's answer: one is
    // pending, it is the head that is out, and no acknowledgement is owed by
    // an earlier resend.
    static bool IsDisconnectAnswer(const CSendDataQueue& queue);

    // The completion message after a whole record was stored (module 25 ends
    // a recall or an upload, module 24 a hidden recall); 0 for none. Clears
    // gUploadPending when it announces the upload's end.
    static UINT MessageAfterRecord(int module);

    // Whether a reply of this key answers the head that is out; notes in out
    // when it is instead an answer an earlier resend owed.
    static bool FitsHead(const CSendDataQueue& queue, const CReplyKey& reply, CReplyOutcome& out);
    // Destroys the head when a reply of this key answers it (and not when the
    // reply is a duplicate an earlier resend owed); out says which it was.
    static void PopIfAnswered(CSendDataQueue& queue, const CReplyKey& reply, CReplyOutcome& out);
};
