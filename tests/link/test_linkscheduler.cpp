// The scheduler on its own, over a command channel with no line: what goes
// out when, the reply deadlines, the resends and the give-up, the idle poll
// and the feeding of changed parameters; and the request batches. The tests
// fire the deadlines themselves.
#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkbatches.h"
#include "link/linkscheduler.h"
#include "model/audiodata.h"
#include "support/fakeunit.h"
#include "support/linkrequests.h"

namespace {
class SchedulerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
        gLinkKind = kLinkNet;
        m_model.SetAllDirty(false);
        // As the session does: a changed parameter wakes the scheduler.
        SetModelChangedListener([](void* p) { static_cast<CLinkScheduler*>(p)->RequestPump(); }, &m_sched);
        QObject::connect(&m_sched, &CLinkScheduler::Transmitted, [this] {
            const CSendData* h = m_cmd.GetHead();
            m_sent.emplace_back(h->GetData(), h->GetData() + h->GetLength());
        });
        QObject::connect(&m_sched, &CLinkScheduler::GiveUp, [this] { ++m_nGiveUps; });
        m_sched.Start(kLinkNet);
    }
    void TearDown() override
    {
        ClearModelChangedListener(&m_sched);
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    // Lets the posted work run; no time passes for the deadlines.
    static void Settle() { QCoreApplication::processEvents(); }
    // What the unit's reply does to the head: it leaves the queue and data
    // arrived.
    void Answer()
    {
        m_cmd.PopHead();
        gRetryCount = 0;
        Settle();
    }
    static Bytes Poll() { return {0xF5, 0xC0, 0x06, 0xB0, 0x1E, 0x10, 0x30, 0x00, 0x03}; }

    CAudioData m_model;
    CCommand m_cmd;
    CLinkScheduler m_sched{&m_cmd, &m_model};
    std::vector<Bytes> m_sent;
    int m_nGiveUps = 0;
};
} // namespace

TEST_F(SchedulerTest, EachRequestGoesOutAsSoonAsTheOneBeforeIsAnswered)
{
    CFrameBuilder fb;
    for (int m : {3, 4, 5})
        m_cmd.Enqueue(fb.BuildReadModuleFrame(m));
    Settle();
    ASSERT_EQ(m_sent.size(), 1u) << "only the head is ever on the wire";
    EXPECT_EQ(m_sent[0], fb.BuildReadModuleFrame(3).GetBytes());
    EXPECT_GT(m_sched.ReplyDeadlineMs(), 0);
    Settle();
    EXPECT_EQ(m_sent.size(), 1u);
    Answer();
    ASSERT_EQ(m_sent.size(), 2u) << "the answer lets the next one go at once";
    EXPECT_EQ(m_sent[1], fb.BuildReadModuleFrame(4).GetBytes());
    Answer();
    Answer();
    EXPECT_EQ(m_sent.size(), 3u);
    EXPECT_EQ(m_sched.ReplyDeadlineMs(), -1) << "nothing in flight, nothing to wait for";

    // An edit with nothing in flight goes out at once; a second one waits
    // for the reply to the first.
    m_model.m_dataVolSetting.SetMusicVolume(33);
    m_model.m_dataVolSetting.SetMicVolume(44);
    Settle();
    ASSERT_EQ(m_sent.size(), 4u);
    Answer();
    ASSERT_EQ(m_sent.size(), 5u);
    const std::vector<Bytes> edits(m_sent.begin() + 3, m_sent.end());
    EXPECT_THAT(edits, testing::UnorderedElementsAre(fb.BuildFrame9(0xB7, 25, 1, 33).GetBytes(),
                                                     fb.BuildFrame9(0xB7, 25, 0, 44).GetBytes()));
    Answer();
    EXPECT_EQ(m_sent.size(), 5u) << "nothing left to send";
}

TEST_F(SchedulerTest, IdlePollEveryIntervalAndBeforeTheChangedParameters)
{
    EXPECT_GT(m_sched.PollDeadlineMs(), 0);
    EXPECT_LE(m_sched.PollDeadlineMs(), CLinkScheduler::kPollIntervalMs);
    m_sched.OnPollDue();
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0], Poll());
    EXPECT_GT(m_sched.PollDeadlineMs(), CLinkScheduler::kPollIntervalMs - 50) << "the interval restarts at the poll";
    Answer();

    // The poll falls due while a request waits for its reply, with an edit
    // pending: the poll goes first, the edit after it.
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    Settle();
    m_model.m_dataVolSetting.SetMusicVolume(12);
    m_sched.OnPollDue();
    EXPECT_TRUE(m_sched.IsPollDue());
    EXPECT_EQ(m_sent.size(), 2u);
    Answer();
    ASSERT_EQ(m_sent.size(), 3u);
    EXPECT_EQ(m_sent[2], Poll());
    EXPECT_FALSE(m_sched.IsPollDue());
    Answer();
    ASSERT_EQ(m_sent.size(), 4u);
    EXPECT_EQ(m_sent[3], CFrameBuilder().BuildFrame9(0xB7, 25, 1, 12).GetBytes());
}

