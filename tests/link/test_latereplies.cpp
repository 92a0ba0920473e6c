// Replies answer only their own request: a reply for another record, an
// acknowledgement while a read is out, and the second answer a resend brings
// from a unit slower than the resend gap never take the head away or land in
// another request's place. Time is the test's own clock; the tests write the
// head themselves, as the scheduler would.
#include <cstring>
#include <functional>

#include "linktestutil.h"

namespace {
enum class Line { Stream, Usb };

struct LateRow {
    const char* name;
    Line line;
    std::function<CFrame(const CFrameBuilder&, int)> request; // the i-th request of a batch
    std::function<bool(int)> landed;                         // request i's reply is where it belongs
    bool bStores = true;                                     // its reply leaves a trace to check
};

bool NameIn(std::uint8_t (*table)[image::kModeNameLen], int row, const char* prefix)
{
    const std::string want = prefix + std::to_string(row + 1);
    return std::memcmp(table[row], want.data(), want.size()) == 0 && table[row][want.size()] == ' ';
}

// A record word as the fake unit's pattern has it.
bool WordIn(int module, int word)
{
    static const CFakeUnit pattern = [] {
        CFakeUnit u;
        u.FillPattern();
        return u;
    }();
    return gDeviceParamImage.GetWord(module, word) == pattern.m_image.GetWord(module, word);
}
} // namespace

class LateReplies : public LinkTest, public testing::WithParamInterface<LateRow>
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_usbUnit.FillPattern();
        m_cmd.SetClock([this] { return m_nNow; });
    }
    CFakeUnit& Unit() { return GetParam().line == Line::Usb ? m_usbUnit : m_unit; }
    Bytes ReplyTo(int i) { return Unit().Reply(FrameBytes(GetParam().request(m_fb, i))); }
    void Answer(int i)
    {
        const Bytes r = ReplyTo(i);
        if (GetParam().line == Line::Usb)
            Hid(r);
        else
            Net(r);
    }
    void SendAt(std::int64_t ms)
    {
        m_nNow = ms;
        ASSERT_GT(m_cmd.SendHead(), 0);
    }
    void AnswerAt(std::int64_t ms, int i)
    {
        m_nNow = ms;
        Answer(i);
    }
    // What the scheduler does for a held head: a status read goes first.
    void SendStatusReadAt(std::int64_t ms)
    {
        ASSERT_TRUE(m_cmd.EnqueueFront(StatusRead()));
        SendAt(ms);
    }
    void AnswerStatusAt(std::int64_t ms)
    {
        m_nNow = ms;
        const Bytes reply = Unit().Reply(FrameBytes(StatusRead()));
        if (GetParam().line == Line::Usb)
            Hid(reply);
        else
            Net(reply);
    }
    CFrame StatusRead() const { return m_fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30); }

    CFakeUnit m_usbUnit{CFakeUnit::Transport::Usb};
    std::int64_t m_nNow = 1000;
};

// The unit answers every request 700 ms after it came, later than the 610 ms
// resend gap: the head goes out twice and is answered twice. A reply that
// names its request (a record, a chunk) is matched by what it carries, so the
// next request goes on at once and the late second answer fits nothing. A
// name or an acknowledgement does not: the next request of that kind is held
// until a request answered by something else (the status read the scheduler
// sends) has settled the owed answer, which comes first and is dropped.
TEST_P(LateReplies, TheSecondAnswerOfAResendIsDroppedAndNeverTakesTheNextPlace)
{
    const LateRow& r = GetParam();
    for (int i = 0; i < 3; ++i)
        m_cmd.Enqueue(r.request(m_fb, i));
    const bool bNamed = CReplyKey::ForRequest(*m_cmd.GetHead()).NamesItsRequest();
    const std::int64_t t0 = 1000;
    SendAt(t0);
    SendAt(t0 + 610); // resent: the first answer is late
    AnswerAt(t0 + 700, 0);
    ASSERT_EQ(m_cmd.GetQueueCount(), 2);
    EXPECT_TRUE(r.landed(0));

    EXPECT_EQ(m_cmd.IsHeadHeld(), !bNamed);
    if (!bNamed)
        SendStatusReadAt(t0 + 700);
    else
        SendAt(t0 + 700);
    AnswerAt(t0 + 1310, 0); // the answer to the resend
    EXPECT_EQ(m_cmd.GetQueueCount(), bNamed ? 2 : 3) << "a duplicate took a request away";
    if (r.bStores) {
        EXPECT_FALSE(r.landed(1)) << "a duplicate landed in the next request's place";
    }
    if (!bNamed) {
        EXPECT_TRUE(m_cmd.IsHeadHeld() || m_cmd.GetQueue().IsHeadTransmitted());
        AnswerStatusAt(t0 + 1400);
        ASSERT_FALSE(m_cmd.IsHeadHeld()) << "the status read's answer settles what was owed";
        SendAt(t0 + 1400);
    }
    AnswerAt(t0 + 2100, 1);
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_TRUE(r.landed(1));
    SendAt(t0 + 2100);
    AnswerAt(t0 + 2105, 2);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(r.landed(i)) << i;
}

