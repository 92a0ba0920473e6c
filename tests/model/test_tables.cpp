/*
 * Checks the value tables and conversions in datadefine. These are the 361-entry frequency axis
 * and its double evaluation twin, the Q, slope, time, ratio and crossover tables, and the
 * functions between indices, hertz, dB and pixels. Edge inputs are covered: negatives, NaN,
 * infinity, out-of-range indices and degenerate sizes. RatioToIndex reports an out-of-range value
 * through the gModelMessageBox hook when one is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/datadefine.h"

namespace {

TEST(ValueTables, FrequencyAxisEndsAndTellingRows)
{
    // Valid indices are 0..360.
    ASSERT_EQ(gFreqTableCount, 361);
    // The samples cover both ends, octave points and rows 81..84, which the next test exempts from
    // the rule.
    const struct { int i; double hz; } rows[] = {
        {0, 19.7}, {1, 20.1}, {2, 20.5}, {20, 28.9}, {24, 31.3}, {36, 39.4}, {72, 78.7},
        {81, 94}, {82, 95}, {83, 97}, {84, 99}, {108, 157}, {144, 315}, {180, 630},
        {204, 1000}, {216, 1260}, {252, 2520}, {288, 5040}, {324, 10100}, {359, 19800}, {360, 20200},
    };
    for (const auto& r : rows)
        EXPECT_EQ(gFreqTable[r.i], static_cast<float>(r.hz)) << "entry " << r.i;
    // Widened, entry 0 is the float nearest 19.7, not the double.
    EXPECT_EQ(static_cast<double>(gFreqTable[0]), 19.700000762939453);
}

TEST(ValueTables, FrequencyAxisFollowsItsRule)
{
    // 1/36 octave steps to three significant digits, apart from 81..84.
    for (int i = 0; i < 361; ++i) {
        if (i >= 81 && i <= 84)
            continue;
        // Entry 204 is 1000 Hz and each step is a 36th of an octave; entry 0 is 1000·2^(-204/36) ≈
        // 19.69, shown as 19.7.
        const double exact = 1000.0 * std::pow(2.0, (i - 204) / 36.0);
        // One unit in the third significant digit: 10 Hz for 1000..9999 Hz; the tolerance is half
        // that plus a little for float rounding.
        const double step = std::pow(10.0, std::floor(std::log10(exact)) - 2);
        EXPECT_NEAR(gFreqTable[i], exact, step * 0.5 + 1e-3) << "entry " << i;
    }
    for (int i = 1; i < 361; ++i)
        EXPECT_GT(gFreqTable[i], gFreqTable[i - 1]) << "entry " << i;
    // Every 36 entries doubles the frequency; 0.02 allows for the three-digit rounding.
    for (int i = 0; i + 36 < 361; i += 36)
        EXPECT_NEAR(gFreqTable[i + 36] / gFreqTable[i], 2.0, 0.02) << "octave from " << i;
}

TEST(ValueTables, EvaluationAxisMatchesExceptTop)
{
    // Entry 360 is 20000 here but 20200 in gFreqTable, so the loop below stops before it.
    EXPECT_EQ(gEvalFreqTable[0], 19.7);   // the double, not the widened float
    EXPECT_EQ(gEvalFreqTable[204], 1000.0);
    EXPECT_EQ(gEvalFreqTable[359], 19800.0);
    EXPECT_EQ(gEvalFreqTable[360], 20000.0);
    for (int i = 0; i < 360; ++i)
        EXPECT_EQ(static_cast<float>(gEvalFreqTable[i]), gFreqTable[i]) << i;
}

TEST(ValueTables, OtherTablesAtEndsAndKnownPoints)
{
    EXPECT_EQ(gQTable[0], 0.4f);
    EXPECT_EQ(gQTable[16], 1.0f);
    EXPECT_EQ(gQTable[21], 1.3f);
    EXPECT_EQ(gQTable[56], 10.1f);
    EXPECT_EQ(gQTable[100], 128.0f);
    // The slope table equals the first 29 Q entries, so index 28 is 2.0 in both.
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(gSlopeTable[i], gQTable[i]);
    EXPECT_EQ(gSlopeTable[28], 2.0f);
    EXPECT_EQ(gAttackTimeTable[0], 0.5f);
    EXPECT_EQ(gAttackTimeTable[19], 400.0f);
    EXPECT_EQ(gReleaseTable[7], 32.0f);
    EXPECT_EQ(gLimiterRatioTable[22], 9.0f);
    EXPECT_EQ(gLimiterRatioTable[40], 100.0f);
    EXPECT_EQ(gReverbTimeTable[1], 63.0f);
    EXPECT_EQ(gReverbTimeTable[3], 188.0f);
    EXPECT_EQ(gReverbTimeTable[79], 4938.0f);
    EXPECT_EQ(gReverbTimeTable[80], 5000.0f);
    // Rounding half up of 62.5 per step: i=3 gives floor(188.0) = 188 and i=1 gives 63.
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(gReverbTimeTable[i], std::floor(62.5 * i + 0.5)) << i;
    EXPECT_DOUBLE_EQ(gRatioTable[10], 2.0);
    EXPECT_DOUBLE_EQ(gRatioTable[11], 2.5);
    EXPECT_DOUBLE_EQ(gRatioTable[46], 20.0);
}

TEST(ValueTables, CrossoverTablesByOrderCode)
{
    // Order codes map to filter orders; several codes share an order, for example codes 6, 7 and 8
    // are all order 4.
    const int orders[19] = {1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8};
    for (int c = 0; c < 19; ++c)
        EXPECT_EQ(gXoverOrderTable[c], orders[c]);
    // Rows are indexed by the order code itself.
    EXPECT_EQ(gXoverQTable[1][0], 0.5773f);
    EXPECT_EQ(gXoverQTable[7][0], 0.5412f);
    EXPECT_EQ(gXoverQTable[7][1], 1.3065f);
    EXPECT_EQ(gXoverQTable[12][2], 1.932f);
    EXPECT_EQ(gXoverQTable[13][0], 0.5f);
    // Every row that an order reaches has a positive Q for each section.
    for (int c = 1; c < 19; ++c)
        for (int k = 0; k < orders[c] / 2; ++k)
            EXPECT_GT(gXoverQTable[c][k], 0.0f) << c << "/" << k;
}

TEST(ValueTables, GainIndexToDb)
{
    // 0.2 dB per index around 120: (150 − 120) / 5 = 6 dB, and index 0 is −24.
    EXPECT_EQ(GainIndexToDb(120), 0.0);
    EXPECT_EQ(GainIndexToDb(0), -24.0);
    EXPECT_EQ(GainIndexToDb(180), 12.0);
    EXPECT_NEAR(GainIndexToDb(150), 6.0, 1e-12);
}

TEST(Lookups, FreqToIndex)
{
    // FreqToIndex picks the nearest entry. 20.0 is 0.1 from entry 1 (20.1) and 0.3 from entry 0,
    // so it gives 1. Zero and negative values clamp to 0; values past the top and NaN give 360.
    const struct { double hz; int index; } cases[] = {
        {0, 0}, {-5, 0}, {19.7, 0}, {20.0, 1}, {1000, 204}, {31.9, 25}, {1019, 205}, {1009, 204},
        {1010, 205}, {20000, 360}, {20200, 360}, {1e6, 360}, {std::numeric_limits<double>::quiet_NaN(), 360},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz;
    // Every entry finds itself.
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(FreqToIndex(gFreqTable[i]), i);
}

TEST(Lookups, RatioToIndexTellsUserAboveRange)
{
    // Static so the captureless lambda can reach it.
    static std::vector<std::string> shown;
    shown.clear();
    gModelMessageBox = [](const char* text) { shown.emplace_back(text); };
    EXPECT_EQ(RatioToIndex(1.05), 1);
    EXPECT_EQ(RatioToIndex(0.5), 0);
    EXPECT_EQ(RatioToIndex(20), 46);
    // 2.3 is 0.2 from 2.5 (index 11) and 0.3 from 2.0 (index 10).
    EXPECT_EQ(RatioToIndex(2.3), 11);
    EXPECT_TRUE(shown.empty());
    // Above the top ratio (20, index 46), the result is -1 and exactly one message is shown.
    EXPECT_EQ(RatioToIndex(25), -1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "错误的Ratio值");
    gModelMessageBox = nullptr;
    EXPECT_EQ(RatioToIndex(25), -1);   // no prompt layer: still no index
}

TEST(Lookups, ClampsCountHighWordsAboveTheAxis)
{
    // Negative indices count as high 16-bit words, so ClampFreqIndex sends them to 360, not 0.
    // ClampQIndex clamps negatives to 0.
    EXPECT_EQ(ClampFreqIndex(0), 0);
    EXPECT_EQ(ClampFreqIndex(360), 360);
    EXPECT_EQ(ClampFreqIndex(361), 360);
    EXPECT_EQ(ClampFreqIndex(-1), 360);       // word 0xFFFF
    EXPECT_EQ(ClampFreqIndex(-32768), 360);   // word 0x8000
    EXPECT_EQ(ClampQIndex(-3), 0);
    EXPECT_EQ(ClampQIndex(101), 100);
    EXPECT_EQ(ClampSlopeIndex(29), 28);
    EXPECT_EQ(FreqAt(-1), 20200.0);
    EXPECT_EQ(QAt(500), 128.0);
    EXPECT_EQ(SlopeAt(-9), static_cast<double>(0.4f));
}

TEST(AxisConversions, PixelsAndBack)
{
    // Log axis, 300 px per decade on 900 px: 20 Hz at 0, 2000 at 600, 20000 at 900. The extra
    // pixel of 901 changes nothing.
    for (int w : {900, 901}) {
        EXPECT_NEAR(FreqToX(20, w), 0.0, 1e-9);
        EXPECT_NEAR(FreqToX(2000, w), 600.0, 1e-9);
        EXPECT_NEAR(FreqToX(20000, w), 900.0, 1e-9);
    }
    EXPECT_EQ(XToFreq(0, 900), 20);
    EXPECT_EQ(XToFreq(300, 900), 200);
    // 20·10^(150/300) = 63.2, truncated to 63; integer division of 150/300 would give 20.
    EXPECT_EQ(XToFreq(150, 900), 63);   // the quotient is not integer-divided
    EXPECT_EQ(XToFreq(1000, 900), 20000);
    // x outside the width clamps to 20..20000 Hz.
    EXPECT_EQ(XToFreq(-50, 900), 20);
    // 36 dB over 360 px, 10 px per dB, with +12 dB at the top and 0 dB at 120.
    EXPECT_EQ(DbToY(12, 360), 0.0);
    EXPECT_EQ(DbToY(0, 360), 120.0);
    EXPECT_EQ(DbToY(-24, 360), 360.0);
    EXPECT_EQ(YToDb(120, 360), 0.0);
    EXPECT_EQ(YToDb(0, 360), 12.0);
    EXPECT_EQ(YToDb(360, 360), -24.0);
    // Round trip: x of an axis frequency maps back to within one hertz step.
    for (int i = 0; i < 361; i += 12) {
        // +0.5 rounds to the nearest pixel; pixel rounding and whole-hertz truncation are allowed
        // up to two entries of drift.
        const int x = static_cast<int>(FreqToX(gFreqTable[i], 900) + 0.5);
        const int f = XToFreq(x, 900);
        EXPECT_NEAR(FreqToIndex(f), std::min(i, 360), 2) << i;
    }
}

TEST(AxisConversions, DegenerateSizesStayFinite)
{
    // Widths too small, zero or negative frequencies, and zero sizes give the axis's start values
    // instead of NaN or infinity.
    EXPECT_EQ(FreqToX(1000, 2), 0.0);
    EXPECT_EQ(FreqToX(0, 900), 0.0);
    EXPECT_EQ(FreqToX(-1, 900), 0.0);
    EXPECT_EQ(XToFreq(100, 0), 20);
    EXPECT_EQ(YToDb(10, 0), 12.0);
    // NaN becomes 0 and infinities ±1000000; finite values truncate toward zero, so -7.9 gives -7.
    EXPECT_EQ(SafeTrunc(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SafeTrunc(std::numeric_limits<double>::infinity()), 1000000);
    EXPECT_EQ(SafeTrunc(-std::numeric_limits<double>::infinity()), -1000000);
    EXPECT_EQ(SafeTrunc(-7.9), -7);
}

TEST(DefaultFrequencies, EveryKindHasItsTable)
{
    const struct { int kind; int count; } kinds[] = {
        {0, 15}, {1, 3}, {2, 20}, {3, 7}, {4, 7}, {5, 10}, {6, 10}, {7, 10}, {8, 10},
        {9, 3}, {12, 5}, {13, 5}, {14, 3}, {15, 3},
    };
    for (const auto& k : kinds) {
        const CEqDefaultFreqs* t = EqDefaultFreqsOfKind(k.kind);
        ASSERT_NE(t, nullptr) << k.kind;
        EXPECT_EQ(t->nCount, k.count) << k.kind;
    }
    // Kinds 10 and 18 have no table; 9 and 14, and likewise 12 and 13, share one table object.
    EXPECT_EQ(EqDefaultFreqsOfKind(10), nullptr);
    EXPECT_EQ(EqDefaultFreqsOfKind(18), nullptr);
    EXPECT_EQ(EqDefaultFreqsOfKind(9), EqDefaultFreqsOfKind(14));
    EXPECT_EQ(EqDefaultFreqsOfKind(12), EqDefaultFreqsOfKind(13));
}

} // namespace
