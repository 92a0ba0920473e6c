// The link against units of every pace, on a simulated clock: the program's
// own command channel, decoders and scheduler, with the fake unit behind a
// line whose time jumps from event to event. A quick unit sees the designed
// schedule; a unit busy once, a slow one and a far one with a wandering
// latency get every record, name, upload block and edit where it belongs,
// and no reply is taken for another request's whatever the timing.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/linkbatches.h"
#include "link/linkscheduler.h"
#include "linktestutil.h"
#include "model/audiodata.h"
#include "support/linkrequests.h"
#include "support/simlink.h"

namespace {
using Match = RequestMatch;

struct STimingRow {
    const char* name;
    std::function<CFakeTiming()> make;
};

const STimingRow kTimings[] = {
    {"Quick", [] { return CFakeTiming::Quick(5); }},
    // A unit answering in 0.1 s stops for 0.75 s over one request.
    {"BusyOnceOverAUserName", [] { return CFakeTiming::BusyOnce(100, 650, UserNameRead(3)); }},
    {"BusyOnceOverAHiddenName", [] { return CFakeTiming::BusyOnce(100, 650, HiddenNameRead(3)); }},
    {"BusyOnceOverAnUploadBlock", [] { return CFakeTiming::BusyOnce(100, 650, BlockWrite(5)); }},
    // Latency that wanders around the resend gap; answers stay in order.
    {"Far700Jitter100", [] { return CFakeTiming::Far(700, 100, 7); }},
    {"Far650Jitter150", [] { return CFakeTiming::Far(650, 150, 11); }},
    {"Far1300", [] { return CFakeTiming::Far(1300, 0); }},
    // One request at a time, each taking longer than the resend gap.
    {"Slow700", [] { return CFakeTiming::Slow(700); }},
    {"Slow1300", [] { return CFakeTiming::Slow(1300); }},
};

struct SLossRow {
    const char* name;
    Match match; // the first answer to a request like this is lost on the line
};

const SLossRow kLosses[] = {
    {"NothingLost", nullptr},
    {"AUserNameAnswerLost", UserNameRead(5)},
    {"AnUploadAckLost", BlockWrite(9)},
};

// The words the edits change: four of the reverb's, four of the volume
// settings' (two pages), as module object and slot.
const std::pair<int, int> kEditedWords[] = {{7, 0}, {7, 1}, {7, 2}, {7, 3}, {25, 0}, {25, 1}, {25, 2}, {25, 3}};

class SimulatedUnit : public testing::Test
{
protected:
    void TearDown() override
    {
        ClearModelChangedListener(m_sched.get());
        m_sched.reset();
        m_cmd.reset();
        m_line.reset();
        gDeviceParamImage.Clear();
        ResetLinkState();
    }

    void Start(ELinkKind link, const CFakeTiming& timing, const Match& loss = nullptr)
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
        std::memset(gModeNames, 0, sizeof gModeNames);
        std::memset(gHideModeNames, 0, sizeof gHideModeNames);
        m_link = link;
        gLinkKind = gSessionLinkKind = link;
        gDeviceAnswered = 1;
        m_line = std::make_unique<CSimLink>(link);
        m_line->m_unit.FillPattern();
        m_line->m_unit.m_timing = timing;
        if (loss)
            m_line->m_unit.InjectFaultWhen(loss, CFakeFault::Make(CFakeFault::Drop));
        m_cmd = std::make_unique<CCommand>();
        m_cmd->SetListener(&m_spy);
        m_sched = std::make_unique<CLinkScheduler>(m_cmd.get(), &m_model);
        QObject::connect(m_sched.get(), &CLinkScheduler::GiveUp, [this] { ++m_nGiveUps; });
        SetModelChangedListener([](void* p) { static_cast<CLinkScheduler*>(p)->RequestPump(); }, m_sched.get());
        m_line->Attach(*m_cmd, *m_sched);
        m_model.SetAllDirty(false);
        m_spy.m_msgs.clear();
        m_sched->Start(link);
    }

    CFakeUnit& Unit() { return m_line->m_unit; }

