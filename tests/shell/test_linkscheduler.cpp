// The link tick on its own, over a command channel with no wire: what goes
// out on which tick, the reply time-outs, the resends and the give-up, the
// idle poll and the feeding of changed parameters; and the request batches.
#include <gtest/gtest.h>

#include <vector>

#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkbatches.h"
#include "link/linkscheduler.h"
#include "model/audiodata.h"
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
    }
    void TearDown() override
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    CLinkScheduler::ETick Tick() { return m_sched.Tick(kLinkNet, m_nTick, CLinkScheduler::kPollInterval); }
    // Ticks n times; returns the tick numbers (1-based from now) of each result r.
    std::vector<int> TicksOf(int n, CLinkScheduler::ETick r)
    {
        std::vector<int> at;
        for (int i = 1; i <= n; ++i)
            if (Tick() == r)
                at.push_back(i);
        return at;
    }
    // What the unit's reply does to the head: it leaves the queue and data
    // arrived.
    void Answer()
    {
        m_cmd.PopHead();
        gRetryCount = 0;
    }

    CAudioData m_model;
    CCommand m_cmd;
    CLinkScheduler m_sched{&m_cmd, &m_model};
    int m_nTick = 0;
};
} // namespace

TEST_F(SchedulerTest, IdleLinkPollsEvery55thTickAndFeedsNothingBetween)
{
    EXPECT_EQ(TicksOf(54, CLinkScheduler::TickNothing).size(), 54u);
    EXPECT_EQ(Tick(), CLinkScheduler::TickPolled);
    ASSERT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_EQ(m_cmd.GetHead()->GetLength(), 9);
    const std::vector<std::uint8_t> poll(m_cmd.GetHead()->GetData(), m_cmd.GetHead()->GetData() + 9);
    EXPECT_EQ(poll, (std::vector<std::uint8_t>{0xF5, 0xC0, 0x06, 0xB0, 0x1E, 0x10, 0x30, 0x00, 0x03}));
    EXPECT_EQ(Tick(), CLinkScheduler::TickSent);
    Answer();
    // The count restarted at the poll: the next one is 55 ticks after it.
    EXPECT_EQ(TicksOf(55, CLinkScheduler::TickPolled), std::vector<int>{54});
}

TEST_F(SchedulerTest, ChangedParameterGoesOutOneAtATimeAndADuePollComesFirst)
{
    m_model.m_dataVolSetting.SetMusicVolume(33);
    m_model.m_dataVolSetting.SetMicVolume(44);
    EXPECT_EQ(Tick(), CLinkScheduler::TickFed);
    ASSERT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_EQ(m_cmd.GetHead()->GetLength(), 9);
    EXPECT_EQ(m_cmd.GetHead()->GetData()[3], 0xB7);
    EXPECT_EQ(m_cmd.GetHead()->GetData()[4], 25); // volume settings record
    EXPECT_EQ(Tick(), CLinkScheduler::TickSent);
    EXPECT_EQ(Tick(), CLinkScheduler::TickWaiting); // the second edit waits for the reply
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);

    // The queue stays busy past the poll interval: the first idle tick polls.
    for (int i = 0; i < 200; ++i)
        Tick();
    Answer();
    EXPECT_EQ(Tick(), CLinkScheduler::TickPolled);
    EXPECT_EQ(Tick(), CLinkScheduler::TickSent);
    Answer();
    // The second edit follows on the next idle tick.
    EXPECT_EQ(Tick(), CLinkScheduler::TickFed);
    EXPECT_EQ(m_cmd.GetHead()->GetData()[4], 25);
}

TEST_F(SchedulerTest, UnansweredRequestIsSentSixTimesThenTheLinkGoesDown)
{
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    std::vector<int> sent;
    int teardown = 0;
    for (int i = 1; i <= 400 && !teardown; ++i) {
        const auto r = Tick();
        if (r == CLinkScheduler::TickSent)
            sent.push_back(i);
        if (r == CLinkScheduler::TickTearDown)
            teardown = i;
    }
    // Sent on T, resent every 62 ticks (61 waiting ticks and the sending one).
    EXPECT_EQ(sent, (std::vector<int>{1, 63, 125, 187, 249, 311}));
    EXPECT_EQ(teardown, 372);
    EXPECT_EQ(gRetryCount, 0);
}

TEST_F(SchedulerTest, WaitLimitsByFrame)
{
    CFrameBuilder fb;
    struct Case {
        CFrame frame;
        ELinkKind link;
        int linkKind;
        int limit;
    } cases[] = {
        {fb.BuildReadModuleFrame(3), kLinkNet, kLinkNet, 60},
        {fb.BuildFrame9(0xB7, 0x1E, 0x13, 1), kLinkNet, kLinkNet, 500},
        {fb.BuildFrame9(0xB7, 0x1E, 0x15, 1), kLinkCom, kLinkCom, 1000},
        {fb.BuildFrameLong(0xB7, 0x1E, 0x13, reinterpret_cast<const std::uint8_t*>("abc"), 3), kLinkNet, kLinkNet, 60},
        {fb.BuildFrame9(0xB7, 0x1E, 0x13, 1), kLinkUsb, kLinkUsb, 500},
        {fb.BuildFrame9(0xB7, 0x1E, 0x13, 1), kLinkUsb, kLinkCom, 50}, // USB tick, link kind moved on
    };
    for (Case& c : cases) {
        gLinkKind = c.linkKind;
        CSendData head(std::move(c.frame));
        EXPECT_EQ(CLinkScheduler::WaitLimit(head, c.link), c.limit) << c.limit;
    }
}

TEST_F(SchedulerTest, AnswersResetTheResendCountButNoiseIsCapped)
{
    // A unit answering every second transmission never loses the link.
    for (int n = 0; n < 20; ++n) {
        m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
        bool resent = false;
        for (int i = 0; i < 200; ++i) {
            const auto r = Tick();
            ASSERT_NE(r, CLinkScheduler::TickTearDown);
            if (r == CLinkScheduler::TickSent && resent) {
                Answer();
                break;
            }
            resent = resent || r == CLinkScheduler::TickRearmed;
        }
    }
    // Stray bytes keep resetting the count, but one head cannot time out forever.
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    int timeouts = 0;
    bool down = false;
    for (int i = 0; i < 100000 && !down; ++i) {
        gRetryCount = 0;
        const auto r = Tick();
        timeouts += r == CLinkScheduler::TickRearmed;
        down = r == CLinkScheduler::TickTearDown;
    }
    EXPECT_TRUE(down);
    EXPECT_EQ(timeouts, CLinkScheduler::kMaxHeadTimeouts - 1);

    // A late reply takes a re-armed head away before it goes out again; the
    // next request (often given the same address) starts its count afresh.
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(3));
    while (Tick() != CLinkScheduler::TickRearmed) {
    }
    ASSERT_EQ(m_sched.HeadTimeouts(), 1);
    Answer();
    m_cmd.Enqueue(CFrameBuilder().BuildReadModuleFrame(4));
    ASSERT_EQ(Tick(), CLinkScheduler::TickSent);
    EXPECT_EQ(m_sched.HeadTimeouts(), 0);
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
