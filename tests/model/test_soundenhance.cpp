#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/audiodata.h"
#include "model/audiosoundenhancedata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

#include "drain.h"

// Sound enhance (module 21): two three-band tone EQs, a limit pair per band,
// the gain step, and the limits the unit last reported kept apart from the
// ones a mode file brings.
namespace {

using T = CAudioSoundEnhanceData;
struct Param
{
    int word; // −1: no place in the record
    void (T::*set)(std::int16_t);
    std::int16_t (T::*get)() const;
    bool (T::*isDirty)() const;
};
#define PARAM(Stem, w) Param{w, &T::Set##Stem, &T::Get##Stem, &T::Is##Stem##Dirty}
const Param kParams[] = {
    PARAM(GainStep, 0),
    PARAM(MusicBassMaxGain, 31),   PARAM(MusicBassCurrent, -1),   PARAM(MusicBassMaxDecay, 32),
    PARAM(MusicMiddleMaxGain, 33), PARAM(MusicMiddleCurrent, -1), PARAM(MusicMiddleMaxDecay, 34),
    PARAM(MusicTrebleMaxGain, 35), PARAM(MusicTrebleCurrent, -1), PARAM(MusicTrebleMaxDecay, 36),
    PARAM(MicBassMaxGain, 37),     PARAM(MicBassCurrent, -1),     PARAM(MicBassMaxDecay, 38),
    PARAM(MicMiddleMaxGain, 39),   PARAM(MicMiddleCurrent, -1),   PARAM(MicMiddleMaxDecay, 40),
    PARAM(MicTrebleMaxGain, 41),   PARAM(MicTrebleCurrent, -1),   PARAM(MicTrebleMaxDecay, 42),
};

class SoundEnhance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
        gGainStepIndex = 0;
    }
};

} // namespace

TEST_F(SoundEnhance, ShapeAndDefaults)
{
    EXPECT_TRUE(CAudioModuleData::IsValidLayout(T::kLayout));
    T se;
    EXPECT_EQ(se.GetModuleId(), 21);
    EXPECT_EQ(se.GetRecordBase(), 1479);
    ASSERT_EQ(se.GetMusicFilterCount(), 3);
    ASSERT_EQ(se.GetMicFilterCount(), 3);
    EXPECT_EQ(se.GetMusicFilter(2)->GetPageId(), kEqSoundEnhanceMusic);
    EXPECT_EQ(se.GetMicFilter(0)->GetPageId(), kEqSoundEnhanceMic);
    EXPECT_EQ(se.GetMusicEq()->GetAt(1), se.GetMusicFilter(1));
    EXPECT_EQ(se.GetMicEq()->GetAt(1), se.GetMicFilter(1));
    EXPECT_EQ(se.GetSerializedSize(), 444);

    // 0 dB and −12 dB limits, current 60, mirrored limit words, no own flag,
    // and the published table left alone.
    EXPECT_EQ(se.GetGainStep(), 0);
    for (int r = 0; r < T::kRows; ++r) {
        EXPECT_EQ(se.GetWord(T::MaxGainSlot(r)), 120);
        EXPECT_EQ(se.GetWord(T::CurrentSlot(r)), 60);
        EXPECT_EQ(se.GetWord(T::MaxDecaySlot(r)), 60);
        EXPECT_EQ(gDeviceParamImage.m_wRecords[1510 + 2 * r], 120);
        EXPECT_EQ(gDeviceParamImage.m_wRecords[1511 + 2 * r], 60);
        EXPECT_EQ(gSoundEnhanceBandTable[r][kSeMaxGain], 0);
        EXPECT_EQ(gSoundEnhanceBandTable[r][kSeMaxDecay], 0);
    }
    for (int s = 0; s < T::SlotCount; ++s)
        EXPECT_FALSE(se.IsWordDirty(s)) << s;

    CByteWriter out;
    se.Serialize(out);
    ASSERT_EQ(out.Size(), 444u);
    const std::uint8_t triplet[] = {0x78, 0x00, 0x3C, 0x00, 0x3C, 0x00};
    for (int r = 0; r < T::kRows; ++r)
        EXPECT_EQ(std::memcmp(out.Data().data() + 6 * r, triplet, 6), 0) << r;
}

