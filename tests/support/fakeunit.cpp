/*
 * Simulates the device end of the link in memory. FeedStream cuts the bytes arriving from a
 * transport into request frames, and Answer handles each frame: it may lose the frame, records it,
 * asks Reply for the protocol answer, asks the timing when that answer leaves, and applies at most
 * one injected fault, returning a plan for the transport to carry out. Reply reads and changes the
 * live image and the stored user and hidden mode copies, and bumps the counters tests check.
 * Numbered faults are keyed on m_nReplies, which advances only for requests that produce a reply.
 * FillPattern or FillPlausible seeds the memory before a test.
 */
#include "fakeunit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/audiodata.h"
#include "model/audiosoundenhancedata.h"
#include "model/framebuilder.h"

namespace {
// These acknowledgements are bare two-byte answers, not frames, and are returned as they stand by
// Reply.
const Bytes kAckWrite = {0xEE, 0xBB};
const Bytes kAckHello = {0xEE, 0xCC};

// Gives the word where a module's transfer starts inside its record: module 1 starts at a named
// word, every other module at word 0.
int FirstWord(int module) { return module == 1 ? image::kMusicRightFirstEqWord : 0; }
// Transfer size in words is half the builder's byte count, so an odd byte count loses its last
// byte.
int TransferWords(int module) { return CFrameBuilder::RecordTransferBytes(module) / 2; }

// The system value a sub reads and writes, null for any other sub.
std::uint16_t* SystemValue(CDeviceParamImage& i, std::uint8_t sub)
{
    // Lets system reads and writes share one switch. A null return makes a read go unanswered and
    // a write merely acknowledged.
    switch (sub) {
    case image::SubSaveMode: return &i.m_wSaveMode;
    case image::SubCurMode: return &i.m_wCurMode;
    case image::SubLRLink: return &i.m_wLRLink;
    case image::SubPanelLock: return &i.m_wPanelLock;
    case image::SubInputCount: return &i.m_wInputCount;
    case image::SubModeLoadFlag: return &i.m_wModeLoadFlag;
    case image::SubHideSaveMode: return &i.m_wHideSaveMode;
    case image::SubHideCurMode: return &i.m_wHideCurMode;
    default: return nullptr;
    }
}
} // namespace

// Both mode tables start with kModeCount zeroed copies of a full record set, so Reply can index
// any index that passes IsModeIndex.
CFakeUnit::CFakeUnit(Transport t)
    : m_transport(t),
      m_modes(image::kModeCount, std::vector<std::uint16_t>(image::kRecordWords, 0)),
      m_hideModes(image::kModeCount, std::vector<std::uint16_t>(image::kRecordWords, 0))
{
}

// FillPattern runs first for the names, password and system values. Its record words are then
// overwritten by the model's image, both live and in every stored mode, so none of the pattern's
// words survive.
void CFakeUnit::FillPlausible()
{
    FillPattern();
    CAudioData model;
    model.m_dataVolSetting.SetMusicVolume(40);
    model.m_dataVolSetting.SetMicVolume(60);
    model.m_dataVolSetting.SetEffectVolume(30);
    model.m_dataVolSetting.SetMaxMusicVolume(84);
    model.m_dataVolSetting.SetMaxMicVolume(84);
    model.m_dataVolSetting.SetMaxEffectVolume(84);
    // Value-initialised, so words that StoreToImage does not write stay zero.
    CDeviceParamImage img{};
    model.StoreToImage(img);
    // Sound-enhance limits an installer might set: +12 dB up, −12 dB down.
    std::uint16_t* enhance = img.Record(CAudioSoundEnhanceData::kLayout.m_nFirstModule);
    // Each row takes a pair of limit words at kFirstLimitWord + 2r, 180 then 60; row 2 writes
    // words kFirstLimitWord + 4 and + 5.
    for (int r = 0; r < CAudioSoundEnhanceData::kRows; ++r) {
        enhance[CAudioSoundEnhanceData::kFirstLimitWord + 2 * r] = 180;
        enhance[CAudioSoundEnhanceData::kFirstLimitWord + 2 * r + 1] = 60;
    }
    // Only the record words are copied, so the names, password and system values set by
    // FillPattern are kept.
    std::copy(std::begin(img.m_wRecords), std::end(img.m_wRecords), m_image.m_wRecords);
    for (auto& mode : m_modes)
        std::copy(std::begin(img.m_wRecords), std::end(img.m_wRecords), mode.begin());
    for (auto& mode : m_hideModes)
        std::copy(std::begin(img.m_wRecords), std::end(img.m_wRecords), mode.begin());
}

