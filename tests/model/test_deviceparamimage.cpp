/*
 * Checks the global gDeviceParamImage: how each module's words map into the flat m_wRecords array,
 * and that bad module or word indexes are refused and read as 0. It also checks how 20-byte
 * mode-name rows are written, padded and cleared. SetUp clears the image before each test because
 * the object is shared.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "model/deviceparamimage.h"

class DeviceParamImage : public ::testing::Test
{
protected:
    void SetUp() override { gDeviceParamImage.Clear(); }
};

TEST_F(DeviceParamImage, RecordBoundaries)
{
    struct Case { int module; int word; int imageWord; };
    // Worked values: record 0 holds words 0..94, so module 1 word 0 is image word 95; module 25
    // word 10 is image word 1610.
    const Case cases[] = {
        {0, 94, 94}, {1, 0, 95}, {2, 0, 190}, {7, 45, 594}, {8, 0, 595}, {11, 70, 878},
        {20, 0, 1447}, {21, 42, 1521}, {24, 25, 1599}, {25, 0, 1600}, {25, 10, 1610},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(gDeviceParamImage.SetWord(c.module, c.word, 0xBEEF)) << c.module << "/" << c.word;
        EXPECT_EQ(gDeviceParamImage.m_wRecords[c.imageWord], 0xBEEF) << c.module << "/" << c.word;
        EXPECT_EQ(gDeviceParamImage.GetWord(c.module, c.word), 0xBEEF);
    }
}

TEST_F(DeviceParamImage, OutOfRangeAccessTouchesNothing)
{
    // Module 26 and above, word 95 of module 0 and word 11 of module 25 all lie past the records,
    // so writes fail and reads give 0.
    const int bad[][2] = {{-1, 0}, {26, 0}, {255, 0}, {0, 95}, {25, 11}, {2, -1}};
    for (const auto& b : bad) {
        EXPECT_FALSE(gDeviceParamImage.SetWord(b[0], b[1], 7));
        EXPECT_EQ(gDeviceParamImage.GetWord(b[0], b[1]), 0);
    }
    EXPECT_EQ(gDeviceParamImage.Record(26), nullptr);
    for (auto w : gDeviceParamImage.m_wRecords)
        ASSERT_EQ(w, 0);
}

TEST_F(DeviceParamImage, NameRows)
{
    EXPECT_TRUE(gDeviceParamImage.SetModeName(3, "ABCDEFGHIJKLMNOPQRST", 20));
    EXPECT_EQ(std::memcmp(gModeNames[3], "ABCDEFGHIJKLMNOPQRST", 20), 0);
    // A 20-character name fills row 3 exactly, and no terminator spills into row 4.
    EXPECT_EQ(gModeNames[4][0], 0) << "a full row writes no terminator";
    EXPECT_TRUE(gDeviceParamImage.SetHideModeName(15, "Pop", 3));
    // A shorter name is padded with spaces to the full 20 bytes.
    EXPECT_EQ(std::memcmp(gHideModeNames[15], "Pop                 ", 20), 0);

    EXPECT_FALSE(gDeviceParamImage.SetModeName(16, "x", 1));
    EXPECT_FALSE(gDeviceParamImage.SetModeName(-1, "x", 1));
    // Row 16, row -1 and a 21-byte name are all refused, and row 0 stays empty.
    EXPECT_FALSE(gDeviceParamImage.SetModeName(0, "ABCDEFGHIJKLMNOPQRSTU", 21));
    EXPECT_EQ(gModeNames[0][0], 0);

    gDeviceParamImage.m_wSaveMode = 9;
    gDeviceParamImage.ClearModeNames();
    for (const auto& row : gModeNames)
        for (auto b : row)
            ASSERT_EQ(b, 0);
    EXPECT_EQ(gHideModeNames[15][0], 'P') << "clearing one table leaves the other";
    // ClearModeNames empties only the mode-name table; the hidden names and m_wSaveMode are kept.
    EXPECT_EQ(gDeviceParamImage.m_wSaveMode, 9);
}