    // Runs a batch until its last reply is announced; the time it took.
    std::int64_t RunBatch(std::vector<CFrame> frames, UINT done, std::int64_t limitMs)
    {
        const int before = m_spy.Count(done);
        const std::int64_t t0 = m_line->Now();
        CLinkBatches::Queue(*m_cmd, std::move(frames));
        EXPECT_TRUE(m_line->RunUntil([&] { return m_spy.Count(done) > before; }, limitMs))
            << "not done after " << limitMs << " ms";
        return m_line->Now() - t0;
    }
    std::int64_t FullRead(std::int64_t limitMs = 30 * 60 * 1000)
    {
        return RunBatch(CLinkBatches::FullRead(m_fb, m_link), WM_DEVICE_ONLINE, limitMs);
    }

    // Every record, name and system value the full read brought is the unit's.
    void ExpectReadFromUnit()
    {
        const CDeviceParamImage& unit = Unit().m_image;
        for (int m = 0; m < image::kModuleCount; ++m)
            EXPECT_TRUE(RecordEquals(gDeviceParamImage, unit, m)) << "record " << m;
        for (int i = 0; i < image::kModeCount; ++i) {
            EXPECT_EQ(std::memcmp(gModeNames[i], unit.m_byModeNames[i], image::kModeNameLen), 0) << "user name " << i;
            EXPECT_EQ(std::memcmp(gHideModeNames[i], unit.m_byHideModeNames[i], image::kModeNameLen), 0)
                << "hidden name " << i;
        }
        EXPECT_EQ(gDeviceParamImage.m_wCurMode, unit.m_wCurMode);
        EXPECT_EQ(gDeviceParamImage.m_wHideCurMode, unit.m_wHideCurMode);
        EXPECT_EQ(std::memcmp(gDeviceParamImage.m_byLockPassword, unit.m_byLockPassword, image::kPasswordLen), 0);
    }

    // An upload of a parameter set unlike the unit's; every block lands.
    void UploadAndExpectHeld(std::int64_t limitMs)
    {
        for (int w = 0; w < image::kRecordWords; ++w)
            gDeviceParamImage.m_wRecords[w] = static_cast<std::uint16_t>(0x3000 + 3 * w);
        const CDeviceParamImage sent = gDeviceParamImage;
        gUploadPending = 1;
        RunBatch(CLinkBatches::Upload(m_fb, m_link), WM_UPLOAD_DONE, limitMs);
        for (int m = 0; m < image::kModuleCount; ++m)
            EXPECT_TRUE(RecordEquals(Unit().m_image, sent, m)) << "block of record " << m;
    }

    // Ten edits on eight words, 0.3 s apart, two of them edited twice. Every
    // word reaches the unit with its last value; returns how long after the
    // last edit that took.
    std::int64_t EditAndExpectHeard(std::int64_t limitMs)
    {
        m_model.LoadFromImage();
        m_model.SetAllDirty(false);
        const std::int64_t t0 = m_line->Now();
        int step = 0;
        auto edit = [&](int word, int value) {
            const auto [object, slot] = kEditedWords[word];
            m_line->At(t0 + 300 * step++, [this, object, slot, value] {
                m_model.GetModuleObject(object).SetWord(slot, static_cast<std::int16_t>(value));
            });
        };
        for (int i = 0; i < 8; ++i)
            edit(i, 10 + i);
        edit(1, 31);
        edit(6, 37);
        const std::int64_t lastEdit = t0 + 300 * (step - 1);
        auto heard = [&] {
            if (m_line->Now() < lastEdit)
                return false;
            for (const auto& [object, slot] : kEditedWords) {
                const int w = m_model.GetModuleObject(object).GetImageWord(slot);
                if (Unit().m_image.m_wRecords[w] != gDeviceParamImage.m_wRecords[w])
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(m_line->RunUntil(heard, lastEdit - t0 + limitMs)) << "an edit never reached the unit";
        EXPECT_EQ(gDeviceParamImage.m_wRecords[m_model.GetModuleObject(7).GetImageWord(1)], 31);
        return m_line->Now() - lastEdit;
    }

    // Requests of the batch written more than once.
    int Resent(std::size_t from) const
    {
        std::map<Bytes, int> sent;
        int resent = 0;
        for (std::size_t i = from; i < m_line->m_written.size(); ++i)
            if (!IsPoll(m_line->m_written[i].second) && ++sent[m_line->m_written[i].second] > 1)
                ++resent;
        return resent;
    }

    CFrameBuilder m_fb;
    CAudioData m_model;
    CMsgSpy m_spy;
    ELinkKind m_link = kLinkNet;
    std::unique_ptr<CSimLink> m_line;
    std::unique_ptr<CCommand> m_cmd;
    std::unique_ptr<CLinkScheduler> m_sched;
    int m_nGiveUps = 0;
};

struct SCase {
    STimingRow timing;
    ELinkKind link;
    SLossRow loss;
};

std::vector<SCase> AllCases()
{
    std::vector<SCase> cases;
    for (const STimingRow& t : kTimings)
        for (ELinkKind link : {kLinkNet, kLinkUsb})
            for (const SLossRow& l : kLosses)
                cases.push_back({t, link, l});
    return cases;
}

class EveryPace : public SimulatedUnit, public testing::WithParamInterface<SCase>
{
};
} // namespace

TEST_P(EveryPace, EverythingLandsWhereItBelongs)
{
    const SCase& c = GetParam();
    Start(c.link, c.timing.make(), c.loss.match);
    const int answerMs = std::max(100, Unit().m_timing.TypicalMs());

    FullRead();
    ExpectReadFromUnit();
    UploadAndExpectHeld(10 * 60 * 1000);
    // Over a unit slower than the poll interval every edit still gets
    // through: at worst each word waits behind every other word and one
    // poll per word.
    EXPECT_LE(EditAndExpectHeard(60 * 1000), (2 * std::ssize(kEditedWords) + 2) * answerMs);
    EXPECT_EQ(m_nGiveUps, 0);
}

INSTANTIATE_TEST_SUITE_P(Timings, EveryPace, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<SCase>& info) {
                             return std::string(info.param.timing.name) +
                                    (info.param.link == kLinkUsb ? "Usb" : "Stream") + info.param.loss.name;
                         });