TEST_F(SoundEnhance, EachSetterMirrorsItsWordExceptTheCurrentOnes)
{
    T se;
    se.SetAllDirty(false);
    for (const auto& p : kParams) {
        SCOPED_TRACE(p.word);
        const CDeviceParamImage before = gDeviceParamImage;
        (se.*p.set)(77);
        EXPECT_EQ((se.*p.get)(), 77);
        EXPECT_TRUE((se.*p.isDirty)());
        for (int w = 0; w < image::kRecordWords; ++w)
            if (p.word < 0 || w != 1479 + p.word) {
                ASSERT_EQ(gDeviceParamImage.m_wRecords[w], before.m_wRecords[w]) << w;
            }
        if (p.word >= 0) {
            EXPECT_EQ(gDeviceParamImage.m_wRecords[1479 + p.word], 77);
            EXPECT_EQ(Drain(se), (std::vector<Sent>{{p.word, 77}}));
        } else {
            EXPECT_TRUE(Drain(se).empty()) << "a current word is never sent";
        }
    }
}

TEST_F(SoundEnhance, ScanGoesGainStepMusicBandsMicBandsLimits)
{
    T se;
    se.SetAllDirty(false);
    se.SetMicTrebleMaxDecay(50);
    se.GetMicFilter(0)->SetGainIndex(130);
    se.GetMusicFilter(2)->SetQIndex(20);
    se.SetGainStep(2);
    EXPECT_EQ(Drain(se), (std::vector<Sent>{{0, 2}, {14, 20}, {18, 130}, {42, 50}}));

    se.SetAllDirty(true);
    const auto all = Drain(se);
    ASSERT_EQ(all.size(), 43u) << "every record word once; the current words never";
    for (int i = 0; i < 43; ++i)
        EXPECT_EQ(all[static_cast<std::size_t>(i)].sub, i);

    se.SetAllDirty(true);
    se.SetAllDirty(false);
    EXPECT_TRUE(Drain(se).empty());
    EXPECT_FALSE(se.IsMicTrebleCurrentDirty());
    for (int b = 0; b < 3; ++b) {
        EXPECT_FALSE(se.GetMusicFilter(b)->IsGainDirty());
        EXPECT_FALSE(se.GetMicFilter(b)->IsSlopeDirty());
    }
}

TEST_F(SoundEnhance, LoadPublishesLimitsAndStoreWritesThePublishedOnes)
{
    T se;
    std::uint16_t* rec = &gDeviceParamImage.m_wRecords[1479];
    rec[0] = 3;
    for (int r = 0; r < T::kRows; ++r) {
        rec[31 + 2 * r] = static_cast<std::uint16_t>(110 + r);
        rec[32 + 2 * r] = static_cast<std::uint16_t>(40 + r);
    }
    for (int b = 0; b < 6; ++b) {
        std::uint16_t* band = rec + 1 + 5 * b;
        band[0] = 1;
        band[1] = static_cast<std::uint16_t>(50 * b + 10);
        band[2] = static_cast<std::uint16_t>(115 + b);
        band[3] = 16;
        band[4] = 4;
    }
    se.SetMusicBassCurrent(99);
    se.LoadFromImage();
    EXPECT_EQ(se.GetGainStep(), 3);
    EXPECT_EQ(gGainStepIndex, 3);
    EXPECT_EQ(se.GetMusicBassMaxGain(), 110);
    EXPECT_EQ(se.GetMicTrebleMaxDecay(), 45);
    EXPECT_EQ(se.GetMusicBassCurrent(), 99) << "no place in the record";
    EXPECT_TRUE(se.IsMusicBassCurrentDirty()) << "own flags stay";
    for (int r = 0; r < T::kRows; ++r) {
        EXPECT_EQ(gSoundEnhanceBandTable[r][kSeMaxGain], 110 + r);
        EXPECT_EQ(gSoundEnhanceBandTable[r][kSeMaxDecay], 40 + r);
    }
    EXPECT_EQ(se.GetMusicFilter(1)->GetFreqIndex(), 60);
    EXPECT_EQ(se.GetMicFilter(2)->GetGainIndex(), 120);
    EXPECT_FALSE(se.GetMicFilter(2)->IsFreqDirty()) << "band flags cleared by the load";
    const std::vector<std::uint16_t> loaded(rec, rec + 43);

    // An edit reaches the image at once, but the store puts back the limit the
    // unit reported.
    se.SetMusicBassMaxGain(100);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1510], 100);
    EXPECT_TRUE(se.IsMusicBassMaxGainDirty());
    se.StoreToImage();
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1510], 110);
    EXPECT_EQ(se.GetMusicBassMaxGain(), 100);
    EXPECT_EQ(std::vector<std::uint16_t>(rec, rec + 43), loaded);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1522], 0) << "hidden music's record untouched";
}