// A lost request (or answer) also makes a head go out twice, but here the one
// answer is for the resend and no second one comes. Nothing tells the two
// cases apart, and no clock is asked: a request of a kind its answer does not
// name goes as soon as a status read has been answered. A request named by
// its answer goes on at once.
TEST_P(LateReplies, ALostTransmissionCostsOneStatusRead)
{
    const LateRow& r = GetParam();
    for (int i = 0; i < 3; ++i)
        m_cmd.Enqueue(r.request(m_fb, i));
    const bool bNamed = CReplyKey::ForRequest(*m_cmd.GetHead()).NamesItsRequest();
    const std::int64_t t = 5000;
    SendAt(t);       // lost on the line
    SendAt(t + 610); // resent
    AnswerAt(t + 615, 0);
    ASSERT_EQ(m_cmd.GetQueueCount(), 2);
    std::int64_t next = t + 615;
    if (!bNamed) {
        m_nNow = t + 60 * 1000;
        EXPECT_TRUE(m_cmd.IsHeadHeld()) << "settled by the clock";
        SendStatusReadAt(next);
        AnswerStatusAt(next + 5);
        next += 5;
        EXPECT_FALSE(m_cmd.IsHeadHeld());
    }
    SendAt(next);
    AnswerAt(next + 5, 1);
    SendAt(next + 5);
    AnswerAt(next + 10, 2);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0) << "the lost transmission went on costing";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(r.landed(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LateReplies,
    testing::Values(
        // Name replies carry no row: only the request says where one goes.
        LateRow{"UserNames", Line::Stream,
                [](const CFrameBuilder& b, int i) { return b.BuildReadModeNameFrame(std::uint16_t(4 + i)); },
                [](int i) { return NameIn(gModeNames, 4 + i, "Mode "); }},
        LateRow{"HiddenNamesUsb", Line::Usb,
                [](const CFrameBuilder& b, int i) { return b.BuildReadHideModeNameFrame(std::uint16_t(2 + i)); },
                [](int i) { return NameIn(gHideModeNames, 2 + i, "Hidden "); }},
        // Records of one family by their module byte; USB chunks by their offset.
        LateRow{"OutputRecords", Line::Stream,
                [](const CFrameBuilder& b, int i) { return b.BuildReadModuleFrame(std::uint16_t(8 + i)); },
                [](int i) { return WordIn(8 + i, 0); }},
        LateRow{"ChunksUsb", Line::Usb,
                [](const CFrameBuilder& b, int i) { return b.BuildReadChunkFrame(std::uint8_t(20 + i), 25); },
                [](int i) { return WordIn(20 + i, 25); }},
        // Acknowledgements name no write: a duplicate would answer the next one.
        LateRow{"Writes", Line::Stream,
                [](const CFrameBuilder& b, int i) { return b.BuildFrame9(0xB7, 25, std::uint8_t(1 + i), 40); },
                [](int) { return true; }, false}),
    [](const testing::TestParamInfo<LateRow>& info) { return std::string(info.param.name); });

TEST_F(LinkTest, RepliesAnswerOnlyWhatTheHeadAsked)
{
    struct Row {
        const char* name;
        CFrame head;
        Bytes reply;
    };
    CFakeUnit usb{CFakeUnit::Transport::Usb};
    usb.FillPattern();
    const Row rows[] = {
        {"another record of the family", m_fb.BuildReadModuleFrame(8), m_unit.Reply(FrameBytes(m_fb.BuildReadModuleFrame(9)))},
        {"a record known by its length", m_fb.BuildReadModuleFrame(7), m_unit.Reply(FrameBytes(m_fb.BuildReadModuleFrame(2)))},
        {"the status block for a record read", m_fb.BuildReadModuleFrame(20),
         m_unit.Reply(FrameBytes(m_fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30)))},
        {"another system value", m_fb.BuildReadSystemFrame(4), m_unit.Reply(FrameBytes(m_fb.BuildReadSystemFrame(2)))},
        {"a hidden name for a user name read", m_fb.BuildReadModeNameFrame(1),
         m_unit.Reply(FrameBytes(m_fb.BuildReadHideModeNameFrame(1)))},
        {"an acknowledgement for a read", m_fb.BuildReadModuleFrame(3), B({0xEE, 0xBB})},
        {"a record for a write", m_fb.BuildFrame9(0xB7, 3, 4, 5), m_unit.Reply(FrameBytes(m_fb.BuildReadModuleFrame(2)))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gDeviceParamImage.Clear();
        std::memset(gHideModeNames, 0, sizeof gHideModeNames);
        m_cmd.ClearQueue();
        QueueSent(r.head);
        Net(r.reply);
        EXPECT_EQ(m_cmd.GetQueueCount(), 1);
        EXPECT_EQ(m_cmd.GetRxCount(), 0) << "the reply is taken off the line";
        for (int m = 0; m < image::kModuleCount; ++m)
            EXPECT_EQ(gDeviceParamImage.GetWord(m, m == 1 ? 10 : 0), 0) << m;
        EXPECT_EQ(gHideModeNames[1][0], 0);
    }
    // USB: a chunk at another offset of the same record is not collected.
    m_cmd.ClearQueue();
    QueueSent(m_fb.BuildReadChunkFrame(3, 25));
    Hid(usb.Reply(FrameBytes(m_fb.BuildReadChunkFrame(3, 50))));
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_EQ(m_cmd.GetAssembly()[6 + 100], ' ');
}