// A quick unit sees the designed schedule: each request the moment the one
// before is answered, a lost answer resent 610 ms after its request and then
// one status read, the idle poll every 550 ms; a unit that never answers is
// written six times 610 ms apart and given up at the sixth time-out.
TEST_F(SimulatedUnit, AQuickUnitSeesTheDesignedSchedule)
{
    for (ELinkKind link : {kLinkNet, kLinkUsb}) {
        SCOPED_TRACE(link == kLinkUsb ? "USB" : "stream");
        Start(link, CFakeTiming::Quick(5), UserNameRead(7));
        FullRead();
        ExpectReadFromUnit();
        const auto& w = m_line->m_written;
        const std::vector<CFrame> batch = CLinkBatches::FullRead(m_fb, link);
        ASSERT_EQ(w.size(), batch.size() + 2);
        std::size_t i = 0;
        std::int64_t expectAt = w[0].first;
        for (const CFrame& f : batch) {
            ASSERT_EQ(w[i].second, f.GetBytes()) << i;
            EXPECT_EQ(w[i].first, expectAt) << i;
            expectAt += 5;
            if (UserNameRead(7)(w[i].second)) {
                ++i; // the lost answer's request, again after the designed gap
                EXPECT_EQ(w[i].second, f.GetBytes());
                EXPECT_EQ(w[i].first, expectAt - 5 + CLinkScheduler::kReplyTimeoutMs);
                expectAt += CLinkScheduler::kReplyTimeoutMs;
                // Its answer may be the first transmission's, late: a status
                // read goes before the next name read, and its answer settles
                // whatever the resend still owes.
                ++i;
                EXPECT_TRUE(IsPoll(w[i].second)) << i;
                EXPECT_EQ(w[i].first, expectAt);
                expectAt += 5;
            }
            ++i;
        }
        // Idle: a poll every interval and nothing else.
        m_line->RunFor(1000);
        const auto& all = m_line->m_written;
        const std::size_t before = all.size();
        const std::int64_t idleFrom = m_line->Now();
        m_line->RunFor(3000);
        ASSERT_GE(all.size() - before, 5u);
        for (std::size_t k = before; k < all.size(); ++k) {
            EXPECT_TRUE(IsPoll(all[k].second));
            if (k > before) {
                EXPECT_EQ(all[k].first - all[k - 1].first, CLinkScheduler::kPollIntervalMs);
            }
        }
        EXPECT_LE(all[before].first - idleFrom, CLinkScheduler::kPollIntervalMs);
        TearDown();
    }

    // Silent after answering quickly: the same six transmissions.
    Start(kLinkNet, CFakeTiming::Quick(5));
    FullRead();
    m_line->RunFor(100);
    m_line->m_bSilent = true;
    const std::size_t before = m_line->m_written.size();
    m_model.m_dataVolSetting.SetMusicVolume(3);
    m_line->RunUntil([&] { return m_nGiveUps > 0; }, 60000);
    ASSERT_EQ(m_nGiveUps, 1);
    std::vector<std::int64_t> at;
    for (std::size_t k = before; k < m_line->m_written.size(); ++k)
        at.push_back(m_line->m_written[k].first);
    ASSERT_EQ(at.size(), 6u);
    for (std::size_t k = 1; k < at.size(); ++k)
        EXPECT_EQ(at[k] - at[k - 1], CLinkScheduler::kReplyTimeoutMs) << k;
    EXPECT_EQ(m_line->Now() - at.back(), CLinkScheduler::kReplyTimeoutMs);
}