// Over a unit slower than the poll interval the poll is due whenever the
// queue empties; it still never goes out twice in a row while an edit waits.
TEST_F(SchedulerTest, APollDueAgainLetsAWaitingEditGoFirst)
{
    const CFrameBuilder fb;
    m_sched.OnPollDue();
    ASSERT_EQ(m_sent.size(), 1u);
    for (int v = 1; v <= 3; ++v)
        m_model.m_dataVolSetting.SetMusicVolume(std::int16_t(v));
    m_model.m_dataVolSetting.SetMicVolume(7);
    for (int i = 0; i < 3; ++i) {
        m_sched.OnPollDue(); // due again before the answer
        Answer();
    }
    Answer();
    m_sched.OnPollDue();
    // The edits in scan order, the music volume with its last value.
    const std::vector<Bytes> want = {Poll(), fb.BuildFrame9(0xB7, 25, 0, 7).GetBytes(), Poll(),
                                     fb.BuildFrame9(0xB7, 25, 1, 3).GetBytes(), Poll()};
    EXPECT_EQ(m_sent, want) << "poll, edit, poll, edit, poll";
    // Nothing waits: the due poll goes out again at once.
    Answer();
    m_sched.OnPollDue();
    EXPECT_EQ(m_sent.back(), Poll());
    EXPECT_EQ(m_sent.size(), want.size() + 1);
}

TEST_F(SchedulerTest, UnansweredRequestIsWrittenSixTimesThenTheLinkGoesDown)
{
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    Settle();
    ASSERT_EQ(m_sent.size(), 1u);
    for (int resend = 1; resend <= CLinkScheduler::kMaxResends; ++resend) {
        const int deadline = m_sched.ReplyDeadlineMs();
        EXPECT_GT(deadline, CLinkScheduler::kReplyTimeoutMs - 50) << resend;
        EXPECT_LE(deadline, CLinkScheduler::kReplyTimeoutMs) << resend;
        m_sched.OnReplyTimeout();
        EXPECT_EQ(m_sent.size(), std::size_t(resend + 1)) << "written again at once";
        EXPECT_EQ(gRetryCount, resend);
    }
    EXPECT_EQ(m_nGiveUps, 0);
    m_sched.OnReplyTimeout();
    EXPECT_EQ(m_nGiveUps, 1);
    EXPECT_EQ(m_sent.size(), 6u);
    EXPECT_EQ(gRetryCount, 0);
    EXPECT_FALSE(m_sched.IsRunning());
    EXPECT_EQ(m_sched.ReplyDeadlineMs(), -1);
    EXPECT_EQ(m_sched.PollDeadlineMs(), -1) << "a link given up wakes nothing";
}

TEST_F(SchedulerTest, ReplyTimeoutsAreTheDesignedTickCountsAsDurations)
{
    // 61, 501 and 1001 ticks of 10 ms; 51 on a USB link whose kind moved on.
    EXPECT_EQ(CLinkScheduler::kReplyTimeoutMs, 610);
    EXPECT_EQ(CLinkScheduler::kPollIntervalMs, 550);
    CFrameBuilder fb;
    struct Case {
        CFrame frame;
        ELinkKind link;
        int linkKind;
        int ms;
    } cases[] = {
        {fb.BuildReadModuleFrame(3), kLinkNet, kLinkNet, 610},
        {fb.BuildFrame9(0xB7, 0x1E, 0x13, 1), kLinkNet, kLinkNet, 5010},
        {fb.BuildFrame9(0xB7, 0x1E, 0x15, 1), kLinkCom, kLinkCom, 10010},
        {fb.BuildFrameLong(0xB7, 0x1E, 0x13, reinterpret_cast<const std::uint8_t*>("abc"), 3), kLinkNet, kLinkNet,
         610},
        {fb.BuildFrame9(0xB0, 0x1E, 0x13, 1), kLinkCom, kLinkCom, 610},
        {fb.BuildFrame9(0xB7, 0x1E, 0x13, 1), kLinkUsb, kLinkUsb, 5010},
        {fb.BuildFrame9(0xB7, 0x1E, 0x13, 1), kLinkUsb, kLinkCom, 510},
        {fb.BuildReadModuleFrame(3), kLinkUsb, kLinkNet, 510},
    };
    for (Case& c : cases) {
        gLinkKind = c.linkKind;
        CSendData head(std::move(c.frame));
        EXPECT_EQ(CLinkScheduler::ReplyTimeoutMs(head, c.link), c.ms) << c.ms;
    }
    // The deadline armed for a head is its own.
    gLinkKind = kLinkNet;
    m_cmd.Enqueue(fb.BuildFrame9(0xB7, 0x1E, 0x15, 1));
    Settle();
    EXPECT_GT(m_sched.ReplyDeadlineMs(), 10010 - 50);
}