void CFakeUnit::FillPattern()
{
    // Word w holds 0x1000 + 7w (word 3 holds 0x1015), so a read from the wrong place shows up as a
    // wrong value.
    for (int w = 0; w < image::kRecordWords; ++w)
        m_image.m_wRecords[w] = static_cast<std::uint16_t>(0x1000 + w * 7);
    for (int i = 0; i < image::kModeCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Mode %d", i + 1);
        m_image.SetModeName(i, name, std::strlen(name));
        std::snprintf(name, sizeof name, "Hidden %d", i + 1);
        m_image.SetHideModeName(i, name, std::strlen(name));
        // Each stored mode differs from the live memory and from the others.
        for (int w = 0; w < image::kRecordWords; ++w) {
            // For example, word 5 of user mode 2 (i = 1) holds 0x2105 and word 5 of hidden mode 2
            // holds 0x6105, so every copy is told apart.
            m_modes[i][w] = static_cast<std::uint16_t>(0x2000 + i * 0x100 + w);
            m_hideModes[i][w] = static_cast<std::uint16_t>(0x6000 + i * 0x100 + w);
        }
    }
    // Exactly four bytes are copied, with no terminator.
    std::memcpy(m_image.m_byLockPassword, "1234", 4);
    m_image.m_wSaveMode = 3;
    m_image.m_wCurMode = 2;
    m_image.m_wLRLink = 1;
    m_image.m_wPanelLock = 0;
    m_image.m_wInputCount = 4;
    m_image.m_wModeLoadFlag = 0;
    m_image.m_wHideSaveMode = 5;
    m_image.m_wHideCurMode = 6;
}

// Unfinished bytes stay in m_rx between calls, so a frame may arrive over several calls. Each call
// returns every whole frame now buffered, in order.
std::vector<Bytes> CFakeUnit::FeedStream(const std::uint8_t* data, int n)
{
    m_rx.insert(m_rx.end(), data, data + n);
    std::vector<Bytes> frames;
    for (;;) {
        // Resynchronise on F5 C0; requests are well formed, noise is skipped.
        while (m_rx.size() >= 2 && !(m_rx[0] == 0xF5 && m_rx[1] == 0xC0))
            m_rx.erase(m_rx.begin());
        if (m_rx.size() < 3)
            break;
        // LEN counts the bytes after itself, so a LEN of 6 makes a 9-byte frame.
        const std::size_t total = m_rx[2] + 3u;
        if (m_rx.size() < total)
            break;
        frames.emplace_back(m_rx.begin(), m_rx.begin() + static_cast<long>(total));
        m_rx.erase(m_rx.begin(), m_rx.begin() + static_cast<long>(total));
    }
    return frames;
}