// How long the full read takes against units answering after 0.1, 0.7 and
// 1.3 s, busy (one request at a time) or far (latency): about one answer
// time per request, each request written once after the first few.
TEST_F(SimulatedUnit, FullReadTakesAboutOneAnswerTimePerRequest)
{
    std::ostringstream figure;
    figure << std::fixed << std::setprecision(1) << "full read (" << CLinkBatches::FullRead(m_fb, kLinkNet).size()
           << " requests, serial/TCP) on a simulated clock\n"
           << "  unit          answer   total     per request   resent\n";
    for (int ms : {100, 700, 1300}) {
        for (bool bFar : {false, true}) {
            Start(kLinkNet, bFar ? CFakeTiming::Far(ms, 0) : CFakeTiming::Slow(ms));
            const std::size_t n = CLinkBatches::FullRead(m_fb, kLinkNet).size();
            const std::int64_t took = FullRead();
            ExpectReadFromUnit();
            const int resent = Resent(0);
            const double perRequest = double(took) / double(n);
            figure << "  " << std::left << std::setw(12) << (bFar ? "far" : "busy") << std::right << std::setw(5)
                   << ms << " ms" << std::setw(7) << took / 1000.0 << " s" << std::setw(10)
                   << std::lround(perRequest) << " ms" << std::setw(10) << resent << "\n";
            EXPECT_LE(perRequest, 1.25 * ms + 20) << ms << (bFar ? " far" : " busy");
            EXPECT_LE(resent, 6) << ms << (bFar ? " far" : " busy");
            TearDown();
        }
    }
    std::cout << figure.str();
    RecordProperty("figure", figure.str());
}

namespace {
// A unit that slows down after the link has learnt it quick: it answered the
// handshake and the records at once, then takes long from some request on.
struct SSlowdownRow {
    const char* name;
    std::function<CFakeTiming()> make;
    enum EWhat { Read, Upload, Disconnect } what;
    Match lost; // the first transmission of a request like this never reaches the unit
};

// A parameter write, then the request that ends the session, as the session
// queues them when the user disconnects with an edit still out.
CFrame EditWrite()
{
    return CFrameBuilder().BuildFrame9(frame::kCmdWrite, 25, 1, 40);
}
bool IsEditWrite(const Bytes& f)
{
    return f == EditWrite().GetBytes();
}

CFakeTiming QuickThen(Match from, const CFakeTiming& after)
{
    return CFakeTiming::ChangesAt(std::move(from), CFakeTiming::Quick(5), after);
}

const SSlowdownRow kSlowdowns[] = {
    {"SlowAtTheFirstUserName", [] { return QuickThen(UserNameRead(0), CFakeTiming::Slow(700)); }, SSlowdownRow::Read, nullptr},
    {"FarAtTheSixthUserName", [] { return QuickThen(UserNameRead(5), CFakeTiming::Far(1300, 0)); },
     SSlowdownRow::Read, nullptr},
    {"SlowAtTheFirstHiddenName", [] { return QuickThen(HiddenNameRead(0), CFakeTiming::Slow(700)); },
     SSlowdownRow::Read, nullptr},
    {"WanderingAtTheFirstUserName", [] { return QuickThen(UserNameRead(0), CFakeTiming::Far(700, 150, 3)); },
     SSlowdownRow::Read, nullptr},
    {"FarAtBlock3Block6Lost", [] { return QuickThen(BlockWrite(3), CFakeTiming::Far(1300, 0)); },
     SSlowdownRow::Upload, BlockWrite(6)},
    {"SlowAtBlock3Block6Lost", [] { return QuickThen(BlockWrite(3), CFakeTiming::Slow(700)); },
     SSlowdownRow::Upload, BlockWrite(6)},
    {"FarAtAWriteThenDisconnect", [] { return QuickThen(IsEditWrite, CFakeTiming::Far(1300, 0)); },
     SSlowdownRow::Disconnect, nullptr},
};

struct SSlowdownCase {
    SSlowdownRow row;
    ELinkKind link;
};
void PrintTo(const SSlowdownCase& c, std::ostream* os)
{
    *os << c.row.name << (c.link == kLinkUsb ? " over USB" : " over a stream");
}

std::vector<SSlowdownCase> SlowdownCases()
{
    std::vector<SSlowdownCase> cases;
    for (const SSlowdownRow& r : kSlowdowns)
        for (ELinkKind link : {kLinkNet, kLinkUsb})
            cases.push_back({r, link});
    return cases;
}

class Slowdown : public SimulatedUnit, public testing::WithParamInterface<SSlowdownCase>
{
};
} // namespace