TEST_F(SoundEnhance, ModeFileCarriesNoGainStepAndNeverReachesTheTable)
{
    T se; // its limit words in the image are the defaults, 120 and 60
    gDeviceParamImage.m_wRecords[1479] = 3;
    se.LoadFromImage();
    se.SetMicMiddleMaxGain(150);
    se.SetMicMiddleCurrent(-5);
    se.GetMicFilter(1)->SetGainIndex(133);

    CByteWriter out;
    se.Serialize(out);
    ASSERT_EQ(out.Size(), 444u);
    EXPECT_EQ(out.Data()[0], 120) << "row 0's maximum gain first, not the gain step (3)";
    EXPECT_EQ(out.Data()[24], 150) << "MIC middle maximum gain at offset 24";
    EXPECT_EQ(out.Data()[26], 0xFB);
    EXPECT_EQ(out.Data()[27], 0xFF);

    T read;
    read.SetGainStep(1);
    read.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;
    CByteReader in(out.Data().data(), out.Size());
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read.GetGainStep(), 1);
    EXPECT_EQ(read.GetMicMiddleMaxGain(), 150);
    EXPECT_EQ(read.GetMicMiddleCurrent(), -5);
    EXPECT_EQ(read.GetMicFilter(1)->GetGainIndex(), 133);
    EXPECT_TRUE(Drain(read).empty());
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
    EXPECT_EQ(gSoundEnhanceBandTable[4][kSeMaxGain], 120) << "the table keeps the unit's limits";
}

TEST_F(SoundEnhance, ThePcsLimitEditsSurviveAStoreAndAFilesNever)
{
    CByteWriter file;
    {
        CAudioData other;
        other.m_dataSoundEnhance.SetMusicBassMaxGain(170);
        other.m_dataSoundEnhance.SetMusicBassMaxDecay(30);
        other.Serialize(file);
    }
    CAudioData model;
    T& se = model.m_dataSoundEnhance;
    gDeviceParamImage.m_wRecords[1510] = 150; // as the unit reported row 0: +6 / −6 dB
    gDeviceParamImage.m_wRecords[1511] = 90;
    model.LoadFromImage();

    // Edited on the PC: marked, mirrored, and kept by the next store.
    se.SetMaxDecayLimit(0, 100);
    EXPECT_TRUE(se.IsMusicBassMaxDecayDirty());
    EXPECT_EQ(gSoundEnhanceBandTable[0][kSeMaxDecay], 100);
    se.StoreToImage();
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1511], 100);

    // Read from a mode file: the members hold the file's limits until the
    // model is stored for the upload, then they are the unit's again.
    CByteReader in(file.Data().data(), file.Size());
    ASSERT_TRUE(model.Serialize(in));
    EXPECT_EQ(se.GetMusicBassMaxGain(), 170);
    model.StoreToImage();
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1510], 150);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1511], 100);
    EXPECT_EQ(se.GetMusicBassMaxGain(), 150);
    EXPECT_EQ(se.GetMusicBassMaxDecay(), 100);
    EXPECT_EQ(se.HoldGain(0, 60), 100);
}

