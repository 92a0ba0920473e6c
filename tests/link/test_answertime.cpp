// What the session learns of the unit's answer time, and the time-out each
// transmission is given from it.
#include <gtest/gtest.h>

#include <functional>

#include "link/codec/answertime.h"

namespace {
constexpr std::int64_t kDesigned = 610;

struct Row {
    const char* name;
    std::function<void(CAnswerTime&)> history;
    std::int64_t designedMs;
    std::int64_t lowMs, highMs; // the time-out lies in [low, high]
};

void Clean(CAnswerTime& t, int n, std::int64_t ms)
{
    for (int i = 0; i < n; ++i)
        t.Answered(1, ms, kDesigned);
}
} // namespace

TEST(AnswerTime, TimeoutFollowsWhatTheUnitHasShown)
{
    const Row rows[] = {
        {"never answered", [](CAnswerTime&) {}, kDesigned, kDesigned, kDesigned},
        {"never answered, time-outs", [](CAnswerTime& t) { t.TimedOut(kDesigned); t.TimedOut(kDesigned); }, kDesigned,
         kDesigned, kDesigned},
        {"never answered, a long write", [](CAnswerTime&) {}, 5010, 5010, 5010},
        {"quick", [](CAnswerTime& t) { Clean(t, 10, 5); }, kDesigned, kDesigned, kDesigned},
        // A quick unit that falls silent keeps the designed gap to the give-up.
        {"quick, then silent",
         [](CAnswerTime& t) { Clean(t, 10, 5); for (int i = 0; i < 5; ++i) t.TimedOut(kDesigned); }, kDesigned,
         kDesigned, kDesigned},
        {"steady 700 ms", [](CAnswerTime& t) { Clean(t, 40, 700); }, kDesigned, 800, 810},
        {"700 ms wandering by 100",
         [](CAnswerTime& t) { for (int i = 0; i < 40; ++i) t.Answered(1, i % 2 ? 600 : 800, kDesigned); }, kDesigned,
         900, 1200},
        // Seconds are given as a unit needs them, up to the longest designed
        // time-out.
        {"first sample 1.3 s", [](CAnswerTime& t) { Clean(t, 1, 1300); }, kDesigned, 3900, 3900},
        {"steady 4 s", [](CAnswerTime& t) { Clean(t, 40, 4000); }, kDesigned, 4100, 4110},
        {"first sample 9 s: capped", [](CAnswerTime& t) { Clean(t, 1, 9000); }, kDesigned, CAnswerTime::kCapMs,
         CAnswerTime::kCapMs},
        {"a long write stays long", [](CAnswerTime& t) { Clean(t, 1, 1300); }, 10010, 10010, 10010},
        // Answered only after a resend: no sample, and the whole time-out the
        // late transmission had doubles, designed or learnt …
        {"answered late once", [](CAnswerTime& t) { t.Answered(2, 700, kDesigned); }, kDesigned, 2 * kDesigned,
         2 * kDesigned},
        {"a quick unit answered late", [](CAnswerTime& t) { Clean(t, 20, 5); t.Answered(2, 700, kDesigned); },
         kDesigned, 2 * kDesigned, 2 * kDesigned},
        {"a learnt time-out answered late", [](CAnswerTime& t) { Clean(t, 40, 700); t.Answered(2, 1700, 805); },
         kDesigned, 1610, 1610},
        {"answered late twice", [](CAnswerTime& t) { t.Answered(2, 700, kDesigned); t.Answered(3, 1400, 1220); },
         kDesigned, 4 * kDesigned, 4 * kDesigned},
        // … doubles again at each time-out while so lengthened …
        {"late, then a time-out", [](CAnswerTime& t) { t.Answered(2, 700, kDesigned); t.TimedOut(1220); }, kDesigned,
         4 * kDesigned, 4 * kDesigned},
        {"late, never above the cap",
         [](CAnswerTime& t) { for (int i = 0; i < 20; ++i) t.Answered(2, 700, CAnswerTime::kCapMs); }, kDesigned,
         CAnswerTime::kCapMs, CAnswerTime::kCapMs},
        // … and a clean sample ends it.
        {"late, then a clean sample",
         [](CAnswerTime& t) { Clean(t, 20, 100); t.Answered(2, 700, kDesigned); Clean(t, 1, 100); }, kDesigned,
         kDesigned, kDesigned},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CAnswerTime t;
        r.history(t);
        const std::int64_t ms = t.TimeoutMs(r.designedMs);
        EXPECT_GE(ms, r.lowMs);
        EXPECT_LE(ms, r.highMs);
    }
    CAnswerTime t;
    Clean(t, 3, 1300);
    t.Clear();
    EXPECT_EQ(t.TimeoutMs(kDesigned), kDesigned) << "a new session starts from the designed time-outs";
}