// Nothing lands in another request's place when the unit changes pace: each
// name in its row, every block held by the unit when the upload is reported
// done, the session ended by the disconnect's own answer, and each request
// written about once after the first late answer.
TEST_P(Slowdown, NothingLandsInAnotherPlace)
{
    const SSlowdownCase& c = GetParam();
    Start(c.link, c.row.make());
    if (c.row.lost)
        Unit().LoseRequestWhen(c.row.lost);
    // The transmissions counted: the full read's, or those of what follows it.
    std::size_t from = 0;
    std::size_t requests = CLinkBatches::FullRead(m_fb, c.link).size();
    FullRead();
    ExpectReadFromUnit();

    if (c.row.what == SSlowdownRow::Upload) {
        from = m_line->m_written.size();
        requests = CLinkBatches::Upload(m_fb, c.link).size();
        UploadAndExpectHeld(10 * 60 * 1000);
    } else if (c.row.what == SSlowdownRow::Disconnect) {
        from = m_line->m_written.size();
        requests = 2;
        const int before = m_spy.Count(WM_DEVICE_DISCONNECTED);
        m_cmd->Enqueue(EditWrite());
        gDisconnectPending = 1;
        m_cmd->Enqueue(m_fb.BuildDisconnectFrame());
        ASSERT_TRUE(m_line->RunUntil([&] { return m_spy.Count(WM_DEVICE_DISCONNECTED) > before; }, 60000));
        ASSERT_EQ(Unit().m_nDisconnects, 1) << "ended before the unit heard the disconnect";
        const Bytes disconnect = m_fb.BuildDisconnectFrame().GetBytes();
        const auto answer = std::find_if(m_line->m_answered.begin(), m_line->m_answered.end(),
                                         [&](const auto& a) { return a.first == disconnect; });
        ASSERT_NE(answer, m_line->m_answered.end());
        EXPECT_EQ(m_line->Now(), answer->second) << "the session ended on another answer than the disconnect's";
    }
    // About once a request: the transmissions before the unit was learnt
    // slow, and the status reads that settle what a resend still owed.
    int written = 0;
    for (std::size_t i = from; i < m_line->m_written.size(); ++i)
        written += !IsPoll(m_line->m_written[i].second);
    EXPECT_LE(written, int(requests) + 6) << requests << " requests";
    EXPECT_EQ(m_nGiveUps, 0);
}

INSTANTIATE_TEST_SUITE_P(MidSession, Slowdown, testing::ValuesIn(SlowdownCases()),
                         [](const testing::TestParamInfo<SSlowdownCase>& info) {
                             return std::string(info.param.row.name) +
                                    (info.param.link == kLinkUsb ? "Usb" : "Stream");
                         });