// Each word goes out little-endian: the word 0x1234 gives 34 12.
Bytes CFakeUnit::RecordBytes(int module) const
{
    Bytes b;
    for (int i = 0; i < TransferWords(module); ++i) {
        const std::uint16_t w = m_image.GetWord(module, FirstWord(module) + i);
        b.push_back(static_cast<std::uint8_t>(w & 0xFF));
        b.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return b;
}

void CFakeUnit::StoreRecordBytes(int module, int byteOffset, const std::uint8_t* data, int n)
{
    // Odd offsets and unknown modules are ignored without error. The count is clamped so a write
    // stops at the end of the transfer, and an odd n loses its last byte.
    if (!image::IsModule(module) || byteOffset < 0 || (byteOffset & 1))
        return;
    // With 40 transfer words, offset 60 and 30 data bytes, words = min(15, 40 − 30) = 10.
    const int words = std::min(n / 2, TransferWords(module) - byteOffset / 2);
    for (int i = 0; i < words; ++i)
        m_image.SetWord(module, FirstWord(module) + byteOffset / 2 + i,
                        static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
}

// Builds F5 C0 LEN cmd module sub data… checksum, where LEN = data size + 4 (cmd, module, sub and
// checksum).
Bytes CFakeUnit::MakeReply(std::uint8_t cmd, std::uint8_t module, std::uint8_t sub, const Bytes& data) const
{
    Bytes f;
    f.reserve(data.size() + 7);
    for (std::uint8_t b : {std::uint8_t{0xF5}, std::uint8_t{0xC0}, static_cast<std::uint8_t>(data.size() + 4), cmd, module, sub})
        f.push_back(b);
    for (std::uint8_t b : data)
        f.push_back(b);
    // The checksum is computed over the whole frame while its last byte is zero, and that byte is
    // then replaced by it.
    f.push_back(0);
    f.back() = CFrameBuilder::Checksum(f.data(), static_cast<int>(f.size()));
    return f;
}

// Returns an empty vector for any request it does not answer: wrong header or length, unknown
// command or sub, or an index out of range. The request's checksum is not verified.
Bytes CFakeUnit::Reply(const Bytes& f)
{
    const int len = static_cast<int>(f.size());
    if (len < 7 || f[0] != 0xF5 || f[1] != 0xC0 || f[2] + 3 != len)
        return {};
    const std::uint8_t cmd = f[3], module = f[4], sub = f[5];
    const bool usb = m_transport == Transport::Usb;
    // Nine-byte requests carry one little-endian 16-bit value in bytes 6 and 7; other lengths get
    // 0.
    const int value = len == 9 ? f[6] | (f[7] << 8) : 0;

    if (cmd == frame::kCmdRead && module == image::kSystemModule) {
        if (len == 9 && sub == frame::kSubReadRecord) {
            // Over USB the two bytes are the module and a word offset; serial and TCP use the
            // whole 16-bit value as the module.
            const int m = usb ? f[6] : value;
            const int offset = usb ? f[7] : 0;
            // Module 0x30 is the idle poll. It is answered with an 11-byte status block that is
            // zero except for the key value in its last byte.
            if (m == 0x30) {
                ++m_nPolls;
                Bytes status(11, 0);
                status[10] = m_byKeyValue;
                return MakeReply(cmd, 0x30, 0, status);
            }
            if (!image::IsModule(m))
                return {};
            Bytes rec = RecordBytes(m);
            if (!usb)
                return MakeReply(cmd, static_cast<std::uint8_t>(m), 0, rec);
            const int from = 2 * offset;
            // USB chunks start on 25-word boundaries and carry at most 50 bytes. With a 60-byte
            // record, offset 25 gives bytes 50–59 (10 bytes), and offset 50 (byte 100) is refused.
            // An offset exactly at the end gives an empty chunk.
            if (offset % 25 != 0 || from > static_cast<int>(rec.size()))
                return {};
            const int n = std::min(50, static_cast<int>(rec.size()) - from);
            return MakeReply(cmd, static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(offset),
                             Bytes(rec.begin() + from, rec.begin() + from + n));
        }
        if (len == 9 && (sub == image::SubModeName || sub == image::SubHideModeName)) {
            if (!image::IsModeIndex(value))
                return {};
            // value indexes the table directly, which is why it is checked first. The reply
            // carries all kModeNameLen bytes of the stored name.
            const auto& table = sub == image::SubModeName ? m_image.m_byModeNames : m_image.m_byHideModeNames;
            return MakeReply(cmd, module, sub, Bytes(table[value], table[value] + image::kModeNameLen));
        }
        // A seven-byte request has no value: it is a plain read of the password or of one system
        // value, sent little-endian.
        if (len == 7) {
            if (sub == image::SubLockPassword)
                return MakeReply(cmd, module, sub, Bytes(m_image.m_byLockPassword, m_image.m_byLockPassword + 4));
            const std::uint16_t* v = SystemValue(m_image, sub);
            if (!v)
                return {};
            return MakeReply(cmd, module, sub, {static_cast<std::uint8_t>(*v & 0xFF), static_cast<std::uint8_t>(*v >> 8)});
        }
        return {};
    }

    // Reads of modules other than the system module, and any command other than read or write, get
    // no answer.
    if (cmd != frame::kCmdWrite)
        return {};

    if (module == image::kSystemModule) {
        // On the link sub, 0x0011 is the handshake (answered EE CC) and 0x00AA the disconnect; any
        // other value goes unanswered.
        if (len == 9 && sub == frame::kSubLink) {
            if (value == 0x0011) {
                ++m_nHandshakes;
                return kAckHello;
            }
            if (value == 0x00AA) {
                ++m_nDisconnects;
                return kAckWrite;
            }
            return {};
        }
        // In a block write, byte 6 is the module and byte 7 the USB word offset (ignored on serial
        // and TCP). The data runs from byte 8 up to the checksum. The write is acknowledged and
        // counted even when StoreRecordBytes ignores it.
        if (sub == frame::kSubBlock && len >= 9) {
            const int m = f[6];
            const std::uint8_t* data = f.data() + 8;
            const int n = len - 9;
            StoreRecordBytes(m, usb ? 2 * f[7] : 0, data, n);
            ++m_nWrites;
            return kAckWrite;
        }
        // In a store request, byte 6 is the mode index and the name starts at byte 8. An
        // out-of-range index is still acknowledged but stores nothing and is not counted.
        if ((sub == 1 || sub == 33) && len == 29) { // store a mode under a name
            const int mode = f[6];
            if (!image::IsModeIndex(mode))
                return kAckWrite;
            if (sub == 1) {
                // The whole live memory is copied, and the save-mode system value follows the
                // index just stored. Sub 33 does the same into the hidden table.
                std::copy(m_image.m_wRecords, m_image.m_wRecords + image::kRecordWords, m_modes[mode].begin());
                std::memcpy(m_image.m_byModeNames[mode], f.data() + 8, image::kModeNameLen);
                m_image.m_wSaveMode = static_cast<std::uint16_t>(mode);
            } else {
                std::copy(m_image.m_wRecords, m_image.m_wRecords + image::kRecordWords, m_hideModes[mode].begin());
                std::memcpy(m_image.m_byHideModeNames[mode], f.data() + 8, image::kModeNameLen);
                m_image.m_wHideSaveMode = static_cast<std::uint16_t>(mode);
            }
            ++m_nWrites;
            return kAckWrite;
        }
        // The password's four bytes sit at byte 6, where a value would otherwise be.
        if (sub == image::SubLockPassword && len == 11) {
            std::memcpy(m_image.m_byLockPassword, f.data() + 6, 4);
            ++m_nWrites;
            return kAckWrite;
        }
        // Recall copies the stored mode over the live records and makes it current. An invalid
        // index is still acknowledged and counted but changes nothing.
        if (len == 9 && sub == 0x02) { // recall a user mode: every record
            if (image::IsModeIndex(value)) {
                std::copy(m_modes[value].begin(), m_modes[value].end(), m_image.m_wRecords);
                m_image.m_wCurMode = static_cast<std::uint16_t>(value);
            }
            ++m_nRecalls;
            return kAckWrite;
        }
        if (len == 9 && sub == 0x22) { // recall a hidden mode: the hidden EQ records
            if (image::IsModeIndex(value)) {
                // Only modules 22 to 24 come back: word w of each is taken from position
                // kFirstWord[m] + w of the stored copy.
                for (int m = 22; m <= 24; ++m)
                    for (int w = 0; w < image::kWordCount[m]; ++w)
                        m_image.SetWord(m, w, m_hideModes[value][image::kFirstWord[m] + w]);
                m_image.m_wHideCurMode = static_cast<std::uint16_t>(value);
            }
            ++m_nHideRecalls;
            return kAckWrite;
        }
        // This fallback sits after the link, block, store and recall branches so that their subs
        // are matched first. Unknown subs are still acknowledged and counted.
        if (len == 9) { // a system value written as a parameter
            if (std::uint16_t* v = SystemValue(m_image, sub))
                *v = static_cast<std::uint16_t>(value);
            ++m_nWrites;
            return kAckWrite;
        }
        return kAckWrite;
    }

    // The EQ reset is only counted, and its sub kept for tests; memory is left unchanged.
    if (module == frame::kModuleEqReset && len == 9) {
        ++m_nEqResets;
        m_nLastEqReset = sub;
        return kAckWrite;
    }
    // sub is the word index counted from the module's first transfer word.
    if (len == 9 && image::IsModule(module)) { // one parameter word
        m_image.SetWord(module, FirstWord(module) + sub, static_cast<std::uint16_t>(value));
        ++m_nWrites;
        return kAckWrite;
    }
    return {};
}

// A lost request returns before it is recorded or counted. A request that gets no reply returns an
// empty plan without using up a reply number or a fault.
CFakeReplyPlan CFakeUnit::Answer(const Bytes& frame, std::int64_t nowMs)
{
    // Each loss matcher fires once: it is erased on its first match, so a resend of the same
    // request gets through.
    if (auto lost = std::find_if(m_lostRequests.begin(), m_lostRequests.end(), [&](const auto& m) { return m(frame); });
        lost != m_lostRequests.end()) {
        m_lostRequests.erase(lost);
        return {};
    }
    m_requests.push_back(frame);
    if (m_fnOnRequest)
        m_fnOnRequest(frame);
    CFakeReplyPlan plan;
    Bytes reply = Reply(frame);
    if (reply.empty())
        return plan;
    // The unit works on it whether or not its answer gets through.
    plan.delayMs = static_cast<int>(std::max<std::int64_t>(0, m_timing.AnswerAt(nowMs, frame) - nowMs));
    CFakeFault fault;
    // A fault set for this reply number wins over a match fault, which then stays for a later
    // request. Whichever fault is used is erased.
    if (auto it = m_faults.find(m_nReplies); it != m_faults.end()) {
        fault = it->second;
        m_faults.erase(it);
    } else if (auto m = std::find_if(m_matchFaults.begin(), m_matchFaults.end(),
                                     [&](const auto& f) { return f.first(frame); });
               m != m_matchFaults.end()) {
        fault = m->second;
        m_matchFaults.erase(m);
    }
    ++m_nReplies;
    // Only framed replies are corrupted; the bare EE BB and EE CC acknowledgements pass through
    // WrongLen and BadModule unchanged.
    const bool isFrame = reply.size() > 4 && reply[0] == 0xF5;
    switch (fault.kind) {
    case CFakeFault::Drop:
        return plan;
    case CFakeFault::HangUp:
        plan.hangUp = true;
        return plan;
    case CFakeFault::Delay:
        plan.delayMs += fault.delayMs;
        break;
    case CFakeFault::WrongLen:
        if (isFrame)
            reply[2] = static_cast<std::uint8_t>(reply[2] + 2);
        break;
    case CFakeFault::BadModule:
        if (isFrame)
            reply[4] = 0x7F;
        break;
    case CFakeFault::Garbage: {
        Bytes all = fault.before;
        all.insert(all.end(), reply.begin(), reply.end());
        all.insert(all.end(), fault.after.begin(), fault.after.end());
        reply = std::move(all);
        break;
    }
    case CFakeFault::Split: {
        int from = 0;
        for (int cut : fault.cuts) {
            // Cuts are clamped into the range from the previous cut to the reply size, so cuts
            // that are repeated or too large make no empty pieces. A 9-byte reply with cuts {3, 3,
            // 20} yields bytes 0–2 and 3–8.
            cut = std::clamp(cut, from, static_cast<int>(reply.size()));
            if (cut > from)
                plan.pieces.emplace_back(reply.begin() + from, reply.begin() + cut);
            from = cut;
        }
        if (from < static_cast<int>(reply.size()))
            plan.pieces.emplace_back(reply.begin() + from, reply.end());
        // Returns here because the pieces are already in the plan; appending the whole reply as
        // well would send it twice.
        return plan;
    }
    default:
        break;
    }
    plan.pieces.push_back(std::move(reply));
    return plan;
}