TEST_F(SchedulerTest, AnswersResetTheResendCountButNoiseIsCapped)
{
    // A unit answering every second transmission never loses the link.
    for (int n = 0; n < 20; ++n) {
        m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
        Settle();
        m_sched.OnReplyTimeout();
        Answer();
    }
    EXPECT_EQ(m_nGiveUps, 0);
    EXPECT_EQ(m_sent.size(), 40u);

    // Stray bytes keep resetting the count, but one head cannot time out forever.
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    Settle();
    int timeouts = 0;
    while (m_nGiveUps == 0 && timeouts < 1000) {
        gRetryCount = 0;
        m_sched.OnReplyTimeout();
        ++timeouts;
    }
    EXPECT_EQ(timeouts, CLinkScheduler::kMaxHeadTimeouts);

    // A late reply takes a re-armed head away; the next request (often given
    // the same address) starts its count afresh.
    m_cmd.ClearQueue();
    m_sched.Start(kLinkNet);
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    Settle();
    m_sched.OnReplyTimeout();
    ASSERT_EQ(m_sched.HeadTimeouts(), 1);
    Answer();
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(4));
    Settle();
    EXPECT_EQ(m_sched.HeadTimeouts(), 0);

    // A deadline for a head that is gone only lets the next one go.
    m_cmd.ClearQueue();
    const std::size_t sent = m_sent.size();
    m_sched.OnReplyTimeout();
    EXPECT_EQ(m_sent.size(), sent);
    EXPECT_EQ(m_nGiveUps, 1);
}

TEST(LinkBatches, SizesAndOrderPerLink)
{
    CFrameBuilder fb;
    auto bytes = [](const std::vector<CFrame>& v) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const CFrame& f : v)
            out.push_back(f.GetBytes());
        return out;
    };
    EXPECT_EQ(bytes(CLinkBatches::FullRead(fb, kLinkNet)), bytes(FullReadFrames(false)));
    EXPECT_EQ(bytes(CLinkBatches::FullRead(fb, kLinkUsb)), bytes(FullReadFrames(true)));
    EXPECT_EQ(CLinkBatches::FullRead(fb, kLinkUsb).size(), 114u);
    EXPECT_EQ(CLinkBatches::FullRead(fb, kLinkCom).size(), 67u);

    const auto recall = CLinkBatches::ModeRecall(fb, kLinkNet, 1);
    ASSERT_EQ(recall.size(), 27u);
    EXPECT_EQ(recall[0].GetBytes(), (std::vector<std::uint8_t>{0xF5, 0xC0, 0x06, 0xB7, 0x1E, 0x02, 0x00, 0x00, 0xCC}));
    EXPECT_EQ(CLinkBatches::ModeRecall(fb, kLinkUsb, 0).size(), 73u); // no recall frame for 0
    const auto hide = CLinkBatches::HideModeRecall(fb, kLinkUsb, 1);
    ASSERT_EQ(hide.size(), 8u); // recall, 22..24 in two chunks each, 25
    EXPECT_EQ(hide[0].GetBytes(), (std::vector<std::uint8_t>{0xF5, 0xC0, 0x06, 0xB7, 0x1E, 0x22, 0x00, 0x00, 0xEC}));
    EXPECT_EQ(CLinkBatches::HideModeRecall(fb, kLinkNet, 1).size(), 4u);
    EXPECT_EQ(CLinkBatches::Upload(fb, kLinkUsb).size(), 74u);
    EXPECT_EQ(CLinkBatches::Upload(fb, kLinkCom).size(), 27u);
    EXPECT_EQ(CLinkBatches::HideUpload(fb, kLinkUsb).size(), 6u);
    EXPECT_EQ(CLinkBatches::HideUpload(fb, kLinkNet).size(), 3u);
}

TEST(HidHotplug, OnlyTheUnitsIdsMatch)
{
    struct Case {
        const char* id;
        bool match;
    } cases[] = {
        {"0003:00001209:00000001", true},   {"0003:00001209:00000002", false}, {"0003:0000046D:00000001", false},
        {"0003:1209:1", true},              {"", false},                        {"0003", false},
        {"0003:00001209:", false},          {"0003::00000001", false},          {"0003:zz:00000001", false},
        {"0003:000000001209:00000001", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHidHotplugMonitor::MatchesHidId(c.id, gHidVendorId, gHidProductId), c.match) << c.id;
    EXPECT_FALSE(CHidHotplugMonitor::MatchesHidId(nullptr, gHidVendorId, gHidProductId));
}