// Storing the model for an upload of the whole set holds every gain a mode
// file brings by the unit's limit words, with the rule the pages use, before a record is sent:
// the model, the image and both the block and the chunks carry the held
// gain. A band inside the limits goes out as the file had it.
TEST_F(SoundEnhance, AnUploadHoldsAFilesGainsByTheUnitsLimits)
{
    const struct {
        const char* name;
        std::uint16_t upper, lower; // the unit's words, every row
        int gains[3];               // the file's: inside, above, below
        int held[3];
    } cases[] = {
        {"ordinary", 150, 90, {120, 170, 40}, {120, 150, 90}},
        {"low", 40, 30, {35, 120, 10}, {35, 40, 30}},
        {"crossed", 110, 140, {110, 120, 60}, {110, 110, 110}},
        {"65535 and 0", 65535, 0, {0, 120, -5}, {0, 0, 0}},
        {"equal", 100, 100, {100, 120, 60}, {100, 100, 100}},
    };
    auto bandOf = [](T& se, int r) { return r < 3 ? se.GetMusicFilter(r) : se.GetMicFilter(r - 3); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDeviceParamImage.Clear();
        ResetModelGlobals();
        CAudioData model;
        T& se = model.m_dataSoundEnhance;
        // A file from a unit whose installer allowed every gain; rows 0..2
        // and 3..5 each get the inside, above and below gain.
        CByteWriter file, filePart;
        {
            CAudioData other;
            for (int r = 0; r < T::kRows; ++r) {
                other.m_dataSoundEnhance.SetWord(T::MaxGainSlot(r), 180);
                other.m_dataSoundEnhance.SetWord(T::MaxDecaySlot(r), 0);
                CFilter* f = bandOf(other.m_dataSoundEnhance, r);
                f->SetFreqIndex(static_cast<std::int16_t>(40 + 50 * r));
                f->SetQIndex(static_cast<std::int16_t>(10 + r));
                f->SetGainIndex(static_cast<std::int16_t>(c.gains[r % 3]));
                f->UpdateGain();
            }
            other.Serialize(file);
            other.m_dataSoundEnhance.Serialize(filePart);
        }
        std::uint16_t* rec = gDeviceParamImage.Record(21);
        for (int r = 0; r < T::kRows; ++r) {
            rec[31 + 2 * r] = c.upper;
            rec[32 + 2 * r] = c.lower;
        }
        model.LoadFromImage();
        model.SetAllDirty(false);
        CByteReader in(file.Data().data(), file.Size());
        ASSERT_TRUE(model.Serialize(in));

        // The plain store (a hidden preset's upload, which sends no
        // sound-enhance record) leaves the gains as they are.
        model.StoreToImage();
        for (int r = 0; r < T::kRows; ++r) {
            EXPECT_EQ(bandOf(se, r)->GetGainIndex(), c.gains[r % 3]) << r;
            EXPECT_EQ(static_cast<std::int16_t>(rec[3 + 5 * r]), c.gains[r % 3]) << r;
        }
        model.StoreUploadToImage();
        const CFrame block = model.BuildModuleBlock(0xB7, 21, 0);
        ASSERT_EQ(block.GetLength(), 9 + 2 * 43);
        CByteWriter stored;
        se.Serialize(stored);
        for (int r = 0; r < T::kRows; ++r) {
            SCOPED_TRACE(r);
            const int held = c.held[r % 3];
            const int word = 3 + 5 * r; // the row's gain word
            const auto chunk = static_cast<std::uint8_t>(word / 25 * 25);
            const CFrame part = model.BuildModuleChunk(0xB7, 21, chunk, chunk);
            EXPECT_EQ(bandOf(se, r)->GetGainIndex(), held);
            EXPECT_DOUBLE_EQ(bandOf(se, r)->GetGain(), GainIndexToDb(held));
            EXPECT_EQ(rec[word], static_cast<std::uint16_t>(held));
            EXPECT_EQ(block[8 + 2 * word] | block[9 + 2 * word] << 8, held);
            EXPECT_EQ(part[8 + 2 * (word - chunk)] | part[9 + 2 * (word - chunk)] << 8, held);
            EXPECT_EQ(rec[word - 1], 40 + 50 * r) << "the rest of the band as the file had it";
            EXPECT_EQ(rec[word + 1], 10 + r);
            EXPECT_EQ(std::vector<std::uint16_t>({rec[31 + 2 * r], rec[32 + 2 * r]}),
                      std::vector<std::uint16_t>({c.upper, c.lower}));
            if (held == c.gains[r % 3]) {
                const std::size_t at = 36 + 68 * static_cast<std::size_t>(r);
                EXPECT_TRUE(std::equal(filePart.Data().begin() + static_cast<std::ptrdiff_t>(at),
                                       filePart.Data().begin() + static_cast<std::ptrdiff_t>(at + 68),
                                       stored.Data().begin() + static_cast<std::ptrdiff_t>(at)))
                    << "a band inside the limits is kept byte for byte";
            }
        }
        EXPECT_TRUE(Drain(se).empty()) << "the store sends records, not single words";
    }
}

