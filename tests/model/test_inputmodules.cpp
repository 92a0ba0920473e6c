/*
 * Checks the music, MIC, echo, reverb and dynamic EQ module objects against the global parameter
 * image and their archive bytes. Route objects hand out per-channel objects; the second channel of
 * music, MIC and echo is module 1, 4 and 6, reverb is module 7 and the dynamic EQ module 2.
 * Setters write their image word at once, LoadFromImage reads a record into the members,
 * StoreToImage writes them back, Serialize writes or reads the archive without touching the image,
 * and CopyFrom copies between channels without image writes or dirty flags. Tests compare
 * whole-image copies and dirty flags before and after each step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/audiodynamiceqdata.h"
#include "model/audioechodata.h"
#include "model/audioechoroute.h"
#include "model/audiomicdata.h"
#include "model/audiomicroute.h"
#include "model/audiomusicdata.h"
#include "model/audiomusicroute.h"
#include "model/audioreverbdata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

// Music, microphone, echo, reverb and dynamic EQ: what each class does apart
// from the family's common shape.
namespace {
class InputModules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
    }

    // Record word w of module m := 1000 + w, so a getter shows which word it read.
    static void FillRecord(int module)
    {
        // kFirstWord and kWordCount give the module's record span; 1000 + w lies beyond the index
        // tables, so a field that clamps on load shows it.
        for (int w = 0; w < image::kWordCount[module]; ++w)
            gDeviceParamImage.m_wRecords[image::kFirstWord[module] + w] = static_cast<std::uint16_t>(1000 + w);
    }

    // Own words and every band's indexes: what a store and load must keep.
    static std::vector<int> Words(CAudioModuleData& m)
    {
        // Own words first, then seven indexes per band, so equal vectors mean equal channel state.
        std::vector<int> v;
        for (int s = 0; s < m.GetWordCount(); ++s)
            v.push_back(m.GetWord(s));
        for (int i = 0; i < m.GetFilterCount(); ++i) {
            const CFilter& f = *m.GetFilter(i);
            v.insert(v.end(), {f.GetType(), f.GetFreqIndex(), f.GetGainIndex(), f.GetQIndex(), f.GetSlopeIndex(),
                               f.GetXoverType(), f.GetXoverFreqIndex()});
        }
        return v;
    }

    // Take hands over the writer's bytes: the module's archive on its own.
    static std::vector<std::uint8_t> Bytes(CAudioModuleData& m)
    {
        CByteWriter w;
        m.Serialize(w);
        return w.Take();
    }
};

// hp and lp of -1 mark a module without crossover bands, whose type checks are skipped.
struct Shape { const SModuleLayout* layout; int bytes; int filters; int hp; int lp; };
} // namespace

TEST_F(InputModules, LayoutsSizesAndCrossoverPositions)
{
    CAudioMusicRoute music;
    CAudioMICRoute mic;
    CAudioEchoRoute echo;
    CAudioReverbData reverb;
    CAudioDynamicEQData dyn;
    const struct { CAudioModuleData* m; Shape s; } cases[] = {
        {music.GetChannel(1), {&CAudioMusicData::kLayout, 1188, 17, 15, 16}},
        {mic.GetChannel(1), {&CAudioMICData::kLayout, 1518, 22, 20, 21}},
        {echo.GetChannel(1), {&CAudioEchoData::kLayout, 632, 9, 7, 8}},
        {&reverb, {&CAudioReverbData::kLayout, 626, 9, 7, 8}},
        {&dyn, {&CAudioDynamicEQData::kLayout, 234, 3, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.layout->m_nFirstModule);
        EXPECT_TRUE(CAudioModuleData::IsValidLayout(*c.s.layout));
        // The size the object reports must match the bytes Serialize actually writes.
        EXPECT_EQ(c.m->GetSerializedSize(), c.s.bytes);
        EXPECT_EQ(static_cast<int>(Bytes(*c.m).size()), c.s.bytes);
        EXPECT_EQ(c.m->GetFilterCount(), c.s.filters);
        // The crossover is the last two bands, high-pass then low-pass: for music, bands 15 and 16
        // of 17.
        if (c.s.hp >= 0) {
            EXPECT_EQ(c.m->GetHighPassIndex(), c.s.hp);
            EXPECT_EQ(c.m->GetLowPassIndex(), c.s.lp);
            EXPECT_EQ(c.m->GetFilter(c.s.hp)->GetType(), kFilterHighPass);
            EXPECT_EQ(c.m->GetFilter(c.s.lp)->GetType(), kFilterLowPass);
        }
    }
    EXPECT_EQ(music.GetChannel(1)->GetModuleId(), 1);
    EXPECT_EQ(mic.GetChannel(1)->GetModuleId(), 4);
    EXPECT_EQ(echo.GetChannel(1)->GetModuleId(), 6);
    EXPECT_EQ(music.GetChannel(2), nullptr);
}

// Every named parameter reads the record word the unit keeps it in.
TEST_F(InputModules, EachParameterLoadsFromItsRecordWord)
{
    CAudioMusicRoute music;
    CAudioMICRoute mic;
    CAudioEchoRoute echo;
    CAudioReverbData reverb;
    CAudioDynamicEQData dyn;
    // Records of music channel 0, MIC channel 1, echo channel 1, reverb and dynamic EQ, the
    // objects loaded below.
    for (int m : {0, 4, 6, 7, 2})
        FillRecord(m);
    CAudioMusicData& m0 = *music.GetChannel(0);
    m0.LoadFromImage();
    CAudioMICData& mic1 = *mic.GetChannel(1);
    mic1.LoadFromImage();
    CAudioEchoData& echoB = *echo.GetChannel(1);
    echoB.LoadFromImage();
    reverb.LoadFromImage();
    dyn.LoadFromImage();

    // Each pair holds a getter's result and the record word it must come from; 1000 + word proves
    // the word. Dynamic EQ band b spans ten words from 1 + 10b: band 1's work type is word 11 and
    // band 2's ratio word 30, its last.
    const std::vector<std::pair<int, int>> got = {
        {m0.GetIn1Volume(), 0}, {m0.GetIn2Volume(), 1}, {m0.GetOptiVolume(), 2}, {m0.GetKeyControl(), 3},
        {m0.GetLink(), 8}, {m0.GetEqBypass(), 9}, {m0.GetManualMode(), 85}, {m0.GetScene(), 86},
        {m0.GetWord87(), 87}, {m0.GetInputSelect(), 88}, {m0.GetMainOutLink(), 89}, {m0.GetAroundLink(), 90},
        {m0.GetToMainOutHPFType(), 91}, {m0.GetToMainOutHPFFreq(), 92}, {m0.GetBluetoothVolume(), 93},
        {m0.GetUsbVolume(), 94},
        {mic1.GetInputLevel(), 0}, {mic1.GetFeedbackSuppress(), 1}, {mic1.GetGateThreshold(), 2},
        {mic1.GetGateAttack(), 3}, {mic1.GetGateRelease(), 4}, {mic1.GetLimitThreshold(), 5},
        {mic1.GetLimitAttack(), 6}, {mic1.GetLimitRelease(), 7}, {mic1.GetLimitRatio(), 8},
        {mic1.GetLink(), 13}, {mic1.GetEqBypass(), 14},
        {echoB.GetEffectVolume(), 0}, {echoB.GetEffectPhase(), 1}, {echoB.GetDirectVolume(), 2},
        {echoB.GetDirectPhase(), 3}, {echoB.GetPreDelay(), 4}, {echoB.GetDelay(), 5}, {echoB.GetRepeat(), 6},
        {echoB.GetRightPreDelay(), 7}, {echoB.GetRightDelay(), 8}, {echoB.GetEqBypass(), 13},
        {reverb.GetEffectVolume(), 0}, {reverb.GetEffectPhase(), 1}, {reverb.GetDirectVolume(), 2},
        {reverb.GetDirectPhase(), 3}, {reverb.GetPreDelay(), 4}, {reverb.GetReverbTime(), 5},
        {reverb.GetEqBypass(), 10},
        {dyn.GetWorkType(1), 11}, {dyn.GetThreshold(1), 17}, {dyn.GetAttack(1), 18}, {dyn.GetRelease(1), 19},
        {dyn.GetRatio(2), 30},
    };
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].first, 1000 + got[i].second) << "case " << i;
    // Bands: the first peaking band's gain word, the crossover's high-pass frequency.
    EXPECT_EQ(mic1.GetFilter(0)->GetGainIndex(), 1000 + 17);
    EXPECT_EQ(echoB.GetFilter(6)->GetGainIndex(), 1000 + 14 + 30 + 2);
    // Reverb bands start at word 11; band 0's frequency word holds 1012 and loads clamped.
    EXPECT_EQ(reverb.GetFilter(0)->GetFreqIndex(), kMaxFreqIndex) << "frequency words above the axis end at 360";
    EXPECT_EQ(dyn.GetFilter(2)->GetQIndex(), 1000 + 25);
}

TEST_F(InputModules, MusicChannelsLoadAndStoreAsymmetrically)
{
    CAudioMusicRoute music;
    CAudioMusicData& left = *music.GetChannel(0);
    CAudioMusicData& right = *music.GetChannel(1);
    // Both channels start with manual mode 1.
    EXPECT_EQ(left.GetManualMode(), 1);
    EXPECT_EQ(right.GetManualMode(), 1);

    // Channel 0 publishes the unit-wide words; channel 1 keeps its own words.
    std::uint16_t* rec0 = gDeviceParamImage.Record(0);
    std::uint16_t* rec1 = gDeviceParamImage.Record(1);
    // Raw words a unit may send: the members keep them, the published
    // switches read 0 or 1, the published scene keeps its value.
    rec0[85] = 0;
    rec0[86] = 2;
    rec0[8] = 1;
    // 0x0100 and 0xFFFF are non-zero, so the published links read 1, while the members keep the
    // raw words, 0xFFFF coming back as -1.
    rec0[89] = 0x0100;
    rec0[90] = 0xFFFF;
    // Record 0 words 4 to 7 are the high-pass type and frequency, then the low-pass type and
    // frequency; both channels load their crossover from these.
    const std::uint16_t xover[4] = {3, 100, 7, 300};
    for (int k = 0; k < 4; ++k)
        rec0[4 + k] = xover[k];
    rec1[0] = 55;
    rec1[4] = 2;   // never read: channel 1's crossover is record 0's
    rec1[12] = 150;
    right.SetIn1Volume(9);
    left.LoadFromImage();
    right.LoadFromImage();
    EXPECT_EQ(gManualMode, 0);
    EXPECT_EQ(gSceneMode, 2) << "the scene is published as sent; channel arithmetic takes it as scene 0";
    EXPECT_EQ(gMusicLink, 1);
    EXPECT_EQ(gMainOutLink, 1);
    EXPECT_EQ(gAroundLink, 1);
    EXPECT_EQ(left.GetManualMode(), 0);
    EXPECT_EQ(left.GetScene(), 2);
    EXPECT_EQ(left.GetMainOutLink(), 0x0100);
    EXPECT_EQ(left.GetAroundLink(), -1);
    EXPECT_EQ(right.GetIn1Volume(), 9);
    EXPECT_EQ(right.GetManualMode(), 1);
    EXPECT_EQ(right.GetFilter(0)->GetGainIndex(), 150);
    for (CAudioMusicData* ch : {&left, &right}) {
        EXPECT_EQ(ch->GetHighPassFilter()->GetXoverType(), 3);
        EXPECT_EQ(ch->GetHighPassFilter()->GetXoverFreqIndex(), 100);
        EXPECT_EQ(ch->GetLowPassFilter()->GetXoverType(), 7);
        EXPECT_EQ(ch->GetLowPassFilter()->GetXoverFreqIndex(), 300);
    }

    // Both store their crossover into record 0; channel 1, stored last, wins.
    right.GetHighPassFilter()->SetXoverType(5);
    // With the image cleared, every non-zero word afterwards comes from these two stores.
    gDeviceParamImage.Clear();
    left.StoreToImage();
    right.StoreToImage();
    EXPECT_EQ(rec0[4], 5);
    EXPECT_EQ(rec0[5], 100);
    EXPECT_EQ(rec1[4], 0);
    EXPECT_EQ(rec1[0], 9) << "channel 1's own words go into its own record";
    EXPECT_EQ(rec1[12], 150);
    EXPECT_EQ(rec0[85], 0);
}

TEST_F(InputModules, MusicEqBypassOnChannel1AndCopyFrom)
{
    CAudioMusicRoute music;
    CAudioMusicData& left = *music.GetChannel(0);
    CAudioMusicData& right = *music.GetChannel(1);
    left.SetAllDirty(false);
    right.SetAllDirty(false);
    // Channel 1's bypass goes to its own record word 9, not record 0's, and only its flag rises.
    right.SetEqBypass(1);
    EXPECT_EQ(gDeviceParamImage.Record(1)[9], 1);
    EXPECT_EQ(gDeviceParamImage.Record(0)[9], 0);
    EXPECT_TRUE(right.IsEqBypassDirty());
    EXPECT_FALSE(left.IsEqBypassDirty());

    // Sync copies the bands only.
    left.SetKeyControl(4);
    left.GetFilter(3)->SetGainIndex(77);
    left.SetAllDirty(false);
    right.SetAllDirty(false);
    // A copy of the image shows CopyFrom writes no image word.
    const CDeviceParamImage before = gDeviceParamImage;
    right.CopyFrom(&left);
    EXPECT_EQ(right.GetFilter(3)->GetGainIndex(), 77);
    EXPECT_EQ(right.GetKeyControl(), 0);
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
    EXPECT_FALSE(right.GetFilter(3)->IsGainDirty());
}

TEST_F(InputModules, MusicArchiveStartsWithManualModeSet)
{
    CAudioMusicData m(0);
    const std::vector<std::uint8_t> b = Bytes(m);
    // The first 32 bytes are the 16 own words the archive carries, all zero but manual mode's
    // default 1.
    const std::vector<std::uint8_t> words(b.begin(), b.begin() + 32);
    std::vector<std::uint8_t> expect(32, 0);
    expect[16] = 1;   // ninth word: manual mode
    EXPECT_EQ(words, expect);

    // Archive order is words 0, 1, 2, 93, 94, 3, …
    m.SetUsbVolume(0x0A0B);
    m.SetKeyControl(3);
    const std::vector<std::uint8_t> c = Bytes(m);
    // 0x0A0B goes out as 0B 0A: the USB volume is the fifth archived word at bytes 8 and 9, key
    // control the sixth at byte 10.
    EXPECT_EQ(c[8], 0x0B);
    EXPECT_EQ(c[9], 0x0A);
    EXPECT_EQ(c[10], 3);
}

TEST_F(InputModules, MicCopyFromKeepsLinkImageAndFlags)
{
    CAudioMICRoute mic;
    CAudioMICData& a = *mic.GetChannel(0);
    CAudioMICData& b = *mic.GetChannel(1);
    a.SetInputLevel(11);
    a.SetLimitRatio(12);
    a.SetLink(1);
    a.SetEqBypass(1);
    a.GetFilter(19)->SetGainIndex(33);
    // b's link differs from a's so the copy can show it keeps its own.
    b.SetLink(0);
    b.SetAllDirty(false);
    // MIC channel 0's record starts at image word 221, channel 1's at 336; limit ratio is word 8,
    // link word 13.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[221 + 8], 12);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[336 + 13], 0);
    const CDeviceParamImage before = gDeviceParamImage;

    // b takes a's own words, bypass and bands but keeps its link, writes no image word and raises
    // no flag.
    b.CopyFrom(&a);
    EXPECT_EQ(b.GetInputLevel(), 11);
    EXPECT_EQ(b.GetLimitRatio(), 12);
    EXPECT_EQ(b.GetEqBypass(), 1);
    EXPECT_EQ(b.GetLink(), 0);
    EXPECT_EQ(b.GetFilter(19)->GetGainIndex(), 33);
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
    EXPECT_FALSE(b.IsInputLevelDirty());
    EXPECT_FALSE(b.GetFilter(19)->IsGainDirty());

    // Store, change, reload: the channel comes back as it was.
    const std::vector<int> saved = Words(b);
    // The stored image copy is the reference the reload must reproduce.
    b.StoreToImage();
    const CDeviceParamImage stored = gDeviceParamImage;
    b.SetInputLevel(0);
    b.GetFilter(19)->SetGainIndex(0);
    b.GetLowPassFilter()->SetXoverFreqIndex(5);
    // Restoring the copy undoes whatever the three setters wrote into the image, so the load sees
    // only the stored record.
    gDeviceParamImage = stored;
    b.LoadFromImage();
    EXPECT_EQ(Words(b), saved);
}

TEST_F(InputModules, EchoArchivesDirectVolumeBeforeEffectPolarity)
{
    CAudioEchoRoute echo;
    CAudioEchoData& a = *echo.GetChannel(0);
    a.SetEffectVolume(1);
    a.SetEffectPhase(2);
    a.SetDirectVolume(3);
    // Echo channel 0's record starts at image word 451; the effect phase is word 1.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[451 + 1], 2);
    const std::vector<std::uint8_t> b = Bytes(a);
    ASSERT_EQ(b.size(), 632u);
    // The archive order differs from the record order: effect volume, direct volume, then effect
    // phase, each low byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 6), (std::vector<std::uint8_t>{1, 0, 3, 0, 2, 0}));

    CAudioEchoData& other = *echo.GetChannel(1);
    CByteReader in(b.data(), b.size());
    ASSERT_TRUE(other.Serialize(in));
    EXPECT_EQ(other.GetEffectVolume(), 1);
    EXPECT_EQ(other.GetEffectPhase(), 2);
    EXPECT_EQ(other.GetDirectVolume(), 3);
    // Echo channel 1's record starts at 500; its phase word stays 0 after the read.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[500 + 1], 0) << "a file read writes no image word";
    EXPECT_FALSE(other.IsEffectPhaseDirty());
}

TEST_F(InputModules, DynamicEqDefaultsSettersAndWordZero)
{
    CAudioDynamicEQData dyn;
    const std::vector<std::uint8_t> b = Bytes(dyn);
    // Each band takes ten archive bytes, five words, and a fresh object writes the same defaults
    // into all three.
    const std::vector<std::uint8_t> band = {0, 0, 0x14, 0, 6, 0, 0, 0, 1, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 10 * i, b.begin() + 10 * i + 10), band) << i;

    dyn.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;
    // Band 2's ratio is record word 30, image word 190 + 30 = 220; only that word and that band's
    // ratio flag change.
    dyn.SetRatio(5, 2);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[220], 5);
    for (int w = 0; w < image::kRecordWords; ++w)
        if (w != 220) {
            ASSERT_EQ(gDeviceParamImage.m_wRecords[w], before.m_wRecords[w]) << w;
        }
    for (int bnd = 0; bnd < 3; ++bnd) {
        EXPECT_EQ(dyn.IsRatioDirty(bnd), bnd == 2);
        EXPECT_FALSE(dyn.IsWorkTypeDirty(bnd) || dyn.IsThresholdDirty(bnd) || dyn.IsAttackDirty(bnd)
                     || dyn.IsReleaseDirty(bnd));
    }
    dyn.SetRatio(9, 3);   // no band 3: nothing happens
    EXPECT_EQ(gDeviceParamImage.m_wRecords[221], before.m_wRecords[221]);
    EXPECT_EQ(dyn.GetRatio(3), 0);

    // Word 0 is the unit's: not loaded, kept through a store.
    gDeviceParamImage.m_wRecords[190] = 0x5A5A;
    dyn.LoadFromImage();
    dyn.StoreToImage();
    EXPECT_EQ(gDeviceParamImage.m_wRecords[190], 0x5A5A);
}

TEST_F(InputModules, ReverbHasItsBandsFromConstruction)
{
    CAudioReverbData reverb;
    EXPECT_EQ(reverb.GetModuleId(), 7);
    reverb.SetReverbTime(40);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[549 + 5], 40);
    // Bands start at word 11, five words each, Q fourth: 11 + 5 × 6 + 3.
    reverb.GetFilter(6)->SetQIndex(44);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[549 + 11 + 30 + 3], 44);
}
