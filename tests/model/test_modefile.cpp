/*
 * Fills one model so every own word and band of every module object holds a distinct in-range
 * value, then writes it as a mode file (23 parts, 18568 bytes) and a hidden preset (3 parts, 1026
 * bytes) that the tests use as references. They check part offsets and byte order, reading back
 * into a fresh model, and that each broken or mismatched file is refused with the model's bytes,
 * the image and the own dirty flags unchanged. Others read out-of-table words and random image
 * contents through load, save and read, load from a zero image, round-trip the whole model through
 * the image, and spread the curve size to every EQ part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "model/audiodata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

// PC mode files (".q9dat") and hidden presets (".qvxdat"): the byte layout,
// the round trip of whatever the model can hold, and all-or-nothing reading
// of files from elsewhere.
namespace {
// Mode-file parts in file order, with their sizes.
const int kPartBytes[23] = {1188, 1188, 234, 1518, 1518, 632, 632, 626, 850, 850, 850, 850,
                            850,  850,  850, 850, 850,  850,  850, 850, 366, 444, 22};
// Module objects in file order (indexes of CAudioData::GetModuleObject).
const int kFileObjects[23] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25};
const int kHiddenObjects[3] = {22, 23, 24};

// The first slot whose layout entry sets m_bInArchive, or -1 if none does.
int FirstArchivedSlot(const CAudioModuleData& m)
{
    for (int s = 0; s < m.GetWordCount(); ++s)
        if (m.GetLayout().m_words[static_cast<std::size_t>(s)].m_bInArchive)
            return s;
    return -1;
}

// Distinct, in-range values in every own word and band of object n.
void Fill(CAudioModuleData& m, int n)
{
    for (int s = 0; s < m.GetWordCount(); ++s)
        m.SetWord(s, static_cast<std::int16_t>(((n + 1) << 8) | (0x10 + s)));
    for (int part = 0; part < m.GetEqPartCount(); ++part) {
        CModuleEq& eq = m.GetEqPart(part);
        for (int i = 0; i < eq.GetFilterCount(); ++i) {
            CFilter& f = *eq.GetFilter(i);
            // k differs per object, part and band; each index is reduced to its table (frequency 0
            // to 360, gain 0 to 180, Q 0 to 100, slope 0 to 28, types from 1).
            const int k = n * 31 + part * 7 + i;
            if (f.IsPEQ()) {
                f.SetType(static_cast<std::int16_t>(1 + k % 3));
                f.SetFreqIndex(static_cast<std::int16_t>(k * 5 % 361));
                f.SetGainIndex(static_cast<std::int16_t>(k % 181));
                f.SetQIndex(static_cast<std::int16_t>(k % 101));
                f.SetSlopeIndex(static_cast<std::int16_t>(k % 29));
                f.UpdateFreq();
                f.UpdateGain();
                f.UpdateQ();
            } else {
                f.SetXoverType(static_cast<std::int16_t>(1 + k % 12));
                f.SetXoverFreqIndex(static_cast<std::int16_t>(k * 11 % 361));
            }
        }
    }
}

// Own words (those a mode file carries, or all) and every band's indexes.
std::vector<int> Words(CAudioModuleData& m, bool bArchivedOnly = false)
{
    std::vector<int> v;
    for (int s = 0; s < m.GetWordCount(); ++s)
        if (!bArchivedOnly || m.GetLayout().m_words[static_cast<std::size_t>(s)].m_bInArchive)
            v.push_back(m.GetWord(s));
    for (int part = 0; part < m.GetEqPartCount(); ++part)
        for (int i = 0; i < m.GetEqPart(part).GetFilterCount(); ++i) {
            const CFilter& f = *m.GetEqPart(part).GetFilter(i);
            v.insert(v.end(), {f.GetType(), f.GetFreqIndex(), f.GetGainIndex(), f.GetQIndex(), f.GetSlopeIndex(),
                               f.GetXoverType(), f.GetXoverFreqIndex()});
        }
    return v;
}

std::vector<std::uint8_t> ModeBytes(CAudioData& d)
{
    CByteWriter w;
    d.Serialize(w);
    return w.Take();
}

std::vector<std::uint8_t> HiddenBytes(CAudioData& d)
{
    CByteWriter w;
    d.SerializeHidden(w);
    return w.Take();
}

// The dirty flag of each own word of every module object, in object and slot order.
std::vector<bool> OwnFlags(CAudioData& d)
{
    std::vector<bool> v;
    for (int i = 0; i < CAudioData::kModuleObjects; ++i)
        for (int s = 0; s < d.GetModuleObject(i).GetWordCount(); ++s)
            v.push_back(d.GetModuleObject(i).IsWordDirty(s));
    return v;
}

// Little-endian bytes written over a copy of a file.
struct Patch
{
    const char* what;
    std::size_t at;
    int bytes;
    std::uint64_t value;
};

// The file comes by value, so the fixture's bytes stay intact; value's low p.bytes bytes go in
// from p.at up.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> file, const Patch& p)
{
    for (int b = 0; b < p.bytes; ++b)
        file[p.at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(p.value >> (8 * b));
    return file;
}

// Every band's response and curve points are finite, and its label formats.
void ExpectFiniteCurves(CAudioData& d)
{
    for (int i = 0; i < CAudioData::kModuleObjects; ++i) {
        CAudioModuleData& m = d.GetModuleObject(i);
        for (int part = 0; part < m.GetEqPartCount(); ++part)
            for (int b = 0; b < m.GetEqPart(part).GetFilterCount(); ++b) {
                CFilter& f = *m.GetEqPart(part).GetFilter(b);
                for (int k = 0; k < kFreqCount; ++k)
                    ASSERT_TRUE(std::isfinite(f.GetResponse()[k])) << i << "/" << part << "/" << b;
                EXPECT_FALSE(f.FormatLabel().empty());
            }
    }
}

class ModeFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
        ResetSystemGlobals();
        m_src = std::make_unique<CAudioData>();
        for (int i = 0; i < CAudioData::kModuleObjects; ++i)
            Fill(m_src->GetModuleObject(i), i);
        // Both byte vectors come from m_src before any test changes the image or model.
        m_file = ModeBytes(*m_src);
        m_hidden = HiddenBytes(*m_src);
    }

    std::unique_ptr<CAudioData> m_src;
    std::vector<std::uint8_t> m_file;
    std::vector<std::uint8_t> m_hidden;
};
} // namespace

TEST_F(ModeFile, PartsLieAtTheirOffsetsLowByteFirst)
{
    ASSERT_EQ(m_file.size(), 18568u);
    ASSERT_EQ(m_hidden.size(), 1026u);
    // Byte 0: the low byte of music 0's first own word.
    EXPECT_EQ(m_file[0], 0x10);
    EXPECT_EQ(m_file[1], 0x01);
    // The last 22 bytes: the volume settings in word order, MIC volume first.
    for (int w = 0; w < 11; ++w) {
        EXPECT_EQ(m_file[18568 - 22 + 2 * w], 0x10 + w) << w;
        EXPECT_EQ(m_file[18568 - 22 + 2 * w + 1], 26) << w;
    }
    // Every part begins with its object's first archived word.
    std::size_t at = 0;
    // Walking the parts by kPartBytes checks both each part's first word at its offset and each
    // object's own size.
    for (int k = 0; k < 23; ++k) {
        CAudioModuleData& m = m_src->GetModuleObject(kFileObjects[k]);
        const int s = FirstArchivedSlot(m);
        EXPECT_EQ(m_file[at] | (m_file[at + 1] << 8), static_cast<std::uint16_t>(m.GetWord(s))) << "part " << k;
        EXPECT_EQ(m.GetSerializedSize(), kPartBytes[k]) << "part " << k;
        at += static_cast<std::size_t>(kPartBytes[k]);
    }
    // Hidden parts lie at 342 × k and begin with word 0.
    for (int k = 0; k < 3; ++k) {
        CAudioModuleData& m = m_src->GetModuleObject(kHiddenObjects[k]);
        EXPECT_EQ(m_hidden[342u * k] | (m_hidden[342u * k + 1] << 8), static_cast<std::uint16_t>(m.GetWord(0)));
    }
    // The first band record of music 0 follows its 16 words: a parametric band.
    EXPECT_EQ(m_file[32], 1);
}

TEST_F(ModeFile, ReadBackIntoAFreshModelGivesTheSameWordsAndBands)
{
    CAudioData fresh;
    // A dirty flag set before the read must survive it.
    fresh.GetMusicData(0)->SetKeyControlDirty(true);
    const CDeviceParamImage image = gDeviceParamImage;
    const std::vector<bool> flags = OwnFlags(fresh);

    CByteReader in(m_file.data(), m_file.size());
    ASSERT_TRUE(fresh.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    CByteReader hin(m_hidden.data(), m_hidden.size());
    ASSERT_TRUE(fresh.SerializeHidden(hin));

    // Only archived words are compared; the file carries nothing else.
    for (int k : kFileObjects)
        EXPECT_EQ(Words(fresh.GetModuleObject(k), true), Words(m_src->GetModuleObject(k), true)) << k;
    for (int k : kHiddenObjects)
        EXPECT_EQ(Words(fresh.GetModuleObject(k), true), Words(m_src->GetModuleObject(k), true)) << k;
    EXPECT_EQ(std::memcmp(&image, &gDeviceParamImage, sizeof image), 0) << "a file read writes no image word";
    EXPECT_EQ(OwnFlags(fresh), flags) << "nor an own flag";
    EXPECT_EQ(ModeBytes(fresh), m_file);
    EXPECT_EQ(HiddenBytes(fresh), m_hidden);
}

TEST_F(ModeFile, BrokenFilesAreRefusedAndTheModelStaysAsItWas)
{
    // Offsets inside the mode file.
    const std::size_t music0Band0 = 32;
    const std::size_t music0HighPass = 32 + 15 * 68;
    const std::size_t lastBand = 18568 - 22 - 68;   // sound enhance MIC treble
    const Patch faults[] = {
        {"parametric flag cleared", music0Band0, 4, 0},
        {"parametric flag 2", lastBand, 4, 2},
        {"parametric band at the high-pass place", music0HighPass, 4, 1},
        {"low-pass type at the high-pass place", music0HighPass + 4, 2, 5},
        {"peaking type at the low-pass place", music0HighPass + 68 + 4, 2, 1},
        {"frequency NaN", lastBand + 14, 8, 0x7FF8000000000000ull},
        {"Q zero", music0Band0 + 22, 8, 0},
        {"Q negative", lastBand + 22, 8, 0xBFF0000000000000ull},
        {"gain infinite", music0Band0 + 30, 8, 0x7FF0000000000000ull},
        {"crossover frequency infinite", music0HighPass + 52, 8, 0xFFF0000000000000ull},
    };

    CAudioData live;
    // A MIC input level of 42 makes live differ from a fresh model, so any partial read would
    // change its bytes.
    live.GetMICData(1)->SetInputLevel(42);
    const std::vector<std::uint8_t> before = ModeBytes(live);
    const std::vector<std::uint8_t> hiddenBefore = HiddenBytes(live);
    const CDeviceParamImage image = gDeviceParamImage;
    const std::vector<bool> flags = OwnFlags(live);

    // Each read must return false and leave both archives, the image and the flags as captured
    // above.
    auto check = [&](const std::vector<std::uint8_t>& file, bool hidden, const char* what) {
        SCOPED_TRACE(what);
        CByteReader in(file.data(), file.size());
        EXPECT_FALSE(hidden ? live.SerializeHidden(in) : live.Serialize(in));
        EXPECT_EQ(ModeBytes(live), before);
        EXPECT_EQ(HiddenBytes(live), hiddenBefore);
        EXPECT_EQ(std::memcmp(&image, &gDeviceParamImage, sizeof image), 0);
        EXPECT_EQ(OwnFlags(live), flags);
    };
    for (const Patch& f : faults)
        check(Patched(m_file, f), false, f.what);
    // One byte short, half, one byte over and the other file kind are all refused.
    check({}, false, "empty");
    check(std::vector<std::uint8_t>(m_file.begin(), m_file.end() - 1), false, "one byte short");
    check(std::vector<std::uint8_t>(m_file.begin(), m_file.begin() + 9000), false, "half a file");
    std::vector<std::uint8_t> longer = m_file;
    longer.push_back(0);
    check(longer, false, "one byte over");
    check(m_hidden, false, "a hidden preset as a mode file");
    check(m_file, true, "a mode file as a hidden preset");
    check(std::vector<std::uint8_t>(m_hidden.begin(), m_hidden.end() - 2), true, "short preset");
    // Hidden MIC 1, last band: a crossover record where a parametric one belongs.
    check(Patched(m_hidden, {"", 684 + 2 + 4 * 68, 4, 0}), true, "preset band of the wrong kind");
}

TEST_F(ModeFile, WordsOutsideTheTablesAreTakenAsTheyCome)
{
    // What a unit may send and the model keeps: each such file reads back
    // as it is, and the curves stay finite.
    const std::size_t music0Band0 = 32;
    const std::size_t music0HighPass = 32 + 15 * 68;
    const std::size_t lastBand = 18568 - 22 - 68;
    const Patch words[] = {
        {"band type 7", music0Band0 + 4, 2, 7},
        {"band type 4 at a parametric place", lastBand + 4, 2, 4},
        {"frequency 361", lastBand + 6, 2, 361},
        {"gain 200", music0Band0 + 8, 2, 200},
        {"Q index 150", music0Band0 + 10, 2, 150},
        {"negative Q index", lastBand + 10, 2, 0xFFFF},
        {"slope 40", music0Band0 + 12, 2, 40},
        {"crossover type 13", music0HighPass + 42, 2, 13},
        {"crossover frequency 361", music0HighPass + 44, 2, 361},
        {"crossover order code 40", music0HighPass + 48, 2, 40},
    };
    for (const Patch& w : words) {
        SCOPED_TRACE(w.what);
        const std::vector<std::uint8_t> file = Patched(m_file, w);
        CAudioData pc;
        // With a real plot size set, reading computes curves that ExpectFiniteCurves can check.
        pc.SetCurveRect(CRect{35, 10, 960, 257});
        CByteReader in(file.data(), file.size());
        ASSERT_TRUE(pc.Serialize(in));
        // Byte equality shows each out-of-table word survives the read and the next save.
        EXPECT_EQ(ModeBytes(pc), file);
        ExpectFiniteCurves(pc);
    }
}

TEST(ModeFileRoundTrip, WhateverAFullReadDeliversSavesAndReadsBackByteForByte)
{
    // Random record words as the unit's replies fill the image, half of them
    // small (near the tables' ends) and half any 16-bit value.
    std::mt19937 rng(16);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        gDeviceParamImage.Clear();
        ResetModelGlobals();
        for (std::uint16_t& w : gDeviceParamImage.m_wRecords)
            w = static_cast<std::uint16_t>(rng() % 2 ? rng() : rng() % 400);
        CAudioData unit;
        // The unit's model loads from the image, and its file and preset are then read into pc and
        // saved again.
        unit.LoadFromImage();
        const std::vector<std::uint8_t> file = ModeBytes(unit);
        const std::vector<std::uint8_t> preset = HiddenBytes(unit);

        CAudioData pc;
        pc.SetCurveRect(CRect{35, 10, 960, 257});
        CByteReader in(file.data(), file.size());
        ASSERT_TRUE(pc.Serialize(in));
        CByteReader hin(preset.data(), preset.size());
        ASSERT_TRUE(pc.SerializeHidden(hin));
        EXPECT_EQ(ModeBytes(pc), file);
        EXPECT_EQ(HiddenBytes(pc), preset);
        ExpectFiniteCurves(pc);
    }
}

TEST_F(ModeFile, LoadFromAnAllZeroImageZeroesWhatTheObjectsLoad)
{
    m_src->m_dataSystem.SetCurMode(5);
    m_src->m_dataSystem.SetLRLink(1);
    m_src->m_dataSystem.SetPanelLock(1);
    m_src->m_dataSystem.SetHideSaveMode(2);
    // Non-zero system settings and gCurMode make the load's zeroing visible.
    gCurMode = 5;
    const std::vector<int> music1Words = [&] {
        std::vector<int> v;
        CAudioMusicData& m = *m_src->GetMusicData(1);
        for (int s = 0; s < m.GetWordCount(); ++s)
            v.push_back(m.GetWord(s));
        return v;
    }();

    gDeviceParamImage.Clear();
    m_src->LoadFromImage();

    for (int i = 0; i < CAudioData::kModuleObjects; ++i) {
        CAudioModuleData& m = m_src->GetModuleObject(i);
        SCOPED_TRACE(i);
        for (int s = 0; s < m.GetWordCount(); ++s) {
            if (i == 1) {
                EXPECT_EQ(m.GetWord(s), music1Words[static_cast<std::size_t>(s)]) << "music 1 loads its bands only";
            } else if (m.GetImageWord(s) >= 0) {
                EXPECT_EQ(m.GetWord(s), 0) << s;
            }
        }
        for (int part = 0; part < m.GetEqPartCount(); ++part)
            for (int b = 0; b < m.GetEqPart(part).GetFilterCount(); ++b) {
                const CFilter& f = *m.GetEqPart(part).GetFilter(b);
                if (f.IsPEQ())
                    EXPECT_EQ(std::vector<int>({f.GetType(), f.GetFreqIndex(), f.GetGainIndex(), f.GetQIndex(),
                                                f.GetSlopeIndex()}),
                              std::vector<int>(5, 0)) << b;
                else
                    EXPECT_EQ(std::vector<int>({f.GetXoverType(), f.GetXoverFreqIndex()}), std::vector<int>(2, 0)) << b;
            }
    }
    const CAudioSystemData& s = m_src->m_dataSystem;
    EXPECT_EQ(std::vector<int>({s.GetCurMode(), s.GetSaveMode(), s.GetLRLink(), s.GetPanelLock(), s.GetHideCurMode(),
                                s.GetHideSaveMode()}),
              std::vector<int>(6, 0));
    EXPECT_EQ(gCurMode, 0);
}

TEST_F(ModeFile, StoreAndLoadOfTheWholeModelKeepEveryWord)
{
    // Both music channels keep one crossover on the unit: make them equal,
    // as the Music page does, then the whole model survives a round trip.
    m_src->GetMusicData(1)->CopyFrom(m_src->GetMusicData(0));
    std::vector<std::vector<int>> before;
    for (int i = 0; i < CAudioData::kModuleObjects; ++i)
        before.push_back(Words(m_src->GetModuleObject(i)));

    gDeviceParamImage.Clear();
    m_src->StoreToImage();
    const CDeviceParamImage stored = gDeviceParamImage;
    CAudioData other;
    gDeviceParamImage = stored;
    other.LoadFromImage();
    for (int i = 0; i < CAudioData::kModuleObjects; ++i) {
        const std::vector<int> got = Words(other.GetModuleObject(i));
        const std::vector<int>& want = before[static_cast<std::size_t>(i)];
        if (i == 1) {   // music 1's own words stay on the PC; its bands travel
            // SlotCount own words lead Words' output, so skipping them leaves only the bands.
            const auto own = static_cast<std::ptrdiff_t>(CAudioMusicData::SlotCount);
            EXPECT_EQ(std::vector<int>(got.begin() + own, got.end()), std::vector<int>(want.begin() + own, want.end()));
        } else if (i != 21) {   // sound enhance stores the installer's limits, not its members
            EXPECT_EQ(got, want) << i;
        }
    }
}

TEST_F(ModeFile, CurveSizeReachesEveryCurveAndTinyPlotsAreIgnored)
{
    CAudioData& d = *m_src;
    d.SetCurveRect(CRect{0, 0, 900, 300});
    // A 2-pixel width and a 0 height are both ignored, leaving the model and every EQ part at 900
    // × 300.
    for (const CRect& tiny : {CRect{0, 0, 2, 300}, CRect{0, 0, 900, 0}}) {
        d.SetCurveRect(tiny);
        EXPECT_EQ(d.GetCurveWidth(), 900);
        EXPECT_EQ(d.GetCurveHeight(), 300);
        for (int i = 0; i < CAudioData::kModuleObjects; ++i) {
            const CAudioModuleData& m = d.GetModuleObject(i);
            for (int part = 0; part < m.GetEqPartCount(); ++part) {
                EXPECT_EQ(m.GetEqPart(part).GetCurveWidth(), 900) << i << "/" << part;
                EXPECT_EQ(m.GetEqPart(part).GetCurveHeight(), 300) << i << "/" << part;
            }
        }
    }
}