// Quick until the first user name, then D ± J: a unit working one request at
// a time and a far line answering in order, each over a few seeds. Every
// name lands in its row, a unit that has slowed is asked once a request after
// its first late answer, and is read at about one answer time a request.
TEST_F(SimulatedUnit, SlowingAtTheNamesAtAnyPaceMisplacesNothing)
{
    struct SPace {
        int ms, jitterMs;
    };
    const SPace paces[] = {{600, 20}, {700, 100}, {1000, 100}, {1300, 500}, {2000, 500}};
    std::ostringstream figure;
    figure << "full read, quick until the first user name, then D ± J (worst over the seeds)\n"
           << "  unit   line    D ± J          per request after   resent\n";
    for (const SPace& p : paces) {
        for (bool bFar : {false, true}) {
            for (ELinkKind link : {kLinkNet, kLinkUsb}) {
                double worstPerRequest = 0;
                int worstResent = 0;
                for (unsigned seed = 1; seed <= 4; ++seed) {
                    SCOPED_TRACE(testing::Message() << (bFar ? "far " : "slow ") << p.ms << " ± " << p.jitterMs
                                                    << (link == kLinkUsb ? " USB" : " stream") << " seed " << seed);
                    const CFakeTiming after = bFar ? CFakeTiming::Far(p.ms, p.jitterMs, seed)
                                                   : CFakeTiming::Slow(p.ms, p.jitterMs, seed);
                    Start(link, QuickThen(UserNameRead(0), after));
                    const std::vector<CFrame> batch = CLinkBatches::FullRead(m_fb, link);
                    FullRead();
                    ExpectReadFromUnit();
                    // From the first name read on.
                    const Bytes first = m_fb.BuildReadModeNameFrame(0).GetBytes();
                    const auto& w = m_line->m_written;
                    const auto it = std::find_if(w.begin(), w.end(), [&](const auto& s) { return s.second == first; });
                    ASSERT_NE(it, w.end());
                    const auto firstInBatch = std::find_if(batch.begin(), batch.end(),
                                                           [&](const CFrame& f) { return f.GetBytes() == first; });
                    const auto slowRequests = static_cast<double>(batch.end() - firstInBatch);
                    const double perRequest = double(m_line->Now() - it->first) / slowRequests;
                    worstPerRequest = std::max(worstPerRequest, perRequest);
                    worstResent = std::max(worstResent, Resent(std::size_t(it - w.begin())));
                    // Once a late answer has shown the unit slow, each request goes
                    // out once: the resends are the first late request's, on the
                    // designed schedule, and about one more.
                    EXPECT_LE(Resent(std::size_t(it - w.begin())),
                              (p.ms + p.jitterMs) / CLinkScheduler::kReplyTimeoutMs + 1);
                    // So the read goes at about one answer time a request, the
                    // first late request's copies included.
                    EXPECT_LE(perRequest, 1.25 * p.ms) << "slower than one answer time a request";
                    EXPECT_EQ(m_nGiveUps, 0);
                    TearDown();
                }
                figure << "  " << std::left << std::setw(7) << (bFar ? "far" : "slow") << std::setw(8)
                       << (link == kLinkUsb ? "USB" : "stream") << std::right << std::setw(5) << p.ms << " ± "
                       << std::setw(3) << p.jitterMs << std::setw(17) << std::lround(worstPerRequest) << " ms"
                       << std::setw(9) << worstResent << "\n";
            }
        }
    }
    std::cout << figure.str();
    RecordProperty("figure", figure.str());
}

// A unit working one request at a time that slowed to 2 s at a name read
// still has that read's copies to answer when the status read goes out. Each
// owed answer that comes shows it has not reached the status read yet, so
// the status read's wait starts again rather than running out behind them:
// it is written twice at most, not once per doubling.
TEST_F(SimulatedUnit, AnOwedAnswerRestartsTheWaitOfTheRequestBehindIt)
{
    Start(kLinkNet, QuickThen(UserNameRead(0), CFakeTiming::Slow(2000)));
    FullRead();
    ExpectReadFromUnit();
    const auto& w = m_line->m_written;
    const Bytes first = m_fb.BuildReadModeNameFrame(0).GetBytes();
    const Bytes second = m_fb.BuildReadModeNameFrame(1).GetBytes();
    const auto from = std::find_if(w.begin(), w.end(), [&](const auto& s) { return s.second == first; });
    const auto to = std::find_if(from, w.end(), [&](const auto& s) { return s.second == second; });
    ASSERT_NE(to, w.end());
    const auto statusReads = std::count_if(from, to, [](const auto& s) { return IsPoll(s.second); });
    EXPECT_GE(statusReads, 1);
    EXPECT_LE(statusReads, 2);
}