TEST(SoundEnhanceLimits, AGainIsHeldBetweenTheTwoWordsInsideTheGainTable)
{
    const struct {
        int g, upper, lower, held;
    } cases[] = {
        {140, 150, 90, 140},  {175, 150, 90, 150}, {60, 150, 90, 90},    // ordinary: inside, above, below
        {120, 100, 60, 100},  {120, 180, 130, 130},                      // words past their fields' ranges
        {100, 90, 110, 90},   {120, 90, 110, 90},  {80, 90, 110, 90},    // crossed: the upper word wins
        {60, 110, 140, 110},  {150, 110, 140, 110},                      // (the Aux drag that flipped)
        {100, 100, 100, 100}, {40, 100, 100, 100}, {170, 100, 100, 100}, // equal words
        {175, 0x7FFF, -5, 175}, {180, 0x7FFF, 0x7FFF, 180}, {200, 190, 30, 180}, // past the gain range
        {10, -5, -40, 0},     {90, -5, 60, 0},     {-7, 150, -1, 0},     // negative words: the bottom
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldBetweenLimits(c.g, c.upper, c.lower), c.held) << c.g << " " << c.upper << " " << c.lower;

    // Over every gain and word pair: the hold is stable (a control that shows
    // a held gain and reports it again keeps it) and never above the upper word.
    const int words[] = {-32768, -5, 0, 40, 60, 90, 110, 120, 140, 180, 181, 0x7FFF};
    for (const int upper : words)
        for (const int lower : words)
            for (int g = -20; g <= 200; ++g) {
                const int held = HoldBetweenLimits(g, upper, lower);
                ASSERT_EQ(HoldBetweenLimits(held, upper, lower), held) << g << " " << upper << " " << lower;
                ASSERT_LE(held, std::clamp(upper, 0, kMaxGainIndex)) << g << " " << upper << " " << lower;
                ASSERT_GE(held, 0);
            }
}

TEST_F(SoundEnhance, BothCurvesFollowThePlot)
{
    T se;
    se.SetCurveRect(CRect{0, 0, 600, 240});
    EXPECT_EQ(se.GetEqPart(0).GetCurveWidth(), 600);
    EXPECT_EQ(se.GetEqPart(1).GetCurveWidth(), 600);
    se.SetMicCurveRect(CRect{0, 0, 900, 300});
    EXPECT_EQ(se.GetEqPart(0).GetCurveWidth(), 600);
    EXPECT_EQ(se.GetEqPart(1).GetCurveHeight(), 300);

    se.GetMicFilter(1)->SetGainIndex(180); // +12 dB at the middle band
    se.GetMicFilter(1)->UpdateGain();
    se.RecomputeMicCurve();
    se.RecomputeMusicCurve();
    const int mid = se.GetMicFilter(1)->GetFreqIndex();
    EXPECT_LT(se.GetEqPart(1).GetCurvePoints()[mid].y, se.GetEqPart(1).GetBaseline() - 50);
    EXPECT_NEAR(se.GetEqPart(0).GetCurvePoints()[mid].y, se.GetEqPart(0).GetBaseline(), 1e-3);
}
