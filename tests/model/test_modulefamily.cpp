/*
 * Drives the layout-driven module base CAudioModuleData through four test layouts shaped like the
 * unit's records, and checks that these layouts pass IsValidLayout while deliberately broken ones
 * fail. Each test starts from a cleared global gDeviceParamImage and reset model globals. It then
 * exercises one module through setters, the dirty-flag scan (collected by Drain as
 * record-word/value pairs), load and store against the image, the mode-file byte part and
 * CopyFrom. The image is the shared state: setters write through to it, the scan sends what the
 * image holds, and load, store and file reads each touch the image or the flags in a different way
 * that these tests pin down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "model/audiomoduledata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

#include "drain.h"

// Test modules on the family base, laid out like the unit's records: a
// surround channel (own words, crossover, bypass, 10 bands), the music
// channels (module 1 travels as its EQ words only), the dynamic EQ (bands ten
// words apart, its own scan order) and the hidden MIC EQ (no crossover).
namespace {

// Slots number kAroundWords in order, so EqBypass is slot 16 although it sits at record word 20.
// Setters, GetWord and SetWord take slots, while the image and the scan use record words.
enum AroundSlot { MusicLevel, MusicPhase, MicLevel, MicPhase, EchoALevel, EchoAPhase, EchoBLevel, EchoBPhase,
                  ReverbLevel, ReverbPhase, Delay, Mute, LimitThreshold, LimitAttack, LimitRelease, LimitRatio,
                  EqBypass };
constexpr SModuleWord kAroundWords[] = {
    {"MusicLevel", 0}, {"MusicPhase", 1}, {"MicLevel", 2}, {"MicPhase", 3}, {"EchoALevel", 4},
    {"EchoAPhase", 5}, {"EchoBLevel", 6}, {"EchoBPhase", 7}, {"ReverbLevel", 8}, {"ReverbPhase", 9},
    {"Delay", 10}, {"Mute", 11}, {"LimitThreshold", 12}, {"LimitAttack", 13}, {"LimitRelease", 14},
    {"LimitRatio", 15}, {"EqBypass", 20}};
// Twelve filters (ten bands plus high and low pass), crossover words from 16, and bands from word
// 21, five words apart. The record therefore ends at 21 + 10*5 = 71 words.
constexpr SModuleEqPart kAroundEq[] = {{kEqAround, 12, true, 16, 21, 5}};
// First module 12, four channels, with 71-word records back to back. Channel 2 starts at 879 +
// 2*71 = 1021, so its Delay (word 10) is image word 1031.
constexpr SModuleLayout kAroundLayout = {12, 4, kAroundWords, kAroundEq, {}};

class CTestAround : public CAudioModuleData
{
public:
    explicit CTestAround(int nChannel) : CAudioModuleData(kAroundLayout, nChannel) {}
    // Yields SetDelay, GetDelay and IsDelayDirty bound to the Delay slot, as the tests below call
    // them.
    LUMBRA_MODULE_PARAM(Delay, Delay)
    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
    // Levels, polarities, bypass and bands; not delay, mute or limiter.
    void CopyFrom(const CTestAround* p)
    {
        // Delay, Mute and the four limiter words are left out, so the target keeps its own values
        // for them.
        CopyWordsFrom(*p, {MusicLevel, MusicPhase, MicLevel, MicPhase, EchoALevel, EchoAPhase, EchoBLevel,
                           EchoBPhase, ReverbLevel, ReverbPhase, EqBypass});
        CopyEqFrom(*p);
    }
};

// Words are record positions, not consecutive: 4 to 7 are the crossover and 10 to 84 the bands,
// which is why Bluetooth and USB volume come after them at 93 and 94.
constexpr SModuleWord kMusicWords[] = {
    {"In1Volume", 0}, {"In2Volume", 1}, {"OptiVolume", 2}, {"BluetoothVolume", 93}, {"UsbVolume", 94},
    {"KeyControl", 3}, {"Link", 8}, {"EqBypass", 9}, {"ManualMode", 85}, {"Scene", 86}, {"Word87", 87},
    {"InputSelect", 88}, {"MainOutLink", 89}, {"AroundLink", 90}, {"ToMainOutHPFType", 91},
    {"ToMainOutHPFFreq", 92}};
// Seventeen filters including the crossover pair leave fifteen bands at words 10 to 84, so
// ManualMode starts at 85. Channel 1's record starts at image word 95.
constexpr SModuleEqPart kMusicEq[] = {{kEqMusic, 17, true, 4, 10, 5}};
constexpr SModuleLayout kMusicLayout = {0, 2, kMusicWords, kMusicEq, {}};

// In each ten-word block, the band's own words are offsets 1 and 7 to 10. Offsets 2 to 6 are its
// EQ words, and word 0 lies in no block.
constexpr SModuleWord kDynWords[] = {
    {"WorkType0", 1}, {"Threshold0", 7}, {"Attack0", 8}, {"Release0", 9}, {"Ratio0", 10},
    {"WorkType1", 11}, {"Threshold1", 17}, {"Attack1", 18}, {"Release1", 19}, {"Ratio1", 20},
    {"WorkType2", 21}, {"Threshold2", 27}, {"Attack2", 28}, {"Release2", 29}, {"Ratio2", 30}};
constexpr SModuleEqPart kDynEq[] = {{kEqDynamic, 3, false, -1, 2, 10}};
// For each band the scan lists its own words first, then its five EQ words. Word 0 is absent, so a
// full scan sends 30 words.
constexpr int kDynScan[] = {1, 7, 8, 9, 10, 2, 3, 4, 5, 6,
                            11, 17, 18, 19, 20, 12, 13, 14, 15, 16,
                            21, 27, 28, 29, 30, 22, 23, 24, 25, 26};
constexpr SModuleLayout kDynLayout = {2, 1, kDynWords, kDynEq, kDynScan};

constexpr SModuleWord kHideWords[] = {{"EqBypass", 0}};
// Bypass at word 0, then five bands of five words from word 1 with no crossover: 26 words per
// record. Channel 1's band 4 slope is therefore 1574 + 1 + 20 + 4 = 1599.
constexpr SModuleEqPart kHideEq[] = {{kEqHideMic, 5, false, -1, 1, 5}};
constexpr SModuleLayout kHideLayout = {23, 2, kHideWords, kHideEq, {}};

class ModuleFamily : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The image and the model globals are process-wide, so clearing both keeps one test's
        // writes out of the next.
        gDeviceParamImage.Clear();
        ResetModelGlobals();
    }
};

} // namespace

TEST_F(ModuleFamily, LayoutsOfTheUnitAreValidAndBrokenOnesAreNot)
{
    for (const SModuleLayout* l : {&kAroundLayout, &kMusicLayout, &kDynLayout, &kHideLayout})
        EXPECT_TRUE(CAudioModuleData::IsValidLayout(*l));

    // Word 21 is the first band word, so an own word there overlaps the EQ part.
    const SModuleWord overlapBand[] = {{"X", 21}};
    // One past the 71-word record.
    const SModuleWord outside[] = {{"X", 71}};
    const SModuleWord twice[] = {{"X", 3}, {"Y", 3}};
    // Thirteen filters with crossover means eleven bands, ending at 21 + 55 = 76, past word 70.
    const SModuleEqPart bandsPastRecord[] = {{kEqAround, 13, true, 16, 21, 5}};
    // The dynamic scan may not list a word twice, nor word 31, which is past its last word 30.
    const int scanTwice[] = {1, 1};
    const int scanOutside[] = {31};
    const SModuleLayout broken[] = {
        {12, 4, overlapBand, kAroundEq, {}},
        {12, 4, outside, {}, {}},
        {12, 4, twice, {}, {}},
        {12, 4, kAroundWords, bandsPastRecord, {}},
        {7, 2, kAroundWords, kAroundEq, {}},   // reverb and main out differ in length
        {25, 2, {}, {}, {}},                   // no module 26
        {2, 1, kDynWords, kDynEq, scanTwice},
        {2, 1, kDynWords, kDynEq, scanOutside},
    };
    for (const auto& l : broken)
        EXPECT_FALSE(CAudioModuleData::IsValidLayout(l));
}

TEST_F(ModuleFamily, SetterWritesOneWordAndRaisesOneFlag)
{
    CTestAround ch2(2);
    // Flags go down before measuring so only the setter's flag can appear.
    ch2.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage; // construction wrote the band defaults

    ch2.SetDelay(250);
    EXPECT_EQ(ch2.GetDelay(), 250);
    EXPECT_EQ(ch2.GetImageWord(Delay), 1031);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1031], 250);
    for (int w = 0; w < image::kRecordWords; ++w)
        if (w != 1031) {
            ASSERT_EQ(gDeviceParamImage.m_wRecords[w], before.m_wRecords[w]) << w;
        }
    // Drain reports the record-relative word 10, not image word 1031.
    EXPECT_EQ(Drain(ch2), (std::vector<Sent>{{10, 250}}));

    // An unchanged value is sent again: the setter never compares.
    ch2.SetDelay(250);
    // Setting the same value three times still yields one flag and one send, because the flag is a
    // bool and not a count.
    ch2.SetDelay(250);
    EXPECT_TRUE(ch2.IsDelayDirty());
    EXPECT_EQ(Drain(ch2), (std::vector<Sent>{{10, 250}}));
    // FindSlot maps a word name to its slot, and returns -1 for an unknown name.
    EXPECT_EQ(ch2.FindSlot("Delay"), Delay);
    EXPECT_EQ(ch2.FindSlot("Nothing"), -1);
}

TEST_F(ModuleFamily, ScanGoesInRecordOrderWithBandValuesFromTheImage)
{
    CTestAround ch1(1); // module 13
    ch1.SetAllDirty(false);
    ch1.SetEqBypass(1);
    ch1.GetFilter(0)->SetGainIndex(150);
    ch1.GetHighPassFilter()->SetXoverFreqIndex(50);
    ch1.SetWord(MusicLevel, 5);
    // Overwritten after the setter set 150: the scan takes the value from the image, so 151 goes
    // out.
    gDeviceParamImage.m_wRecords[950 + 23] = 151; // the image is what goes out
    EXPECT_EQ(ch1.GetModuleId(), 13);
    // Sends come in record order: word 0, high-pass frequency at 16 + 1, bypass at 20, then band
    // 0's gain at 21 + 2.
    EXPECT_EQ(Drain(ch1), (std::vector<Sent>{{0, 5}, {17, 50}, {20, 1}, {23, 151}}));

    // Every own, crossover and band word of the record, once each.
    ch1.SetAllDirty(true);
    // 16 own words + 4 crossover + bypass + 50 band words = 71.
    EXPECT_EQ(Drain(ch1).size(), 71u);
}

TEST_F(ModuleFamily, MusicChannel1TravelsAsItsEqWordsOnly)
{
    // Channel 1 is module 1, whose record starts at image word 95.
    CAudioModuleData left(kMusicLayout, 0), right(kMusicLayout, 1);
    left.SetAllDirty(false);
    right.SetAllDirty(false);

    right.GetFilter(0)->SetGainIndex(130);
    right.SetWord(7, 1);   // EQ bypass, word 9: kept on the PC
    right.SetWord(0, 33);  // word 0: kept on the PC
    right.GetHighPassFilter()->SetXoverTypeDirty(true);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[95 + 9], 1);
    // Right sends only the band gain, reported as 2, its offset from the first band word 10, where
    // the left channel reports 12. The raised crossover flag is not sent.
    EXPECT_EQ(Drain(right), (std::vector<Sent>{{2, 130}}));
    EXPECT_TRUE(right.IsWordDirty(7)) << "never sent, never cleared";

    right.SetAllDirty(true);
    // Fifteen bands of five words. Own and crossover words do not travel for channel 1.
    EXPECT_EQ(Drain(right).size(), 75u);

    left.SetWord(7, 1);
    left.GetFilter(0)->SetGainIndex(130);
    EXPECT_EQ(Drain(left), (std::vector<Sent>{{9, 1}, {12, 130}}));
}

TEST_F(ModuleFamily, DynamicEqScansEachBandsWordsBeforeItsEqWords)
{
    CAudioModuleData dyn(kDynLayout, 0);
    dyn.SetAllDirty(false);
    // Filter 1's block starts at word 12, so its frequency is word 13.
    dyn.GetFilter(1)->SetFreqIndex(200);
    dyn.SetWord(6, 40); // band 1 threshold
    EXPECT_EQ(gDeviceParamImage.m_wRecords[190 + 17], 40);
    // The threshold (17) goes before the frequency (13) because kDynScan lists band 1's own words
    // first.
    EXPECT_EQ(Drain(dyn), (std::vector<Sent>{{17, 40}, {13, 200}}));
    dyn.SetAllDirty(true);
    // Three ten-word blocks, with word 0 left out.
    EXPECT_EQ(Drain(dyn).size(), 30u) << "word 0 belongs to nobody";
}

TEST_F(ModuleFamily, LoadClearsBandFlagsOnlyAndStoreGivesTheRecordBack)
{
    CTestAround ch3(3);
    // Channel 3 of module 12: 879 + 3*71 = 1092.
    const int base = 879 + 3 * 71;
    ASSERT_EQ(ch3.GetRecordBase(), base);
    std::uint16_t* rec = &gDeviceParamImage.m_wRecords[base];
    for (int w = 0; w < 16; ++w)
        rec[w] = static_cast<std::uint16_t>(w * 7 + 1);
    rec[16] = 8;   // HP "24dB Butterworth"
    rec[17] = 400; // out of range: clamped to 360
    rec[18] = 0;
    rec[19] = 300;
    rec[20] = 1;
    for (int b = 0; b < 10; ++b) {
        std::uint16_t* band = rec + 21 + 5 * b;
        band[0] = static_cast<std::uint16_t>(b % 4);
        band[1] = static_cast<std::uint16_t>(30 * b + 5);
        band[2] = static_cast<std::uint16_t>(100 + b);
        band[3] = static_cast<std::uint16_t>(b * 3);
        band[4] = static_cast<std::uint16_t>(b);
    }
    std::vector<std::uint16_t> loaded(rec, rec + 71);
    // A store should give back the loaded record with the clamped high-pass frequency.
    loaded[17] = 360;

    ch3.SetAllDirty(false);
    // One own flag and one band flag are raised before the load, to see which of them the load
    // clears.
    ch3.SetWordDirty(Mute, true);
    ch3.GetFilter(4)->SetGainDirty(true);
    ch3.LoadFromImage();
    EXPECT_EQ(ch3.GetWord(LimitRatio), 15 * 7 + 1);
    EXPECT_EQ(ch3.GetEqBypass(), 1);
    EXPECT_EQ(ch3.GetHighPassFilter()->GetXoverFreqIndex(), 360);
    // Band 9 frequency is 30*9 + 5 = 275.
    EXPECT_EQ(ch3.GetFilter(9)->GetFreqIndex(), 275);
    EXPECT_EQ(rec[17], 360) << "the clamp reaches the image";
    EXPECT_TRUE(ch3.IsWordDirty(Mute));
    EXPECT_EQ(Drain(ch3), (std::vector<Sent>{{11, 1 + 11 * 7}})) << "band flags cleared by the load";

    for (int w = 0; w < 71; ++w)
        rec[w] = 0xEEEE;
    ch3.StoreToImage();
    EXPECT_EQ(std::vector<std::uint16_t>(rec, rec + 71), loaded);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[base - 1], 0) << "channel 2's record untouched";
    EXPECT_EQ(gDeviceParamImage.m_wRecords[base + 71], 0) << "centre 0's record untouched";

    // Bands take filters 0 to 9, and the crossover pair follows at 10 and 11.
    EXPECT_EQ(ch3.GetHighPassIndex(), 10);
    EXPECT_EQ(ch3.GetLowPassIndex(), 11);
    EXPECT_EQ(ch3.GetFilter(10)->GetFilterType(), kFilterHighPass);
    EXPECT_EQ(ch3.GetFilterCount(), 12);
}

TEST_F(ModuleFamily, ModeFilePartRoundTripsAndShortInputTakesNothing)
{
    CTestAround a(0);
    // Value -100*s - 1 is distinct per slot, so slot order and byte order show in the output.
    for (int s = 0; s < a.GetWordCount(); ++s)
        a.SetWord(s, static_cast<std::int16_t>(-100 * s - 1));
    a.GetFilter(3)->SetGainIndex(33);
    a.GetLowPassFilter()->SetXoverType(6);

    CByteWriter out;
    a.Serialize(out);
    // 17 words at 2 bytes + 12 filters at 68 bytes = 34 + 816.
    ASSERT_EQ(out.Size(), 850u);
    EXPECT_EQ(a.GetSerializedSize(), 850);
    EXPECT_EQ(out.Data()[0], 0xFF); // -1, low byte first
    // Words go out in slot order, so slot 16 (bypass, -1601) starts at byte 32 although it is
    // record word 20.
    EXPECT_EQ(out.Data()[32], static_cast<std::uint8_t>(-1601 & 0xFF)) << "EQ bypass after word 15";

    CTestAround b(0);
    b.SetAllDirty(false);
    // The snapshot comes after b's construction, which writes its band defaults.
    const CDeviceParamImage before = gDeviceParamImage;
    CByteReader in(out.Data().data(), out.Size());
    ASSERT_TRUE(b.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    for (int s = 0; s < b.GetWordCount(); ++s)
        EXPECT_EQ(b.GetWord(s), a.GetWord(s));
    EXPECT_EQ(b.GetFilter(3)->GetGainIndex(), 33);
    EXPECT_EQ(b.GetLowPassFilter()->GetXoverType(), 6);
    EXPECT_EQ(Drain(b), std::vector<Sent>{}) << "a file read raises no flag";
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0) << "nor writes the image";

    CTestAround c(0);
    // One byte short: the read fails and c keeps its construction values.
    CByteReader shortIn(out.Data().data(), 849);
    EXPECT_FALSE(c.Serialize(shortIn));
    EXPECT_EQ(c.GetWord(0), 0);
    EXPECT_EQ(c.GetFilter(3)->GetGainIndex(), kGainIndexZeroDb);

    // Music: 32 + 17*68 = 1188. Dynamic: 30 + 3*68 = 234. Hidden MIC: 2 + 5*68 = 342.
    EXPECT_EQ(CAudioModuleData(kMusicLayout, 0).GetSerializedSize(), 1188);
    EXPECT_EQ(CAudioModuleData(kDynLayout, 0).GetSerializedSize(), 234);
    EXPECT_EQ(CAudioModuleData(kHideLayout, 1).GetSerializedSize(), 342);
}

TEST_F(ModuleFamily, CopyFromTouchesNeitherImageNorFlags)
{
    // Separate records (channels 0 and 2), so any image write by the copy would break the memcmp.
    CTestAround src(0), dst(2);
    src.SetDelay(99);
    src.SetEqBypass(1);
    src.SetWord(MusicLevel, 150);
    src.GetFilter(2)->SetGainIndex(140);
    dst.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;

    dst.CopyFrom(&src);
    EXPECT_EQ(dst.GetWord(MusicLevel), 150);
    EXPECT_EQ(dst.GetEqBypass(), 1);
    // Delay is outside CopyFrom's word list, so dst keeps its default 0.
    EXPECT_EQ(dst.GetDelay(), 0);
    EXPECT_EQ(dst.GetFilter(2)->GetGainIndex(), 140);
    EXPECT_EQ(Drain(dst), std::vector<Sent>{});
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
}

TEST_F(ModuleFamily, HiddenMicRecordsAndBands)
{
    CAudioModuleData a(kHideLayout, 0), b(kHideLayout, 1);
    b.SetAllDirty(false);
    b.SetWord(0, 1);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1574], 1);
    // Flags belong to each object, so setting b raises nothing on a.
    EXPECT_FALSE(a.IsWordDirty(0));
    gDeviceParamImage.m_wRecords[1599] = 7; // band 4's slope, the last word before module 25
    b.LoadFromImage();
    EXPECT_EQ(b.GetFilter(4)->GetSlopeIndex(), 7);
    EXPECT_TRUE(b.IsWordDirty(0)) << "the bypass flag survives a load";
}

TEST_F(ModuleFamily, CurveHangsFromTheBaseline)
{
    CTestAround ch(0);
    // Curve x is FreqToX plus 35, and the baseline is DbToY of 0 dB plus 10.
    ch.SetCurveRect(CRect{0, 0, 900, 300});
    const CModuleEq& eq = ch.GetEqPart(0);
    EXPECT_EQ(eq.GetCurveWidth(), 900);
    EXPECT_EQ(ch.GetBaseline(), static_cast<int>(DbToY(0.0, 300) + 10));
    // Every 60th frequency is sampled. Default bands sum to 0 dB, so each point lies on the
    // baseline.
    for (int i = 0; i < kFreqCount; i += 60) {
        EXPECT_FLOAT_EQ(eq.GetCurvePoints()[i].x, static_cast<float>(FreqToX(gFreqTable[i], 900) + 35));
        EXPECT_NEAR(eq.GetCurvePoints()[i].y, ch.GetBaseline(), 1e-3) << "flat bands sum to 0 dB";
    }
    // A degenerate plot keeps the last valid one.
    ch.SetCurveRect(CRect{0, 0, 2, 0});
    // Width 2 and height 0 are rejected, so the width stays 900.
    EXPECT_EQ(eq.GetCurveWidth(), 900);
}
