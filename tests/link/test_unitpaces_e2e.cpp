// The whole session against the fake unit at a real unit's pace, over TCP on
// loopback and over a pseudo-terminal as the serial port: a quick unit busy
// once, a far one whose latency wanders around the resend gap, a slow one
// that works through its requests one at a time, and one that turns slow at
// the names after the link has learnt it quick. Each comes online with
// every record and every user and hidden name in its row, holds every block
// of an upload, and hears every edit made while it is slow with its last
// value; one name answer and one upload acknowledgement are lost on the way.
//
// Each row takes real time (up to a minute and a half), so each runs as a
// test of its own, beside the others.
#include <functional>

#include "linktestutil.h"
#include "sessiontest.h"

namespace {
struct SPace {
    const char* name;
    std::function<CFakeTiming()> make;
};

const SPace kPaces[] = {
    // Answers in 0.1 s, but takes 0.75 s over the fourth user name.
    {"BusyOnce", [] { return CFakeTiming::BusyOnce(100, 650, UserNameRead(3)); }},
    {"Far700Jitter100", [] { return CFakeTiming::Far(700, 100, 5); }},
    {"Slow700", [] { return CFakeTiming::Slow(700); }},
    // Quick through the records, then 0.7 s a request, one at a time, from
    // the first user name on.
    {"SlowsAtTheNames",
     [] { return CFakeTiming::ChangesAt(UserNameRead(0), CFakeTiming::Quick(5), CFakeTiming::Slow(700)); }},
};

enum class ELine { Tcp, Serial };

struct SPaceCase {
    SPace pace;
    ELine line;
};

// The words the edits change: four of the reverb's, four of the volume
// settings', as module object and slot.
const std::pair<int, int> kEditedWords[] = {{7, 0}, {7, 1}, {7, 2}, {7, 3}, {25, 0}, {25, 1}, {25, 2}, {25, 3}};

class UnitPaces : public SessionTest, public testing::WithParamInterface<SPaceCase>
{
protected:
    CFakeUnit& Unit() { return GetParam().line == ELine::Tcp ? m_tcp.m_unit : m_pty.m_unit; }

    void Connect()
    {
        if (GetParam().line == ELine::Tcp) {
            ConnectNet();
            return;
        }
        ASSERT_TRUE(m_pty.IsOpen());
        Make(false);
        m_links->m_ports = {m_pty.SlavePath()};
        gDevicePort = 1; // nothing listens there
        S().ShowConnectDialog();
    }

    bool AllEditsHeard()
    {
        for (const auto& [object, slot] : kEditedWords) {
            const int w = m_links->m_model.GetModuleObject(object).GetImageWord(slot);
            if (Unit().m_image.m_wRecords[w] != gDeviceParamImage.m_wRecords[w])
                return false;
        }
        return true;
    }
};
} // namespace

TEST_P(UnitPaces, ComesOnlineHoldsTheUploadAndHearsEveryEdit)
{
    CFakeUnit& unit = Unit();
    unit.m_timing = GetParam().pace.make();
    unit.InjectFaultWhen(UserNameRead(5), CFakeFault::Make(CFakeFault::Drop));
    unit.InjectFaultWhen(BlockWrite(9), CFakeFault::Make(CFakeFault::Drop));
    const int answerMs = std::max(100, unit.m_timing.TypicalMs());

    Connect();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_nOnline > 0; }, 240000)) << "never online";
    ExpectModelFromUnit(unit);
    EXPECT_EQ(std::memcmp(gHideModeNames, unit.m_image.m_byHideModeNames, sizeof gHideModeNames), 0)
        << "a hidden name landed in another row";

    // An upload of a set unlike the unit's: every block is held.
    CAudioData& model = m_links->m_model;
    for (int i = 0; i < CAudioData::kModuleObjects; ++i)
        model.GetModuleObject(i).SetWord(0, std::int16_t(40 + i));
    S().OnUploadAll();
    ASSERT_TRUE(CLinkPump::RunUntil([&] { return m_nUploadDone > 0; }, 240000)) << "the upload never ended";
    for (int m = 0; m < image::kModuleCount; ++m)
        EXPECT_TRUE(RecordEquals(unit.m_image, gDeviceParamImage, m)) << "block of record " << m;

    // Ten edits on eight words, 0.3 s apart, two of them made twice.
    std::vector<std::pair<int, int>> edits;
    for (int i = 0; i < 8; ++i)
        edits.push_back({i, 10 + i});
    edits.push_back({1, 31});
    edits.push_back({6, 37});
    for (const auto& [word, value] : edits) {
        const auto [object, slot] = kEditedWords[word];
        model.GetModuleObject(object).SetWord(slot, std::int16_t(value));
        CLinkPump::RunUntil([] { return false; }, 300);
    }
    // At worst each word waits behind every other and a poll each.
    const int boundMs = (2 * std::ssize(kEditedWords) + 2) * answerMs + 2000;
    EXPECT_TRUE(CLinkPump::RunUntil([&] { return AllEditsHeard(); }, boundMs))
        << "an edit did not reach the unit within " << boundMs << " ms";
    EXPECT_EQ(unit.m_image.m_wRecords[model.GetModuleObject(7).GetImageWord(1)], 31);
    EXPECT_TRUE(m_offline.empty()) << "the link was given up";
}

INSTANTIATE_TEST_SUITE_P(Paces, UnitPaces,
                         testing::Values(SPaceCase{kPaces[0], ELine::Tcp}, SPaceCase{kPaces[0], ELine::Serial},
                                         SPaceCase{kPaces[1], ELine::Tcp}, SPaceCase{kPaces[1], ELine::Serial},
                                         SPaceCase{kPaces[2], ELine::Tcp}, SPaceCase{kPaces[2], ELine::Serial},
                                         SPaceCase{kPaces[3], ELine::Tcp}, SPaceCase{kPaces[3], ELine::Serial}),
                         [](const testing::TestParamInfo<SPaceCase>& info) {
                             return std::string(info.param.pace.name) +
                                    (info.param.line == ELine::Tcp ? "Tcp" : "Serial");
                         });
