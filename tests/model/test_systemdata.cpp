/*
 * Tests CAudioSystemData against the shared gDeviceParamImage, the mode-name arrays and the system
 * globals. Setters mirror a value into an image word and raise that field's dirty flag. Mode-name
 * setters check the index and length first. LoadFromImage copies raw image words into the members
 * and publishes normalised values to the globals. A system frame is built from the member value
 * handed to it, not from the current global.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/audiosystemdata.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"

namespace {
class SystemData : public ::testing::Test
{
protected:
    // gtest builds the fixture, and m_sys with it, before SetUp runs, so the image and globals are
    // cleared after m_sys is constructed.
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetSystemGlobals();
    }
    bool AnyDirty() const
    {
        // True if any of the nine flags is raised; tests use it to prove a call raised none.
        return m_sys.IsModeNameDirty() || m_sys.IsCurModeDirty() || m_sys.IsSaveModeDirty() ||
               m_sys.IsLRLinkDirty() || m_sys.IsPanelLockDirty() || m_sys.IsLockPasswordDirty() ||
               m_sys.IsHideModeNameDirty() || m_sys.IsHideSaveModeDirty() || m_sys.IsHideCurModeDirty();
    }
    CAudioSystemData m_sys;
};
} // namespace

TEST_F(SystemData, FreshObject)
{
    // LRLink starts at 1 while the rest start at 0; the OR of the seven getters below is zero only
    // if each one is.
    EXPECT_EQ(m_sys.GetLRLink(), 1);
    EXPECT_EQ(m_sys.GetCurMode() | m_sys.GetSaveMode() | m_sys.GetPanelLock() | m_sys.GetLockPassword() |
                  m_sys.GetHideCurMode() | m_sys.GetHideSaveMode() | m_sys.GetChannelIndex(), 0);
    EXPECT_FALSE(AnyDirty());
    EXPECT_EQ(gMusicInputCount, 5);
}

TEST_F(SystemData, SettersMirrorAndRaiseOnlyTheirFlag)
{
    // Each row drives one setter and its flag check through member pointers; field points at the
    // image word that setter mirrors.
    struct Case {
        const char* name;
        void (CAudioSystemData::*set)(std::int16_t);
        bool (CAudioSystemData::*dirty)() const;
        std::uint16_t CDeviceParamImage::*field; // null: the setter writes no field
    };
    const Case cases[] = {
        {"SaveMode", &CAudioSystemData::SetSaveMode, &CAudioSystemData::IsSaveModeDirty, &CDeviceParamImage::m_wSaveMode},
        {"CurMode", &CAudioSystemData::SetCurMode, &CAudioSystemData::IsCurModeDirty, &CDeviceParamImage::m_wCurMode},
        {"LRLink", &CAudioSystemData::SetLRLink, &CAudioSystemData::IsLRLinkDirty, &CDeviceParamImage::m_wLRLink},
        {"PanelLock", &CAudioSystemData::SetPanelLock, &CAudioSystemData::IsPanelLockDirty, &CDeviceParamImage::m_wPanelLock},
        {"HideSaveMode", &CAudioSystemData::SetHideSaveMode, &CAudioSystemData::IsHideSaveModeDirty, &CDeviceParamImage::m_wHideSaveMode},
        {"HideCurMode", &CAudioSystemData::SetHideCurMode, &CAudioSystemData::IsHideCurModeDirty, &CDeviceParamImage::m_wHideCurMode},
        {"LockPassword", &CAudioSystemData::SetLockPassword, &CAudioSystemData::IsLockPasswordDirty, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a cleared image and clear flags, and snapshots the image so the
        // final memcmp also catches writes to any other word.
        gDeviceParamImage.Clear();
        m_sys.SetAllDirty(false);
        const CDeviceParamImage before = gDeviceParamImage;
        (m_sys.*c.set)(-2);
        EXPECT_TRUE((m_sys.*c.dirty)());
        m_sys.SetAllDirty(false);
        (m_sys.*c.set)(-2); // unchanged value still raises the flag
        // The second call with the same value still raises the flag, so a setter does not compare
        // against the old value.
        EXPECT_TRUE((m_sys.*c.dirty)());
        CDeviceParamImage expected = before;
        // -2 stored in a 16-bit unsigned word reads 0xFFFE; LockPassword has no field, so its
        // image must match the snapshot exactly.
        if (c.field)
            expected.*c.field = 0xFFFE;
        EXPECT_EQ(std::memcmp(&expected, &gDeviceParamImage, sizeof expected), 0);
    }
    // The members keep the signed -2 while the image holds the unsigned word.
    EXPECT_EQ(m_sys.GetHideCurMode(), -2);
    EXPECT_EQ(m_sys.GetLockPassword(), -2);
}

TEST_F(SystemData, ModeNames)
{
    // A name of exactly 20 characters is accepted and stored without a terminator.
    EXPECT_TRUE(m_sys.SetModeName(15, "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(std::memcmp(gModeNames[15], "ABCDEFGHIJKLMNOPQRST", 20), 0);
    EXPECT_EQ(m_sys.GetModeName(15), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(m_sys.IsModeNameDirty());
    EXPECT_FALSE(m_sys.IsHideModeNameDirty());

    EXPECT_TRUE(m_sys.SetHideModeName(0, "Rock"));
    // Shorter names are padded with spaces to 20 bytes: "Rock" plus 16 spaces.
    EXPECT_EQ(std::memcmp(gHideModeNames[0], "Rock                ", 20), 0);
    EXPECT_TRUE(m_sys.IsHideModeNameDirty());

    // Refused: nothing changes, no flag, no message.
    m_sys.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;
    // 21 characters is one too many; index 15 works but 16 and -1 do not, and 200 is refused for
    // hidden names.
    EXPECT_FALSE(m_sys.SetModeName(15, "ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_FALSE(m_sys.SetModeName(16, "x"));
    EXPECT_FALSE(m_sys.SetModeName(-1, "x"));
    EXPECT_FALSE(m_sys.SetHideModeName(200, "x"));
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
    EXPECT_FALSE(AnyDirty());
    EXPECT_EQ(m_sys.GetModeName(15), "ABCDEFGHIJKLMNOPQRST");
    // An index out of range reads back as an empty name.
    EXPECT_EQ(m_sys.GetModeName(16), "");
}

TEST_F(SystemData, LoadKeepsRawWordsAndPublishesNormalisedGlobals)
{
    m_sys.SetModeName(2, "Keep");
    m_sys.SetLockPassword(1234);
    m_sys.SetAllDirty(false);
    // One flag is raised by hand to show that loading does not clear flags.
    m_sys.SetPanelLockDirty(true);

    gDeviceParamImage.m_wCurMode = 200; // the unit may send any byte
    gDeviceParamImage.m_wSaveMode = 3;
    gDeviceParamImage.m_wLRLink = 7;
    gDeviceParamImage.m_wPanelLock = 1;
    gDeviceParamImage.m_wInputCount = 9;
    gDeviceParamImage.m_wModeLoadFlag = 4;
    gDeviceParamImage.m_wHideCurMode = 14;
    gDeviceParamImage.m_wHideSaveMode = 0xFFFF;
    // Overwriting the shared name bytes shows that the load does not reread names; GetModeName
    // still returns the member copy "Keep".
    std::memset(gModeNames[2], 'Z', 20);
    m_sys.LoadFromImage(gDeviceParamImage);

    // Members take the raw words unchanged: 200 stays 200, 7 stays 7, and 0xFFFF reads as -1.
    EXPECT_EQ(m_sys.GetCurMode(), 200);
    EXPECT_EQ(m_sys.GetSaveMode(), 3);
    EXPECT_EQ(m_sys.GetLRLink(), 7);
    EXPECT_EQ(m_sys.GetPanelLock(), 1);
    EXPECT_EQ(m_sys.GetHideCurMode(), 14);
    EXPECT_EQ(m_sys.GetHideSaveMode(), -1);
    EXPECT_EQ(m_sys.GetModeName(2), "Keep");
    // The lock password has no image word, so the load keeps the value set above.
    EXPECT_EQ(m_sys.GetLockPassword(), 1234);
    EXPECT_TRUE(m_sys.IsPanelLockDirty());
    EXPECT_FALSE(m_sys.IsCurModeDirty());

    EXPECT_EQ(gCurMode, 200);
    EXPECT_EQ(gHideCurMode, 14);
    // The globals are normalised: LRLink 7 publishes as 1, input count 9 falls back to 5, and
    // mode-load flag 4 becomes 1.
    EXPECT_EQ(gLRLink, 1);
    EXPECT_EQ(gMusicInputCount, 5);
    EXPECT_EQ(gModeLoadDisabled, 1);

    gDeviceParamImage.m_wInputCount = 3;
    gDeviceParamImage.m_wLRLink = 0;
    gDeviceParamImage.m_wModeLoadFlag = 0;
    m_sys.LoadFromImage(gDeviceParamImage);
    // In range, the values pass through: count 3 stays 3, and zero flags publish as 0.
    EXPECT_EQ(gMusicInputCount, 3);
    EXPECT_EQ(gLRLink, 0);
    EXPECT_EQ(gModeLoadDisabled, 0);
}

// A mode is stored under the row the user asked for, whatever the list shows
// by the time the changed flag is turned into a frame.
TEST_F(SystemData, StoreBlockCarriesTheModeAskedFor)
{
    CFrameBuilder builder;
    gDeviceParamImage.SetModeName(4, "Four", 4);
    gDeviceParamImage.SetModeName(9, "Nine", 4);
    gCurMode = 4;
    // The save mode is captured from gCurMode when the setter runs, here 4.
    m_sys.SetSaveMode(static_cast<std::int16_t>(gCurMode));
    gCurMode = 9; // the user moves the list selection before the scan

    ASSERT_TRUE(m_sys.IsSaveModeDirty());
    // The mode is passed explicitly, so the 29-byte frame carries index 4 at byte 6 and "Four"
    // from byte 8, though gCurMode is now 9.
    const CFrame f = builder.BuildSystemBlock(0xB7, 1, m_sys.GetSaveMode());
    ASSERT_EQ(f.GetLength(), 29);
    EXPECT_EQ(f[6], 4);
    EXPECT_EQ(std::memcmp(f.GetData() + 8, "Four", 4), 0);

    gDeviceParamImage.m_wHideSaveMode = 0;
    m_sys.LoadFromImage(gDeviceParamImage);
    gDeviceParamImage.m_wHideSaveMode = 77; // from the unit: no such row
    m_sys.LoadFromImage(gDeviceParamImage);
    // The member takes 77 raw from the load, and the builder returns an empty frame for a mode row
    // that does not exist.
    EXPECT_TRUE(builder.BuildSystemBlock(0xB7, 33, m_sys.GetHideSaveMode()).IsEmpty());
}
