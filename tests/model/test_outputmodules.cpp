/*
 * Runs one set of checks over the four output channel classes (main out, surround, centre, sub) as
 * a typed suite, then over the record/score output and the four route containers. Param<T> and
 * PARAM bundle each word's setter, getter and dirty query with its record word, so one helper can
 * set every word in turn and prove it changes exactly one image word and sends exactly one frame.
 * The tests cover record placement in the global image, load/store with the crossover clamp and
 * the flag rules, the mode-file part, route numbering by scene and side, and CopyFrom. CopyFrom
 * differs by class in whether it takes the bypass or the delay, mute and limiter words.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/audioarounddata.h"
#include "model/audioaroundroute.h"
#include "model/audiocendata.h"
#include "model/audiocenroute.h"
#include "model/audiomainoutdata.h"
#include "model/audiomainoutroute.h"
#include "model/audiorecordscoredata.h"
#include "model/audiosubdata.h"
#include "model/audiosubroute.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

#include "drain.h"

// The four output groups and the record/score output: their records in the
// image, one frame per edit, load/store, the mode-file part and the copies.
namespace {

// Binds one word's record position to the member functions that set it, read it and query its
// flag, so tests can loop over words.
template <class T>
struct Param
{
    int word;
    void (T::*set)(std::int16_t);
    std::int16_t (T::*get)() const;
    bool (T::*isDirty)() const;
};
// PARAM(T, Delay, 10) takes &T::SetDelay, &T::GetDelay and &T::IsDelayDirty, with record word 10.
#define PARAM(T, Stem, w) Param<T>{w, &T::Set##Stem, &T::Get##Stem, &T::Is##Stem##Dirty}

// The seventeen own words shared by all four output classes: 0 to 15, then the bypass at 20, after
// crossover words 16 to 19.
template <class T>
std::vector<Param<T>> OutputParams()
{
    return {PARAM(T, MusicLevel, 0),      PARAM(T, MusicPhase, 1),   PARAM(T, MicLevel, 2),
            PARAM(T, MicPhase, 3),        PARAM(T, EchoALevel, 4),   PARAM(T, EchoAPhase, 5),
            PARAM(T, EchoBLevel, 6),      PARAM(T, EchoBPhase, 7),   PARAM(T, ReverbLevel, 8),
            PARAM(T, ReverbPhase, 9),     PARAM(T, Delay, 10),       PARAM(T, Mute, 11),
            PARAM(T, LimitThreshold, 12), PARAM(T, LimitAttack, 13), PARAM(T, LimitRelease, 14),
            PARAM(T, LimitRatio, 15),     PARAM(T, EqBypass, 20)};
}

// Each setter: its member, its one image word, its one flag (the scan sends
// exactly that word), nothing else.
template <class T>
void ExpectSettersMirrorOneWord(T& obj, const std::vector<Param<T>>& params)
{
    const int base = obj.GetRecordBase();
    // Flags start down so each pass sees only the word it sets.
    obj.SetAllDirty(false);
    for (const auto& p : params) {
        SCOPED_TRACE(p.word);
        // A new snapshot is taken per pass, since earlier passes have already changed their own
        // words.
        const CDeviceParamImage before = gDeviceParamImage;
        // 300 + word gives each word its own value.
        const auto value = static_cast<std::int16_t>(300 + p.word);
        (obj.*p.set)(value);
        EXPECT_EQ((obj.*p.get)(), value);
        EXPECT_TRUE((obj.*p.isDirty)());
        for (int w = 0; w < image::kRecordWords; ++w)
            if (w != base + p.word) {
                ASSERT_EQ(gDeviceParamImage.m_wRecords[w], before.m_wRecords[w]) << w;
            }
        EXPECT_EQ(gDeviceParamImage.m_wRecords[base + p.word], value);
        // Exactly one frame is expected. Drain also clears it, or the next pass would see two.
        EXPECT_EQ(Drain(obj), (std::vector<Sent>{{p.word, value}}));
    }
}

// A record of distinct, loadable values: own words w*7+1, the crossover,
// band b with type b%4, frequency 30b+5, gain 100+b, Q 3b, slope b.
void FillRecord(std::uint16_t* rec, int nOwnWords, int nXoverWord, int nFirstBandWord, int nBands)
{
    for (int w = 0; w < nOwnWords; ++w)
        rec[w] = static_cast<std::uint16_t>(w * 7 + 1);
    rec[nXoverWord + 0] = 8;
    rec[nXoverWord + 1] = 400; // beyond the axis: loads as 360
    // Low-pass type 3 and frequency 300, both within range.
    rec[nXoverWord + 2] = 3;
    rec[nXoverWord + 3] = 300;
    rec[nXoverWord + 4] = 1;   // the EQ bypass word follows the crossover in both records
    // Band b takes five words from nFirstBandWord + 5b: type, frequency, gain, Q, slope.
    for (int b = 0; b < nBands; ++b) {
        std::uint16_t* band = rec + nFirstBandWord + 5 * b;
        band[0] = static_cast<std::uint16_t>(b % 4);
        band[1] = static_cast<std::uint16_t>(30 * b + 5);
        band[2] = static_cast<std::uint16_t>(100 + b);
        band[3] = static_cast<std::uint16_t>(b * 3);
        band[4] = static_cast<std::uint16_t>(b);
    }
}

class OutputModules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The image and globals are process-wide and are reset before every test.
        gDeviceParamImage.Clear();
        ResetModelGlobals();
    }
};

template <class T>
class OutputChannel : public OutputModules
{
};

// Pairs a channel class with the module id of its channel 0 and the EQ page kind its filters
// report.
template <class T, int FirstModule, int Kind>
struct Out
{
    using Type = T;
    static constexpr int kFirstModule = FirstModule;
    static constexpr int kKind = Kind;
};
using OutputTypes = ::testing::Types<Out<CAudioMainOutData, 8, kEqMainOut>, Out<CAudioAroundData, 12, kEqAround>,
                                     Out<CAudioCenData, 16, kEqCen>, Out<CAudioSubData, 18, kEqSub>>;
TYPED_TEST_SUITE(OutputChannel, OutputTypes);

} // namespace

TYPED_TEST(OutputChannel, RecordPlaceBandsAndArchiveSize)
{
    using T = typename TypeParam::Type;
    EXPECT_TRUE(CAudioModuleData::IsValidLayout(T::kLayout));
    for (int c = 0; c < T::kChannels; ++c) {
        T ch(c);
        EXPECT_EQ(ch.GetModuleId(), TypeParam::kFirstModule + c);
        // Records are 71 words and back to back within a class.
        EXPECT_EQ(ch.GetRecordBase(), image::kFirstWord[TypeParam::kFirstModule] + 71 * c);
        EXPECT_EQ(ch.GetChannelIndex(), c);
        ASSERT_EQ(ch.GetFilterCount(), 12);
        EXPECT_EQ(ch.GetHighPassIndex(), 10);
        EXPECT_EQ(ch.GetLowPassIndex(), 11);
        EXPECT_EQ(ch.GetFilter(10), ch.GetHighPassFilter());
        EXPECT_EQ(ch.GetHighPassFilter()->GetFilterType(), kFilterHighPass);
        EXPECT_EQ(ch.GetLowPassFilter()->GetFilterType(), kFilterLowPass);
        EXPECT_EQ(ch.GetFilter(0)->GetPageId(), TypeParam::kKind);
        EXPECT_EQ(ch.GetFilter(0)->GetChannelIndex(), c);
        // 17 words at 2 bytes + 12 filters at 68 bytes = 850.
        EXPECT_EQ(ch.GetSerializedSize(), 17 * 2 + 12 * 68);
    }
}

TYPED_TEST(OutputChannel, EachSetterMirrorsItsWordAndRaisesOnlyItsFlag)
{
    using T = typename TypeParam::Type;
    // The last channel is used, so the written word is at the end of the class's records.
    T last(T::kChannels - 1);
    ExpectSettersMirrorOneWord(last, OutputParams<T>());
}

TYPED_TEST(OutputChannel, LoadAndStoreKeepTheRecord)
{
    using T = typename TypeParam::Type;
    // Channel 1 has a record on each side, so the neighbour checks after the store are meaningful.
    T ch(1);
    std::uint16_t* rec = &gDeviceParamImage.m_wRecords[ch.GetRecordBase()];
    // Own words 0 to 15, crossover from 16, bypass at 20 and ten bands from 21.
    FillRecord(rec, 16, 16, 21, 10);
    std::vector<std::uint16_t> expected(rec, rec + 71);
    expected[17] = 360;

    ch.SetAllDirty(false);
    // The load keeps this own flag but clears the band gain flag, so only Mute (11*7 + 1 = 78) is
    // sent.
    ch.SetMuteDirty(true);
    ch.GetFilter(4)->SetGainDirty(true);
    ch.LoadFromImage();
    EXPECT_EQ(ch.GetLimitRatio(), 15 * 7 + 1);
    EXPECT_EQ(ch.GetEqBypass(), 1);
    EXPECT_EQ(ch.GetHighPassFilter()->GetXoverType(), 8);
    EXPECT_EQ(ch.GetHighPassFilter()->GetXoverFreqIndex(), 360);
    EXPECT_EQ(ch.GetLowPassFilter()->GetXoverFreqIndex(), 300);
    EXPECT_EQ(ch.GetFilter(9)->GetSlopeIndex(), 9);
    EXPECT_EQ(Drain(ch), (std::vector<Sent>{{11, 11 * 7 + 1}})) << "own flags kept, band flags cleared";

    for (int w = 0; w < 71; ++w)
        rec[w] = 0xEEEE;
    ch.StoreToImage();
    EXPECT_EQ(std::vector<std::uint16_t>(rec, rec + 71), expected);
    EXPECT_EQ(rec[-1], 0) << "channel 0's record is untouched";
    EXPECT_EQ(rec[71], 0) << "the next record is untouched";

    ch.SetAllDirty(true);
    // 16 own + 4 crossover + bypass + 50 band words.
    EXPECT_EQ(Drain(ch).size(), 71u) << "every word of the record, once";
}

TYPED_TEST(OutputChannel, ModeFilePartRoundTrips)
{
    using T = typename TypeParam::Type;
    T a(0);
    const auto params = OutputParams<T>();
    for (const auto& p : params)
        (a.*p.set)(static_cast<std::int16_t>(-10 * p.word - 1));
    a.GetFilter(3)->SetGainIndex(33);
    a.GetLowPassFilter()->SetXoverType(6);

    CByteWriter out;
    a.Serialize(out);
    ASSERT_EQ(out.Size(), 850u);
    // Two bytes per slot, low byte first, so slot 15 is at byte 30 and the bypass, the 17th slot,
    // is at 32.
    EXPECT_EQ(out.Data()[30], static_cast<std::uint8_t>(-151 & 0xFF)) << "word 15 at offset 30";
    EXPECT_EQ(out.Data()[32], static_cast<std::uint8_t>(-201 & 0xFF)) << "EQ bypass at offset 32";

    T b(0);
    b.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;
    CByteReader in(out.Data().data(), out.Size());
    ASSERT_TRUE(b.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    for (const auto& p : params)
        EXPECT_EQ((b.*p.get)(), (a.*p.get)()) << p.word;
    EXPECT_EQ(b.GetFilter(3)->GetGainIndex(), 33);
    EXPECT_EQ(b.GetLowPassFilter()->GetXoverType(), 6);
    EXPECT_TRUE(Drain(b).empty()) << "a file read raises no flag";
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0) << "nor writes the image";
}

TEST_F(OutputModules, RoutesNumberMainAndSurroundBySceneAndSideCentreAndSubByScene)
{
    CAudioMainOutRoute main;
    CAudioAroundRoute around;
    CAudioCenRoute cen;
    CAudioSubRoute sub;
    EXPECT_EQ(main.GetChannelCount(), 4);
    EXPECT_EQ(cen.GetChannelCount(), 2);
    EXPECT_EQ(main.GetChannel(4), nullptr);
    EXPECT_EQ(sub.GetChannel(-1), nullptr);

    for (int scene = 0; scene < 2; ++scene) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(scene * 10 + side);
            // Channels 0 and 1 are side 0's two scenes, and 2 and 3 are side 1's.
            const int ch = scene + 2 * side;
            EXPECT_EQ(main.GetChannel(ch)->GetModuleId(), 8 + ch);
            EXPECT_EQ(around.GetChannel(ch)->GetModuleId(), 12 + ch);
            main.GetChannel(ch)->SetLimitRatio(static_cast<std::int16_t>(40 + ch));
            // Main out starts at image word 595, and the limiter ratio is word 15.
            EXPECT_EQ(gDeviceParamImage.m_wRecords[595 + 71 * ch + 15], 40 + ch);
        }
        EXPECT_EQ(cen.GetChannel(scene)->GetModuleId(), 16 + scene);
        EXPECT_EQ(sub.GetChannel(scene)->GetModuleId(), 18 + scene);
        EXPECT_EQ(cen.GetChannel(scene)->GetFilter(0)->GetChannelIndex(), scene);
    }
    // Channel 3: 595 + 3*71 + 15 = 823, value 40 + 3.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[823], 43) << "right Disco main, limiter ratio";

    sub.GetChannel(1)->SetMute(1);
    // Sub channel 1's mute: 1305 + 71 + 11.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1387], 1);
    cen.GetChannel(0)->SetEqBypass(1);
    // Centre channel 0 starts at 1163, with its bypass at word 20.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1183], 1);
    EXPECT_TRUE(cen.GetChannel(0)->IsEqBypassDirty());
    EXPECT_FALSE(cen.GetChannel(1)->IsEqBypassDirty());

    // The twelve output channels' share of a mode file.
    CByteWriter out;
    main.Serialize(out);
    around.Serialize(out);
    cen.Serialize(out);
    sub.Serialize(out);
    // Twelve channels (4 + 4 + 2 + 2) at 850 bytes each.
    EXPECT_EQ(out.Size(), 10200u);
}

namespace {
// Source channel with every own word, the bypass and a band set apart from
// the target's; the copy must neither write the image nor raise a flag.
template <class T>
void ExpectCopy(bool bCopiesBypass, bool bCopiesDelayMuteLimiter)
{
    // Source and target are different channels, hence different records.
    T src(0), dst(T::kChannels - 1);
    for (const auto& p : OutputParams<T>())
        (src.*p.set)(static_cast<std::int16_t>(p.word + 1));
    src.GetFilter(2)->SetGainIndex(140);
    src.GetHighPassFilter()->SetXoverFreqIndex(77);
    dst.SetAllDirty(false);
    const CDeviceParamImage before = gDeviceParamImage;

    dst.CopyFrom(&src);
    for (const auto& p : OutputParams<T>()) {
        // Words 0 to 9 always copy. The bypass (20) copies per bCopiesBypass, and words 10 to 15
        // per bCopiesDelayMuteLimiter.
        const bool copied = p.word <= 9 || (p.word == 20 ? bCopiesBypass : bCopiesDelayMuteLimiter);
        EXPECT_EQ((dst.*p.get)(), copied ? p.word + 1 : 0) << p.word;
    }
    // All twelve filters, crossover included, must match in gain and frequency.
    for (int b = 0; b < dst.GetFilterCount(); ++b) {
        EXPECT_EQ(dst.GetFilter(b)->GetGainIndex(), src.GetFilter(b)->GetGainIndex()) << b;
        EXPECT_EQ(dst.GetFilter(b)->GetFreqIndex(), src.GetFilter(b)->GetFreqIndex()) << b;
    }
    EXPECT_EQ(dst.GetHighPassFilter()->GetXoverFreqIndex(), 77);
    EXPECT_EQ(dst.GetFilter(2)->GetChannelIndex(), T::kChannels - 1) << "bands keep their own record";
    EXPECT_TRUE(Drain(dst).empty());
    EXPECT_EQ(std::memcmp(&before, &gDeviceParamImage, sizeof before), 0);
}
} // namespace

TEST_F(OutputModules, CopyFromTakesTheClassesWordsAndBandsWithoutImageOrFlags)
{
    // Main and surround: levels, polarities, bypass, bands; delay, mute and limiter stay per side.
    ExpectCopy<CAudioMainOutData>(true, false);
    ExpectCopy<CAudioAroundData>(true, false);
    // Centre and sub: words 0..15 and the bands, not the bypass.
    ExpectCopy<CAudioCenData>(false, true);
    ExpectCopy<CAudioSubData>(false, true);
}

// ---- record/score (module 20)

TEST_F(OutputModules, RecordScoreRecordAndSetters)
{
    // Module 20's single record starts at 1447.
    CAudioRecordScoreData rs;
    EXPECT_TRUE(CAudioModuleData::IsValidLayout(CAudioRecordScoreData::kLayout));
    EXPECT_EQ(rs.GetModuleId(), 20);
    EXPECT_EQ(rs.GetRecordBase(), 1447);
    EXPECT_EQ(rs.GetChannelIndex(), 0);
    // Three bands plus the crossover pair, which sits at filters 3 and 4.
    ASSERT_EQ(rs.GetFilterCount(), 5);
    EXPECT_EQ(rs.GetHighPassIndex(), 3);
    EXPECT_EQ(rs.GetLowPassIndex(), 4);
    EXPECT_EQ(rs.GetFilter(3)->GetFilterType(), kFilterHighPass);
    EXPECT_EQ(rs.GetFilter(0)->GetPageId(), kEqRecordScore);
    // 13 words * 2 + 5 filters * 68 = 26 + 340.
    EXPECT_EQ(rs.GetSerializedSize(), 366);

    using T = CAudioRecordScoreData;
    // Mutes take words 10 and 11 and the bypass word 16, after crossover words 12 to 15.
    ExpectSettersMirrorOneWord(rs, std::vector<Param<T>>{
        PARAM(T, MusicLevel, 0), PARAM(T, MusicPhase, 1), PARAM(T, MicLevel, 2), PARAM(T, MicPhase, 3),
        PARAM(T, EchoALevel, 4), PARAM(T, EchoAPhase, 5), PARAM(T, EchoBLevel, 6), PARAM(T, EchoBPhase, 7),
        PARAM(T, ReverbLevel, 8), PARAM(T, ReverbPhase, 9), PARAM(T, LeftMute, 10), PARAM(T, RightMute, 11),
        PARAM(T, EqBypass, 16)});
    // 1447 + 11, holding 300 + 11.
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1458], 311) << "right mute";
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1463], 316) << "EQ bypass";
}

TEST_F(OutputModules, RecordScoreLoadStoreAndModeFile)
{
    CAudioRecordScoreData rs;
    std::uint16_t* rec = &gDeviceParamImage.m_wRecords[1447];
    // 12 own words, crossover from 12, bypass at 16 and three bands from 17: 32 words.
    FillRecord(rec, 12, 12, 17, 3);
    std::vector<std::uint16_t> expected(rec, rec + 32);
    // Word 13 is the high-pass frequency, written as 400.
    expected[13] = 360;

    rs.LoadFromImage();
    EXPECT_EQ(rs.GetRightMute(), 11 * 7 + 1);
    EXPECT_EQ(rs.GetEqBypass(), 1);
    EXPECT_EQ(rs.GetHighPassFilter()->GetXoverType(), 8) << "word 12, image word 1459";
    // Band 2's Q is 3*2 = 6, at word 17 + 2*5 + 3.
    EXPECT_EQ(rs.GetFilter(2)->GetQIndex(), 6) << "word 30, image word 1477";

    for (int w = 0; w < 32; ++w)
        rec[w] = 0xEEEE;
    rs.StoreToImage();
    EXPECT_EQ(std::vector<std::uint16_t>(rec, rec + 32), expected);
    EXPECT_EQ(rec[32], 0) << "sound enhance's record is untouched";

    CByteWriter out;
    rs.Serialize(out);
    ASSERT_EQ(out.Size(), 366u);
    // Slot 11 is at byte 2*11 = 22. The bypass is slot 12, at byte 24.
    EXPECT_EQ(out.Data()[22], 11 * 7 + 1) << "right mute at offset 22";
    EXPECT_EQ(out.Data()[24], 1) << "EQ bypass at offset 24";

    // With the image cleared, the values can only come from the bytes.
    gDeviceParamImage.Clear();
    CAudioRecordScoreData read;
    read.SetAllDirty(false);
    CByteReader in(out.Data().data(), out.Size());
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetMicPhase(), 3 * 7 + 1);
    EXPECT_EQ(read.GetEqBypass(), 1);
    // Band 1 frequency is 30*1 + 5 = 35.
    EXPECT_EQ(read.GetFilter(1)->GetFreqIndex(), 35);
    EXPECT_EQ(read.GetHighPassFilter()->GetXoverFreqIndex(), 360);
    EXPECT_TRUE(Drain(read).empty());
}
