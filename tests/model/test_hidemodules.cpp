/*
 * Works the three installer-level EQ modules through the global parameter image, each owning a
 * 26-word record (bases 1522, 1548, 1574) of a bypass word and five bands with no crossover.
 * Setters write their image word at once and raise a dirty flag that Drain reports as record
 * offset and value; LoadFromImage fills the members from the record and clears band flags,
 * StoreToImage writes all 26 words back, and Serialize moves 342 bytes per module without touching
 * the image. The fixture clears the image and model globals before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/audiohidemicdata.h"
#include "model/audiohidemicroute.h"
#include "model/audiohidemusicdata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

#include "drain.h"

// The installer-level EQs: hidden music (module 22) and hidden MIC A/B (23, 24).
namespace {

class HideModules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
    }
};

} // namespace

TEST_F(HideModules, RecordsBandSetsAndArchiveSize)
{
    EXPECT_TRUE(CAudioModuleData::IsValidLayout(CAudioHideMusicData::kLayout));
    EXPECT_TRUE(CAudioModuleData::IsValidLayout(CAudioHideMICData::kLayout));

    CAudioHideMusicData music;
    CAudioHideMICRoute mic;
    struct Case { CAudioModuleData* obj; int module; int base; int kind; int channel; };
    const Case cases[] = {
        {&music, 22, 1522, kEqHideMusic, 0},
        {mic.GetChannel(0), 23, 1548, kEqHideMic, 0},
        {mic.GetChannel(1), 24, 1574, kEqHideMic, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(c.obj->GetModuleId(), c.module);
        EXPECT_EQ(c.obj->GetRecordBase(), c.base);
        ASSERT_EQ(c.obj->GetFilterCount(), 5);
        EXPECT_EQ(c.obj->GetHighPassFilter(), nullptr) << "no crossover";
        EXPECT_EQ(c.obj->GetHighPassIndex(), -1) << "no band index a page reports";
        EXPECT_EQ(c.obj->GetFilter(4)->GetPageId(), c.kind);
        EXPECT_EQ(c.obj->GetFilter(4)->GetChannelIndex(), c.channel);
        EXPECT_EQ(c.obj->GetSerializedSize(), 342);
    }
    EXPECT_EQ(mic.GetChannelCount(), 2);
    EXPECT_EQ(mic.GetChannel(2), nullptr);
}

TEST_F(HideModules, BypassSetterWritesItsChannelsWordOnly)
{
    CAudioHideMusicData music;
    CAudioHideMICRoute mic;
    music.SetAllDirty(false);
    mic.GetChannel(0)->SetAllDirty(false);
    mic.GetChannel(1)->SetAllDirty(false);
    // A copy of the whole image lets every word but 1574 be checked unchanged after a single
    // setter call.
    const CDeviceParamImage before = gDeviceParamImage;

    mic.GetChannel(1)->SetEqBypass(1);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1574], 1);
    for (int w = 0; w < image::kRecordWords; ++w)
        if (w != 1574) {
            ASSERT_EQ(gDeviceParamImage.m_wRecords[w], before.m_wRecords[w]) << w;
        }
    EXPECT_FALSE(mic.GetChannel(0)->IsEqBypassDirty());
    EXPECT_EQ(Drain(*mic.GetChannel(1)), (std::vector<Sent>{{0, 1}}));

    music.SetEqBypass(1);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1522], 1);
    // Band b takes record words 1 + 5b to 5 + 5b after the bypass word, gain third: band 0's gain
    // is word 3.
    music.GetFilter(0)->SetGainIndex(130);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1522 + 3], 130);
    EXPECT_EQ(Drain(music), (std::vector<Sent>{{0, 1}, {3, 130}}));
}

TEST_F(HideModules, LoadKeepsTheBypassFlagAndStoreGivesTheRecordBack)
{
    CAudioHideMICRoute mic;
    CAudioHideMICData& b = *mic.GetChannel(1);
    std::uint16_t* rec = &gDeviceParamImage.m_wRecords[1574];
    rec[0] = 1;
    // Band 4 ends at record word 25 with its slope; word 22 is its frequency.
    for (int band = 0; band < 5; ++band) {
        rec[1 + 5 * band] = static_cast<std::uint16_t>(band % 4);
        rec[2 + 5 * band] = static_cast<std::uint16_t>(40 * band + 20);
        rec[3 + 5 * band] = static_cast<std::uint16_t>(110 + band);
        rec[4 + 5 * band] = static_cast<std::uint16_t>(10 + band);
        rec[5 + 5 * band] = static_cast<std::uint16_t>(band + 2);
    }
    rec[25] = 7; // image word 1599, the last before the volume settings
    // 500 is past the frequency table, so the load clamps it to 360 and the store writes 360 back,
    // hence expected[22].
    rec[22] = 500;
    std::vector<std::uint16_t> expected(rec, rec + 26);
    expected[22] = 360;

    // The bypass and one band's Q are dirty before the load, showing which flag a load keeps and
    // which it clears.
    b.SetAllDirty(false);
    b.SetEqBypassDirty(true);
    b.GetFilter(2)->SetQDirty(true);
    b.LoadFromImage(); // as after a hidden-mode recall
    EXPECT_EQ(b.GetEqBypass(), 1);
    EXPECT_EQ(b.GetFilter(4)->GetSlopeIndex(), 7);
    EXPECT_EQ(b.GetFilter(4)->GetFreqIndex(), 360);
    EXPECT_EQ(Drain(b), (std::vector<Sent>{{0, 1}})) << "the bypass flag survives, band flags do not";

    for (int w = 0; w < 26; ++w)
        rec[w] = 0xEEEE;
    b.StoreToImage();
    EXPECT_EQ(std::vector<std::uint16_t>(rec, rec + 26), expected);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1600], 0) << "volume settings untouched";
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1573], 0) << "MIC A untouched";
}

TEST_F(HideModules, PresetPartsRoundTrip)
{
    CAudioHideMusicData music;
    CAudioHideMICRoute mic;
    music.SetEqBypass(1);
    music.GetFilter(1)->SetGainIndex(150);
    mic.GetChannel(1)->GetFilter(4)->SetQIndex(55);

    CByteWriter out;
    music.Serialize(out);
    mic.Serialize(out);
    // 3 × 342 = 1026 bytes, music first; its bypass word 1 opens the archive low byte first.
    ASSERT_EQ(out.Size(), 1026u);
    EXPECT_EQ(out.Data()[0], 1);
    EXPECT_EQ(out.Data()[1], 0);

    CAudioHideMusicData music2;
    CAudioHideMICRoute mic2;
    // With music2's flags cleared first, the empty Drain after the read shows a file read marks
    // nothing dirty.
    music2.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;
    CByteReader in(out.Data().data(), out.Size());
    ASSERT_TRUE(music2.Serialize(in));
    ASSERT_TRUE(mic2.GetChannel(0)->Serialize(in));
    ASSERT_TRUE(mic2.GetChannel(1)->Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(music2.GetEqBypass(), 1);
    EXPECT_EQ(music2.GetFilter(1)->GetGainIndex(), 150);
    EXPECT_EQ(mic2.GetChannel(1)->GetFilter(4)->GetQIndex(), 55);
    EXPECT_TRUE(Drain(music2).empty());
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
}
