/*
 * Checks the CConversionTool helpers that turn raw parameter indexes into display text. These
 * cover table lookups with a unit, integer and float scaling, offsets subtracted before scaling,
 * prefixed table entries and pair tables. Fixed formatting must round like printf and print very
 * large doubles in full.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/conversiontool.h"
#include "model/datadefine.h"

namespace {

TEST(ConversionTool, PageTexts)
{
    // Offsets are subtracted before scaling: for example (35 - 20) * 1 gives "15.0dBu", and (1 -
    // 0) * -0.5 gives -0.5, truncated to "0%".
    const struct { std::string got, want; } cases[] = {
        {CConversionTool::FormatTable(204, gFreqTable, "Hz"), "1000.0Hz"},
        {CConversionTool::FormatTable(0, gFreqTable, "Hz"), "19.7Hz"},
        {CConversionTool::FormatTable(360, gFreqTable, "Hz"), "20200.0Hz"},
        {CConversionTool::FormatInt(45, 1, "%"), "45%"},
        {CConversionTool::FormatInt(-3, 10, "ms"), "-30ms"},
        {CConversionTool::FormatFloat(125, 0.1, "ms"), "12.5ms"},
        {CConversionTool::FormatFloatOffset(0, 20, 1, "dBu"), "-20.0dBu"},
        {CConversionTool::FormatFloatOffset(35, 20, 1, "dBu"), "15.0dBu"},
        {CConversionTool::FormatIntOffset(3, 7, 1, ""), "-4"},
        {CConversionTool::FormatIntOffset(14, 7, 1, ""), "7"},
        {CConversionTool::FormatIntOffset(120, 100, 1, "ms"), "20ms"},
        {CConversionTool::FormatIntOffset(1, 0, -0.5, "%"), "0%"},   // truncated toward zero
        {CConversionTool::FormatPrefixTable("Atkx", 3, gReleaseTable), "Atkx8"},
        {CConversionTool::FormatTable(40, gLimiterRatioTable, ""), "100.0"},
        {CConversionTool::FormatTable(3, gReverbTimeTable, "ms"), "188.0ms"},
        {CConversionTool::FormatTable(0, gAttackTimeTable, "ms"), "0.5ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);

    const int pairs[2][2] = {{7, 9}, {11, 13}};
    // Index 1 picks the row {11, 13}; the text expected is only its first value, with no unit.
    EXPECT_EQ(CConversionTool::FormatPairTable(1, pairs, "Hz"), "11");
}

TEST(ConversionTool, FixedFormattingRoundsLikePrintf)
{
    EXPECT_EQ(CConversionTool::FormatFixed(62.5, 0), "62");   // exact half: to even
    EXPECT_EQ(CConversionTool::FormatFixed(0.125, 2), "0.12");
    EXPECT_EQ(CConversionTool::FormatFixed(-0.04, 1), "-0.0");
    EXPECT_EQ(CConversionTool::FormatFixed(1e20, 1), "100000000000000000000.0");
    // DBL_MAX has 309 integer digits; with ".0" the text is 311 characters.
    EXPECT_EQ(CConversionTool::FormatFixed(std::numeric_limits<double>::max(), 1).size(), 311u);
    // 2147483647 - (-10) would overflow an int; the expected text stays at 2147483647.
    EXPECT_EQ(CConversionTool::FormatIntOffset(2147483647, -10, 1, ""), "2147483647");   // held, not overflowed
}

} // namespace
