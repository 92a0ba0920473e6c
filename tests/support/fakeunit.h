#pragma once
// A unit of our own for tests: it keeps a parameter memory of its own and
// answers the requests of the protocol the way the link expects — the
// handshake and the disconnect, whole-record reads (serial/TCP) and chunk
// reads (USB), system values, mode names, the password, parameter writes,
// block (serial/TCP) and chunk (USB) writes, mode recall and store, the EQ
// reset and the idle poll; writes are acknowledged with EE BB.
//
// Faults can be set for any reply by its number, or for the first reply to a
// request of a kind: drop it, delay it, split it, put garbage before or after
// it, corrupt its length or module byte, or hang up instead of answering. A
// request can be lost on its way too: the unit never hears it.
// When each answer leaves is its timing's (CFakeTiming): quick by default.
// The transports (TCP, pseudo-terminal, USB seam) carry out the plan.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "faketiming.h"
#include "model/deviceparamimage.h"

using Bytes = std::vector<std::uint8_t>;

struct CFakeFault
{
    enum Kind { None, Drop, Delay, Split, Garbage, WrongLen, BadModule, HangUp };
    Kind kind = None;
    int delayMs = 0;
    std::vector<int> cuts;      // Split: piece boundaries
    Bytes before, after;        // Garbage

    static CFakeFault Make(Kind k)
    {
        CFakeFault f;
        f.kind = k;
        return f;
    }
    static CFakeFault MakeDelay(int ms)
    {
        CFakeFault f = Make(Delay);
        f.delayMs = ms;
        return f;
    }
    static CFakeFault MakeSplit(std::vector<int> cuts)
    {
        CFakeFault f = Make(Split);
        f.cuts = std::move(cuts);
        return f;
    }
    static CFakeFault MakeGarbage(Bytes before, Bytes after = {})
    {
        CFakeFault f = Make(Garbage);
        f.before = std::move(before);
        f.after = std::move(after);
        return f;
    }
};

// What a transport sends for one request: the pieces in order (split replies
// have several; USB sends each piece as one report), after delayMs.
struct CFakeReplyPlan
{
    std::vector<Bytes> pieces;
    int delayMs = 0;
    bool hangUp = false;
};

class CFakeUnit
{
public:
    enum class Transport { Stream, Usb };
    static constexpr int kPieceGapMs = 30; // between the pieces of a split reply

    explicit CFakeUnit(Transport t = Transport::Stream);

    // Distinct values in every record word, mode names "Mode 1" …, hidden
    // names "Hidden 1" …, password "1234", system values set.
    void FillPattern();
    // What a person trying the application expects of a unit: the pattern's
    // names, password and system values, with the model's own defaults and
    // ordinary volumes in the live memory and in every stored mode.
    void FillPlausible();

    // Frames bytes of a stream into whole request frames (F5 C0 LEN …).
    std::vector<Bytes> FeedStream(const std::uint8_t* data, int n);
    // The reply to one request frame that reached the unit at nowMs (the
    // transport's clock), with its timing and the fault for this reply.
    CFakeReplyPlan Answer(const Bytes& frame, std::int64_t nowMs = 0);
    // The reply bytes alone (no faults, no counting).
    Bytes Reply(const Bytes& frame);

    // The fault for reply number n (0 = the first reply the unit gives).
    void InjectFaultAt(int replyIndex, CFakeFault fault) { m_faults[replyIndex] = std::move(fault); }
    // The fault for the next reply.
    void InjectFault(CFakeFault fault) { m_faults[m_nReplies] = std::move(fault); }
    // The fault for the first reply to a request that matches.
    void InjectFaultWhen(std::function<bool(const Bytes&)> match, CFakeFault fault)
    {
        m_matchFaults.push_back({std::move(match), std::move(fault)});
    }
    // The first transmission of a request that matches never reaches the unit.
    void LoseRequestWhen(std::function<bool(const Bytes&)> match) { m_lostRequests.push_back(std::move(match)); }

    Transport m_transport;
    CDeviceParamImage m_image{};                      // the unit's live memory
    std::vector<std::vector<std::uint16_t>> m_modes;  // 16 stored user modes (all records)
    std::vector<std::vector<std::uint16_t>> m_hideModes; // 16 stored hidden modes (records 22–24)
    std::uint8_t m_byKeyValue = 9;                    // key-control value in the status block
    CFakeTiming m_timing;                             // when each answer leaves

    // What the unit saw.
    int m_nReplies = 0;
    int m_nHandshakes = 0;
    int m_nDisconnects = 0;
    int m_nPolls = 0;
    int m_nWrites = 0;
    int m_nEqResets = 0;
    int m_nLastEqReset = -1;
    int m_nRecalls = 0;
    int m_nHideRecalls = 0;
    std::vector<Bytes> m_requests;
    // Told of every request as it arrives (benchmarks time the link with it).
    std::function<void(const Bytes& frame)> m_fnOnRequest;

private:
    Bytes RecordBytes(int module) const;
    void StoreRecordBytes(int module, int byteOffset, const std::uint8_t* data, int n);
    Bytes MakeReply(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub, const Bytes& data) const;

    Bytes m_rx;
    std::map<int, CFakeFault> m_faults;
    std::vector<std::pair<std::function<bool(const Bytes&)>, CFakeFault>> m_matchFaults;
    std::vector<std::function<bool(const Bytes&)>> m_lostRequests;
};
