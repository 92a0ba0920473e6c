/*
 * Exercises CFilter, a single EQ or crossover band, through every path it offers. Setters write
 * their value into the shared gDeviceParamImage and set dirty flags. Serialize reads and writes a
 * 68-byte little-endian record. The band computes a 361-point dB response, plus curve points, a
 * handle and a label on a plot, and drags move it by mouse position. The fixture clears the image
 * and calls ResetModelGlobals before each test, and calls ResetModelGlobals again afterwards.
 * Response tests are checked against an independent analog-prototype reference defined further
 * down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

namespace {

// Base fixture. Its helpers place a band in the image and count how many words a setter left
// behind.
class FilterTest : public ::testing::Test
{
protected:
    // The image is cleared first, so every word a test later finds non-zero was written by the
    // code under test.
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
    }
    void TearDown() override { ResetModelGlobals(); }

    // Kind, channel and band together choose which module and word each setter targets. A band
    // that has not been placed writes to the same words as kind 0, channel 0, band 0.
    static void Place(CFilter& f, int kind, int channel, int band)
    {
        f.SetPageId(kind);
        f.SetChannelIndex(channel);
        f.SetBandIndex(band);
    }
    // Counts the non-zero words in the whole image. Setters are always given non-zero values, so
    // after a clear this count equals the number of words written.
    static int NonZeroWords()
    {
        int n = 0;
        for (auto w : gDeviceParamImage.m_wRecords)
            n += w != 0;
        return n;
    }
};

// ---------------------------------------------------------------- parameters

TEST_F(FilterTest, NewBandDefaults)
{
    // A new band is parametric with gain index 120, which is 0 dB, so it starts bypassed. Its
    // doubles (19.7 Hz, Q 2.05) are stored values and need not match the indexes until an Update
    // call.
    CFilter f;
    EXPECT_EQ(f.GetType(), 1);
    EXPECT_EQ(f.GetGainIndex(), 120);
    EXPECT_EQ(f.GetQIndex(), 16);
    EXPECT_EQ(f.GetSlopeIndex(), 0);
    EXPECT_EQ(f.GetFreqIndex(), 0);
    EXPECT_TRUE(f.IsPEQ());
    EXPECT_TRUE(f.IsBypassed());
    EXPECT_EQ(f.GetFreq(), 19.7);
    EXPECT_EQ(f.GetQ(), 2.05);
    EXPECT_EQ(f.GetXoverFreq(), 19.7);
    EXPECT_FALSE(f.IsAnyDirty());
    EXPECT_EQ(f.GetLabel(), "");
}

// Each case maps kind, channel, band and setter to the one image word it must write. For kind 0
// the rows follow word = 10 + 5 × band + setter: band 14 slope gives 10 + 70 + 4 = 84, module 1
// for the right channel. Dynamic EQ uses ten words per band, so band 2 freq gives 2 + 20 + 1 = 23.
TEST_F(FilterTest, SettersWriteTheirImageWord)
{
    struct Case {
        int kind, channel, band;
        int setter;   // 0 type, 1 freq, 2 gain, 3 Q, 4 slope
        std::int16_t value;
        int module, word;
    };
    const Case cases[] = {
        {5, 3, 2, 2, 150, 11, 33},    // main output channel 3, band 2 gain
        {15, 0, 1, 2, 90, 21, 23},    // sound-enhance mic EQ band 1 gain
        {1, 0, 2, 1, 77, 2, 23},      // dynamic EQ: ten words per band
        {0, 1, 14, 4, 9, 1, 84},      // music right, last band slope
        {2, 1, 19, 0, 2, 4, 110},     // MIC 2 last band type
        {3, 1, 0, 3, 30, 6, 17},      // echo B band 0 Q
        {4, 1, 6, 1, 200, 7, 42},     // reverb: channel plays no part
        {9, 0, 2, 2, 100, 20, 29},    // record/score
        {12, 0, 4, 1, 300, 22, 22},   // hidden music
        {13, 1, 0, 1, 5, 24, 2},      // hidden MIC B
        {14, 0, 0, 2, 130, 21, 3},    // sound-enhance music EQ
    };
    // The image is cleared per case so that NonZeroWords() == 1 proves the setter wrote exactly
    // its own word and nothing beside it.
    for (const auto& c : cases) {
        gDeviceParamImage.Clear();
        CFilter f;
        Place(f, c.kind, c.channel, c.band);
        switch (c.setter) {
        case 0: EXPECT_TRUE(f.SetType(c.value)); EXPECT_TRUE(f.IsTypeDirty()); break;
        case 1: f.SetFreqIndex(c.value); EXPECT_TRUE(f.IsFreqDirty()); break;
        case 2: f.SetGainIndex(c.value); EXPECT_TRUE(f.IsGainDirty()); break;
        case 3: f.SetQIndex(c.value); EXPECT_TRUE(f.IsQDirty()); break;
        case 4: f.SetSlopeIndex(c.value); EXPECT_TRUE(f.IsSlopeDirty()); break;
        }
        EXPECT_EQ(gDeviceParamImage.GetWord(c.module, c.word), static_cast<std::uint16_t>(c.value))
            << "kind " << c.kind << " band " << c.band;
        EXPECT_EQ(NonZeroWords(), 1) << "kind " << c.kind;
    }
}

// Sound-enhance kinds also copy a gain index into the kSeCurrentGain column of
// gSoundEnhanceBandTable. Kind 15 band 1 lands in row 4 and kind 14 band 2 in row 2.
TEST_F(FilterTest, SoundEnhanceGainKeepsCurrentColumn)
{
    CFilter f;
    Place(f, 15, 0, 1);
    f.SetGainIndex(90);
    EXPECT_EQ(gSoundEnhanceBandTable[4][kSeCurrentGain], 90);
    CFilter g;
    Place(g, 14, 0, 2);
    g.SetGainIndex(133);
    EXPECT_EQ(gSoundEnhanceBandTable[2][kSeCurrentGain], 133);
    // A main-output band with the unique value 111 must leave every row's current-gain column
    // untouched.
    CFilter other;
    Place(other, 5, 0, 1);
    other.SetGainIndex(111);
    for (auto& row : gSoundEnhanceBandTable)
        EXPECT_NE(row[kSeCurrentGain], 111);
}

// Channels, bands or kinds outside a kind's records still update the index and dirty flag, but no
// image word is written.
TEST_F(FilterTest, WordsOutsideTheKindsRecordsAreNotWritten)
{
    const struct { int kind, channel, band; } cases[] = {
        {0, 2, 0},     // music has two channels only
        {0, 0, 15},    // band 15 is the high-pass side, not a parametric band
        {5, -1, 0},
        {10, 0, 0},    // no such kind
        {1, 0, 3},
    };
    for (const auto& c : cases) {
        CFilter f;
        Place(f, c.kind, c.channel, c.band);
        f.SetFreqIndex(100);
        f.SetGainIndex(150);
        EXPECT_TRUE(f.IsFreqDirty());
        EXPECT_EQ(f.GetFreqIndex(), 100);
    }
    EXPECT_EQ(NonZeroWords(), 0);
}

// Frequency and gain stay unmarked only when all four conditions hold: gCurEqPage is 2, gMicLink
// is 1, the kind is 2 and the channel is 1. Each row turns one of them off and expects the flags
// set. The words are written in every case.
TEST_F(FilterTest, MicLinkLeavesMic2FrequencyAndGainUnmarked)
{
    // Bands of kind 2 (MIC) land in records 3 + channel; the other channel-1
    // bands (music right, Echo B) are never left unmarked.
    const struct { int page, link, kind, channel; bool marked; } cases[] = {
        {2, 1, 2, 1, false}, {2, 0, 2, 1, true}, {2, 1, 2, 0, true}, {0, 1, 2, 1, true},
        {2, 1, 0, 1, true},  {2, 1, 3, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " link " << c.link << " kind " << c.kind
                                        << " channel " << c.channel);
        // The globals are set before the setters run, because the marking rule reads them at the
        // time of each set.
        gCurEqPage = c.page;
        gMicLink = c.link;
        gDeviceParamImage.Clear();
        CFilter f;
        Place(f, c.kind, c.channel, 0);
        f.SetFreqIndex(55);
        f.SetGainIndex(140);
        f.SetQIndex(20);
        EXPECT_EQ(f.IsFreqDirty(), c.marked);
        EXPECT_EQ(f.IsGainDirty(), c.marked);
        EXPECT_TRUE(f.IsQDirty());   // the rule covers frequency and gain only
        if (c.kind == 2) {
            EXPECT_EQ(gDeviceParamImage.GetWord(3 + c.channel, 16), 55);
            EXPECT_EQ(gDeviceParamImage.GetWord(3 + c.channel, 17), 140);
        }
    }
}

// SetType refuses 7 and -1 without changing the type, the flag or the image. Type 0 sets bypass
// and type 3 clears it, writing word 21 of module 8 (kind 5, channel 0, band 0).
TEST_F(FilterTest, TypeSetterRefusesUnknownTypes)
{
    CFilter f;
    Place(f, 5, 0, 0);
    EXPECT_FALSE(f.SetType(7));
    EXPECT_FALSE(f.SetType(-1));
    EXPECT_EQ(f.GetType(), 1);
    EXPECT_FALSE(f.IsTypeDirty());
    EXPECT_EQ(NonZeroWords(), 0);

    EXPECT_TRUE(f.SetType(0));
    EXPECT_TRUE(f.IsBypassed());
    EXPECT_TRUE(f.SetType(3));
    EXPECT_FALSE(f.IsBypassed());
    EXPECT_EQ(gDeviceParamImage.GetWord(8, 21), 3);
}

// A crossover type sets both an order code and a family. For example, type 8 gives order 7 and
// family 2, and its word is module 3 word 11 for kind 2 band 21. Type 0 bypasses but keeps the
// last order.
TEST_F(FilterTest, CrossoverTypeDerivesOrderAndFamily)
{
    CFilter lp;
    Place(lp, 2, 0, 21);
    lp.InitType(kFilterLowPass);
    lp.SetIsPEQ(false);
    EXPECT_TRUE(lp.SetXoverType(8));
    EXPECT_EQ(gDeviceParamImage.GetWord(3, 11), 8);
    EXPECT_EQ(lp.GetXoverOrder(), 7);
    EXPECT_EQ(lp.GetXoverFamily(), 2);
    EXPECT_FALSE(lp.IsBypassed());
    EXPECT_TRUE(lp.IsXoverTypeDirty());
    EXPECT_TRUE(lp.SetXoverType(0));
    EXPECT_TRUE(lp.IsBypassed());
    EXPECT_EQ(lp.GetXoverOrder(), 7);

    // The dirty flag is cleared first so the refused type 13 can be seen not to re-mark it or
    // touch the word.
    lp.SetXoverTypeDirty(false);
    EXPECT_FALSE(lp.SetXoverType(13));
    EXPECT_EQ(lp.GetXoverType(), 0);
    EXPECT_FALSE(lp.IsXoverTypeDirty());
    EXPECT_EQ(gDeviceParamImage.GetWord(3, 11), 0);

    // Full mapping for the accepted types 1 to 12. Order codes skip 9 and 10 (type 10 gives 11).
    const struct { int type, order, family; } table[] = {
        {1, 0, 0}, {2, 1, 1}, {3, 2, 1}, {4, 3, 2}, {5, 4, 1}, {6, 5, 2},
        {7, 6, 1}, {8, 7, 2}, {9, 8, 0}, {10, 11, 1}, {11, 12, 2}, {12, 13, 0},
    };
    for (const auto& t : table) {
        ASSERT_TRUE(lp.SetXoverType(static_cast<std::int16_t>(t.type)));
        EXPECT_EQ(lp.GetXoverOrder(), t.order) << t.type;
        EXPECT_EQ(lp.GetXoverFamily(), t.family) << t.type;
    }

    // The high-pass side of kind 5 channel 1 keeps its crossover frequency in module 9 word 17.
    CFilter hp;
    Place(hp, 5, 1, 10);
    hp.InitType(kFilterHighPass);
    hp.SetXoverFreqIndex(144);
    EXPECT_EQ(gDeviceParamImage.GetWord(9, 17), 144);
    CFilter dyn;
    Place(dyn, 1, 0, 3);
    dyn.InitType(kFilterHighPass);
    gDeviceParamImage.Clear();
    dyn.SetXoverFreqIndex(50);   // dynamic EQ has no crossover words
    EXPECT_TRUE(dyn.IsXoverFreqDirty());
    EXPECT_EQ(NonZeroWords(), 0);
}

// Gain moves 0.2 dB per index around 120, so 150 gives (150 − 120) × 0.2 = 6 dB, and 120 gives 0
// dB and bypass. Slope index 28 yields a Q equal to the float 2.0f.
TEST_F(FilterTest, UpdateGainFollowsIndexAndBypass)
{
    CFilter f;
    Place(f, 0, 0, 3);
    f.SetGainIndex(150);
    f.UpdateGain();
    EXPECT_NEAR(f.GetGain(), 6.0, 1e-12);
    EXPECT_FALSE(f.IsBypassed());
    f.SetGainIndex(120);
    f.UpdateGain();
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_TRUE(f.IsBypassed());
    f.SetSlopeIndex(28);
    f.UpdateSlope();
    EXPECT_EQ(f.GetQ(), static_cast<double>(2.0f));
    // Q index 200 is beyond the table. UpdateQ clamps the lookup, giving the top Q of 128.
    f.SetQIndex(200);   // out of range from outside: the lookup is clamped
    f.UpdateQ();
    EXPECT_EQ(f.GetQ(), 128.0);
}

// CopyFrom takes parameters and the computed response but writes no image word, sets no dirty flag
// and keeps the target's own placement.
TEST_F(FilterTest, CopyFromTouchesNeitherImageNorFlags)
{
    CFilter a;
    Place(a, 5, 0, 2);
    a.SetType(2);
    a.SetFreqIndex(150);
    a.SetGainIndex(160);
    a.SetSlopeIndex(10);
    a.UpdateGain();
    a.UpdateSlope();
    gDeviceParamImage.Clear();
    CFilter b;
    Place(b, 5, 2, 2);
    // b gets a plot before the copy, so the element-by-element comparison covers the copied
    // response even with a curve rect present.
    ASSERT_TRUE(b.SetCurveRect({0, 0, 900, 360}));
    b.CopyFrom(a);
    EXPECT_EQ(NonZeroWords(), 0);
    EXPECT_FALSE(b.IsAnyDirty());
    EXPECT_EQ(b.GetType(), 2);
    EXPECT_EQ(b.GetFreqIndex(), 150);
    EXPECT_EQ(b.GetChannelIndex(), 2);   // identity stays
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(b.GetResponse()[i], a.GetResponse()[i]);
}

// ---------------------------------------------------------------- record

TEST_F(FilterTest, RecordIs68LittleEndianBytes)
{
    // Builds a high-pass side with crossover type 8 and frequency word 0x0102 to check the byte
    // layout. Serializing to a writer also clears every dirty flag.
    CFilter f;
    Place(f, 5, 0, 10);
    f.InitType(kFilterHighPass);
    f.SetIsPEQ(false);
    f.SetXoverType(8);
    f.SetXoverFreqIndex(0x0102);
    f.SetXoverFreqValue(144);
    CByteWriter w;
    f.Serialize(w);
    ASSERT_EQ(w.Size(), 68u);
    EXPECT_FALSE(f.IsAnyDirty());

    const auto& d = w.Data();
    // Decoders read little-endian fields from the byte vector. i16 reinterprets the 16-bit result
    // so negative words come back signed.
    auto i16 = [&](int off) { return static_cast<std::int16_t>(d[off] | (d[off + 1] << 8)); };
    auto i32 = [&](int off) {
        return static_cast<std::int32_t>(d[off] | (d[off + 1] << 8) | (d[off + 2] << 16) | (d[off + 3] << 24));
    };
    // Assembles the eight bytes from the highest address down, so byte 0 ends up least
    // significant, then reinterprets the bits as a double.
    auto f64 = [&](int off) {
        std::uint64_t bits = 0;
        for (int k = 7; k >= 0; --k)
            bits = (bits << 8) | d[off + k];
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    };
    // Offsets: 0 PEQ flag, 4–12 five int16 indexes, 14/22/30 freq/Q/gain doubles, 38 int32, 42–50
    // crossover words, 52 crossover frequency double, 60/62 int16, 64 bypass int32. In total 4 +
    // 10 + 24 + 4 + 10 + 8 + 4 + 4 = 68.
    EXPECT_EQ(i32(0), 0);        // not a parametric band
    EXPECT_EQ(i16(4), 4);        // type
    EXPECT_EQ(i16(6), 0);
    EXPECT_EQ(i16(8), 120);
    EXPECT_EQ(i16(10), 16);
    EXPECT_EQ(i16(12), 0);
    EXPECT_EQ(f64(14), 19.7);
    EXPECT_EQ(f64(22), 2.05);
    EXPECT_EQ(f64(30), 0.0);
    EXPECT_EQ(i32(38), 0);       // reserved
    EXPECT_EQ(i16(42), 8);
    EXPECT_EQ(d[44], 0x02);      // low byte first
    EXPECT_EQ(d[45], 0x01);
    EXPECT_EQ(i16(46), 2);       // family
    EXPECT_EQ(i16(48), 7);       // order code
    EXPECT_EQ(i16(50), 0);
    // SetXoverFreqValue(144) stores the table value 315 Hz as a float widened to double, not the
    // raw index.
    EXPECT_EQ(f64(52), static_cast<double>(315.0f));
    EXPECT_EQ(i16(60), 0);
    EXPECT_EQ(i16(62), 0);
    EXPECT_EQ(i32(64), 0);       // not bypassed
}

// Reading keeps each field exactly as stored. Freq index 204 is 1000 Hz while the double says
// 777.5, and the reserved 0x11223344 and the −7 word survive. Writing back therefore reproduces
// the source bytes.
TEST_F(FilterTest, RecordRoundTripKeepsStoredValuesExactly)
{
    // A record whose doubles disagree with its indexes is kept as stored.
    CByteWriter src;
    src.WriteInt32(1);
    src.WriteInt16(1);
    src.WriteInt16(204);
    src.WriteInt16(150);
    src.WriteInt16(20);
    src.WriteInt16(3);
    src.WriteDouble(777.5);
    src.WriteDouble(1.26);
    src.WriteDouble(6.0);
    src.WriteInt32(0x11223344);
    src.WriteInt16(3);
    src.WriteInt16(50);
    src.WriteInt16(1);
    src.WriteInt16(2);
    src.WriteInt16(-7);
    src.WriteDouble(123.25);
    src.WriteInt16(5);
    src.WriteInt16(6);
    src.WriteInt32(0);
    ASSERT_EQ(src.Size(), 68u);

    CFilter f;
    Place(f, 0, 0, 4);
    // Gain index 10 is written to the image before the read, to show that Serialize from a reader
    // leaves word (0, 32) as it was.
    f.SetGainIndex(10);
    CByteReader r(src.Data().data(), src.Size());
    ASSERT_TRUE(f.Serialize(r));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(f.IsAnyDirty());
    EXPECT_EQ(f.GetFreq(), 777.5);
    EXPECT_EQ(f.GetXoverFreq(), 123.25);
    EXPECT_EQ(f.GetGainIndex(), 150);
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 32), 10);   // reading leaves the image alone

    CByteWriter out;
    f.Serialize(out);
    EXPECT_EQ(out.Data(), src.Data());
}

// A reader holding one byte less than a record makes Serialize fail with no field changed,
// including the pending gain dirty flag.
TEST_F(FilterTest, ShortRecordLeavesBandUnchanged)
{
    CFilter f;
    Place(f, 0, 0, 0);
    f.SetGainIndex(150);
    CByteWriter w;
    CFilter other;
    other.SetFreqIndex(99);
    other.Serialize(w);
    CByteReader r(w.Data().data(), 67);
    EXPECT_FALSE(f.Serialize(r));
    EXPECT_EQ(f.GetGainIndex(), 150);
    EXPECT_EQ(f.GetFreqIndex(), 0);
    EXPECT_TRUE(f.IsGainDirty());
}

// Malformed records with NaN, infinities, ±1e308 and indexes far outside their tables must still
// give a finite response at all 361 points. The label, drag and update calls afterwards are run on
// the same band.
TEST_F(FilterTest, HostileRecordsNeverBreakTheCurve)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct { std::int32_t peq; std::int16_t type, freq, gain, q, slope; double dFreq, dQ, dGain;
                   std::int16_t xtype, xfreq, xorder; std::int32_t bypass; } cases[] = {
        {1, 1, -1, 32767, 500, -4, nan, 0.0, inf, 0, 0, 0, 0},
        {1, 2, 1000, -32768, 0, 99, -inf, nan, nan, 0, 0, 0, 0},
        {0, 4, 0, 0, 0, 0, 0, 0, 0, 12, -1, 99, 0},
        {0, 5, 0, 0, 0, 0, 0, 0, 0, 3, 500, -3, 0},
        {1, 3, 10, 180, 10, 0, 1e308, -1e308, 1e308, 0, 0, 0, 1},
        {1, 9, 10, 180, 10, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CByteWriter w;
        w.WriteInt32(c.peq);
        w.WriteInt16(c.type);
        w.WriteInt16(c.freq);
        w.WriteInt16(c.gain);
        w.WriteInt16(c.q);
        w.WriteInt16(c.slope);
        w.WriteDouble(c.dFreq);
        w.WriteDouble(c.dQ);
        w.WriteDouble(c.dGain);
        w.WriteInt32(0);
        w.WriteInt16(c.xtype);
        w.WriteInt16(c.xfreq);
        w.WriteInt16(0);
        w.WriteInt16(c.xorder);
        w.WriteInt16(0);
        // The frequency double is reused as the crossover frequency double, so the non-finite
        // values reach both fields.
        w.WriteDouble(c.dFreq);
        w.WriteInt16(0);
        w.WriteInt16(0);
        w.WriteInt32(c.bypass);
        CFilter f;
        // Band 15 is the high-pass side slot of kind 0, so crossover words in the record are used
        // as well.
        Place(f, 0, 0, 15);
        f.SetCurveRect({0, 0, 900, 360});
        CByteReader r(w.Data().data(), w.Size());
        ASSERT_TRUE(f.Serialize(r));
        for (int i = 0; i < 361; ++i)
            ASSERT_TRUE(std::isfinite(f.GetResponse()[i])) << "type " << c.type << " point " << i;
        f.FormatLabel();
        f.BeginDrag({400, 100});
        f.DragBand({300, 50});
        f.DragXover({300, 50});
        f.UpdateFreq();
        f.UpdateSlope();
    }
}

// ---------------------------------------------------------------- response

// Independent reference: each section as its analog prototype, evaluated on
// the warped frequency axis of the bilinear transform, s = j tan(w/2)/tan(w0/2).
struct Section
{
    // Analog prototypes: second-order low/high pass, peaking, low and high shelf, and first-order
    // low/high pass.
    enum Kind { Lp2, Hp2, Peak, LowShelf, HighShelf, Lp1, Hp1 } kind;
    double f0, q, gainDb;
};

// Sums each section's dB, since the magnitudes of cascaded sections multiply. For a peak at its
// centre p = j, the numerator is jA/q and the denominator is j/(Aq), so |h| = A². With A =
// 10^(12/40), that gives 20·log10(A²) = 12 dB.
double ReferenceDb(const std::vector<Section>& sections, double evalHz)
{
    const double fs = 192000.0;
    // The evaluation frequency is truncated to 0.1 Hz before warping, so the reference uses the
    // same rounded axis values.
    const double w = 2.0 * std::numbers::pi * (std::trunc(evalHz * 10.0) / 10.0) / fs;
    double db = 0.0;
    for (const auto& s : sections) {
        const double w0 = 2.0 * std::numbers::pi * s.f0 / fs;
        // Prewarping makes the analog response at p equal the bilinear-transformed digital
        // response at w, so the two should agree to 1e-6 dB.
        const std::complex<double> p(0.0, std::tan(w / 2) / std::tan(w0 / 2));
        const double A = std::pow(10.0, s.gainDb / 40.0);
        // Shelf coefficient √A/q. At p = j the low shelf gives |A(A − 1 + jr)| / |1 − A + jr| = A,
        // so a shelf reads half its gain at f0.
        const double r = std::sqrt(A) / s.q;
        std::complex<double> h;
        switch (s.kind) {
        case Section::Lp2: h = 1.0 / (p * p + p / s.q + 1.0); break;
        case Section::Hp2: h = p * p / (p * p + p / s.q + 1.0); break;
        case Section::Peak: h = (p * p + p * (A / s.q) + 1.0) / (p * p + p / (A * s.q) + 1.0); break;
        case Section::LowShelf: h = A * (p * p + r * p + A) / (A * p * p + r * p + 1.0); break;
        case Section::HighShelf: h = A * (A * p * p + r * p + 1.0) / (p * p + r * p + A); break;
        case Section::Lp1: h = 1.0 / (p + 1.0); break;
        case Section::Hp1: h = p / (p + 1.0); break;
        }
        db += 20.0 * std::log10(std::abs(h));
    }
    return db;
}

// Compares all 361 points against the reference at gEvalFreqTable frequencies with a 1e-6 dB
// tolerance, stopping at the first failure.
void ExpectMatchesReference(const CFilter& f, const std::vector<Section>& sections, const char* what)
{
    for (int i = 0; i < 361; ++i)
        ASSERT_NEAR(f.GetResponse()[i], ReferenceDb(sections, gEvalFreqTable[i]), 1e-6)
            << what << " at point " << i;
}

// Freq index 204 is 1000 Hz, Q index 16 gives Q 1.0, and gain index 180 gives (180 − 120) × 0.2 =
// +12 dB, which must appear exactly at point 204. The ends of the axis stay near 0 dB.
TEST_F(FilterTest, PeakingBandMatchesReferenceAndReadsItsGainAtCentre)
{
    CFilter f;
    Place(f, 0, 0, 5);
    f.SetFreqIndex(204);
    f.SetQIndex(16);
    f.UpdateQ();
    f.SetGainIndex(180);
    f.UpdateGain();
    ExpectMatchesReference(f, {{Section::Peak, 1000.0, 1.0, 12.0}}, "peak");
    EXPECT_NEAR(f.GetResponse()[204], 12.0, 1e-9);
    EXPECT_NEAR(f.GetResponse()[0], 0.0, 0.05);

    // The section helpers give the same magnitude as the complex quotient.
    double a[3], b[3];
    // The free helpers DesignBiquad, EvalResponse and Magnitude are checked against the band's own
    // curve at every 40th point.
    DesignBiquad(3, 1000.0, 1.0, 12.0, a, b);
    std::complex<double> h[361];
    EvalResponse(a, b, h);
    for (int i = 0; i < 361; i += 40)
        EXPECT_NEAR(20.0 * std::log10(Magnitude(h[i].real(), h[i].imag())), f.GetResponse()[i], 1e-9) << i;
    EXPECT_NEAR(f.GetResponse()[360], 0.0, 0.05);

    // Back at gain index 120, the peak collapses to a flat line within 1e-12 dB.
    f.SetGainIndex(120);
    f.UpdateGain();
    for (int i = 0; i < 361; ++i)
        ASSERT_NEAR(f.GetResponse()[i], 0.0, 1e-12);
}

TEST_F(FilterTest, ShelvesReachTheirPlateau)
{
    // Type 2 is a low shelf with its plateau at point 0, and type 3 is a high shelf with its
    // plateau at point 360. Slope index 16 gives Q 1.0, and gain 150 gives 6 dB, so f0 reads 3 dB.
    const struct { std::int16_t type; Section::Kind kind; int low; int high; } shelves[] = {
        {2, Section::LowShelf, 0, 360},
        {3, Section::HighShelf, 360, 0},
    };
    for (const auto& s : shelves) {
        CFilter f;
        Place(f, 5, 0, 0);
        f.SetType(s.type);
        f.SetFreqIndex(204);
        f.SetSlopeIndex(16);
        f.UpdateSlope();
        f.SetGainIndex(150);
        f.UpdateGain();
        ExpectMatchesReference(f, {{s.kind, 1000.0, 1.0, f.GetGain()}}, "shelf");
        EXPECT_NEAR(f.GetResponse()[s.low], 6.0, 0.05) << s.type;    // plateau
        EXPECT_NEAR(f.GetResponse()[s.high], 0.0, 0.05) << s.type;   // far side flat
        EXPECT_NEAR(f.GetResponse()[204], 3.0, 0.01) << s.type;      // half the gain at f0
    }
}

// Expected shape of one crossover type: the Q of each biquad section, whether a first-order
// section is added, and the stop-band slope in dB per octave.
struct XoverCase
{
    // Type code as passed to SetXoverType.
    std::int16_t type;
    // Each value is compared after rounding to float, the precision in which the band keeps it.
    std::vector<double> q;   // biquad sections
    // Adds a first-order section, so types 5 and 6 reach 18 dB/octave with a single biquad.
    bool firstOrder;
    // Six dB per order, for example 24 for types 7 to 9 with two biquads.
    double slopePerOctave;
};

// Built once and shared by the high- and low-pass loops.
const std::vector<XoverCase>& XoverCases()
{
    static const std::vector<XoverCase> cases = {
        {1, {}, true, 6},
        {2, {0.5773}, false, 12},
        {3, {0.7071}, false, 12},
        {4, {0.5}, false, 12},
        {5, {0.691}, true, 18},
        {6, {1.0}, true, 18},
        {7, {0.5219, 0.8055}, false, 24},
        {8, {0.5412, 1.3065}, false, 24},
        {9, {0.71, 0.71}, false, 24},
        {10, {0.5103, 0.6112, 1.0234}, false, 36},
        {11, {0.5177, 0.7071, 1.932}, false, 36},
        {12, {0.5, 1.0, 1.0}, false, 36},
    };
    return cases;
}

TEST_F(FilterTest, CrossoverSidesMatchReferenceAndCornerAttenuation)
{
    // The sides are designed at gFreqTable[idx − 1], one table step below the selected 315 Hz, so
    // the corner is checked at point idx − 1.
    const int idx = 144;                  // 315 Hz; designed one step below
    const double f0 = gFreqTable[idx - 1];   // 309 Hz
    for (bool high : {true, false}) {
        for (const auto& c : XoverCases()) {
            CFilter f;
            Place(f, 5, 0, high ? 10 : 11);
            f.InitType(high ? kFilterHighPass : kFilterLowPass);
            f.SetIsPEQ(false);
            f.SetXoverFreqIndex(idx);
            ASSERT_TRUE(f.SetXoverType(c.type));

            std::vector<Section> ref;
            // At p = j, Lp2 gives 1/(j/q), whose magnitude is q. For example Q 0.7071 gives about
            // −3 dB, and the first-order 1/(1 + j) adds 20·log10(√0.5).
            double corner = 0.0;   // each section at its own corner: |H| = Q; first order: 1/sqrt 2
            for (double q : c.q) {
                // The section Qs are rounded to float to match the band's stored precision, so the
                // 1e-6 dB check holds.
                ref.push_back({high ? Section::Hp2 : Section::Lp2, f0, static_cast<double>(static_cast<float>(q)), 0});
                corner += 20.0 * std::log10(static_cast<double>(static_cast<float>(q)));
            }
            if (c.firstOrder) {
                ref.push_back({high ? Section::Hp1 : Section::Lp1, f0, 1, 0});
                corner += 20.0 * std::log10(std::sqrt(0.5));
            }
            ExpectMatchesReference(f, ref, high ? "high-pass" : "low-pass");
            EXPECT_NEAR(f.GetResponse()[idx - 1], corner, 1e-6) << "type " << c.type;

            // An octave further into the stop band costs about the type's slope.
            const int a = high ? idx - 1 - 72 : std::min(idx - 1 + 144, 359);
            // Points a and b are 36 apart. The 361-point axis spans about ten octaves, so this is
            // roughly one octave. std::min keeps the low-pass indexes on the axis, with tolerance
            // 10 % of the slope plus 0.5 dB.
            const int b = high ? idx - 1 - 108 : std::min(idx - 1 + 180, 359);
            const double drop = f.GetResponse()[a] - f.GetResponse()[b];
            EXPECT_NEAR(drop, c.slopePerOctave, 0.1 * c.slopePerOctave + 0.5)
                << (high ? "HP" : "LP") << " type " << c.type;
        }
    }
}

// Every case here must give exactly 0.0 at all points, not merely a near-zero value.
TEST_F(FilterTest, FlatResponses)
{
    auto allZero = [](const CFilter& f) {
        for (int i = 0; i < 361; ++i)
            if (f.GetResponse()[i] != 0.0)
                return false;
        return true;
    };
    CFilter hp;
    Place(hp, 0, 0, 15);
    hp.InitType(kFilterHighPass);
    hp.SetIsPEQ(false);
    hp.SetXoverType(8);
    // Crossover frequency index 0 switches the high-pass side off.
    hp.SetXoverFreqIndex(0);
    hp.UpdateHPFFreq();
    EXPECT_TRUE(allZero(hp));   // index 0: off
    hp.SetXoverFreqIndex(100);
    hp.UpdateHPFFreq();
    EXPECT_FALSE(allZero(hp));
    hp.SetXoverType(0);
    EXPECT_TRUE(allZero(hp));   // "Bypass"

    CFilter lp;
    Place(lp, 0, 0, 16);
    lp.InitType(kFilterLowPass);
    lp.SetIsPEQ(false);
    lp.SetXoverType(8);
    // For the low-pass side, index 360 is off, and so is −1, whose word 0xFFFF lies beyond the
    // axis.
    lp.SetXoverFreqIndex(360);
    lp.UpdateLPFFreq();
    EXPECT_TRUE(allZero(lp));
    lp.SetXoverFreqIndex(-1);   // word 0xFFFF lies above the axis: off too
    lp.UpdateLPFFreq();
    EXPECT_TRUE(allZero(lp));

    // An off band shows nothing, whatever its bypass flag says.
    CFilter off;
    Place(off, 0, 0, 0);
    off.SetFreqIndex(204);
    off.SetGainIndex(180);
    off.UpdateGain();
    EXPECT_FALSE(allZero(off));
    // kFilterOff stays flat even with gain 180 and the bypass flag clear.
    off.InitType(kFilterOff);
    off.UpdateGain();   // gain 180: bypass flag clear
    EXPECT_FALSE(off.IsBypassed());
    EXPECT_TRUE(allZero(off));

    // A parametric band whose type word reads as a crossover side (the unit
    // may send any word) is a made-up type: flat, and never dragged as a
    // side, which would move the channel's real crossover word.
    for (std::int16_t type : {kFilterHighPass, kFilterLowPass}) {
        SCOPED_TRACE(type);
        CFilter band;
        // The band keeps a crossover type and frequency from before, so a side drag on it would
        // have real values to write.
        Place(band, kEqMusic, 0, 2);
        band.SetCurveRect(CRect{35, 10, 960, 257});
        band.SetXoverType(8);
        band.SetXoverFreqIndex(200);
        band.SetGainIndex(180);
        band.UpdateGain();
        band.InitType(type);
        band.RecomputeCurve();
        EXPECT_TRUE(allZero(band));
        gDeviceParamImage.Clear();
        // The image is cleared first, so the refused DragXover can be seen to write nothing, while
        // DragBand still moves the band.
        band.BeginDrag(band.GetHandleRect().CenterPoint());
        EXPECT_FALSE(band.DragXover(CPoint{300, 100}));
        EXPECT_EQ(NonZeroWords(), 0);
        EXPECT_TRUE(band.DragBand(CPoint{300, 60}));
    }
}

// Band a is computed first with different settings. b must still equal bAlone bit for bit, so one
// band's design never leaks into another's.
TEST_F(FilterTest, EachBandIsComputedOnItsOwn)
{
    CFilter a, b, bAlone;
    for (CFilter* f : {&a, &b, &bAlone}) {
        Place(*f, 5, 0, 10);
        f->InitType(kFilterHighPass);
        f->SetIsPEQ(false);
    }
    a.SetXoverFreqIndex(200);
    a.SetXoverType(11);
    b.SetXoverFreqIndex(100);
    b.SetXoverType(8);
    bAlone.SetXoverFreqIndex(100);
    bAlone.SetXoverType(8);
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(b.GetResponse()[i], bAlone.GetResponse()[i]);
}

// Index 360 is designed at 20.2 kHz but point 360 is evaluated at 20 kHz. With Q 128 the peak is
// so narrow that it reads more than 0.5 dB below its 12 dB.
TEST_F(FilterTest, TopPointIsEvaluatedAt20kHz)
{
    CFilter f;
    Place(f, 0, 0, 0);
    f.SetFreqIndex(360);
    f.SetQIndex(100);
    f.UpdateQ();
    f.SetGainIndex(180);
    f.UpdateGain();
    ExpectMatchesReference(f, {{Section::Peak, 20200.0, 128.0, 12.0}}, "top");
    EXPECT_LT(f.GetResponse()[360], 12.0 - 0.5);   // narrow peak at 20.2 kHz, seen from 20 kHz
}

// ---------------------------------------------------------------- geometry

TEST_F(FilterTest, CurveOutlineAndHandles)
{
    // The plot is 900 × 360 px spanning +12 to −24 dB, so 10 px per dB with 0 dB at 120 px. Window
    // offsets of 35 and 10 put the 0 dB line at y 130. Handles are 16 px squares centred on the
    // band.
    CFilter f;
    Place(f, 0, 0, 0);
    f.SetFreqIndex(204);
    f.UpdateGain();
    ASSERT_TRUE(f.SetCurveRect({0, 0, 900, 360}));
    EXPECT_EQ(f.GetHandleRect(), (CRect{536, 122, 552, 138}));
    // Points 0 and 362 close the outline on the 0 dB line, and points 1 to 361 follow the
    // response, so point i + 1 draws response point i.
    const CPoint* pts = f.GetCurvePoints();
    EXPECT_EQ(pts[0], (CPoint{35, 130}));
    EXPECT_EQ(pts[362], (CPoint{935, 130}));
    EXPECT_EQ(pts[1].x, 33);   // 19.7 Hz lies left of 20 Hz; truncated after the shift
    EXPECT_EQ(pts[205].x, 35 + 509);
    EXPECT_EQ(pts[205].y, 130);   // 0 dB

    // Gain index 180 is +12 dB, which puts the handle centre at y 10. Its top is then held at the
    // plot's top edge.
    f.SetGainIndex(180);
    f.UpdateGain();
    EXPECT_EQ(f.GetHandleRect().top, 10);    // clamped to the plot's top
    EXPECT_NEAR(pts[205].y, 10, 1);          // +12 dB at the top line
    EXPECT_GT(f.GetLabelRect().top, f.GetHandleRect().top);   // label below

    // Gain index 60 is −12 dB. The label sits above the handle when gain is below 0, and below it
    // otherwise.
    f.SetFreqIndex(0);
    f.SetGainIndex(60);
    f.UpdateGain();
    f.UpdateFreq();
    EXPECT_EQ(f.GetHandleRect().left, 27);
    EXPECT_EQ(f.GetLabelRect().left, 47);     // 20 px right of the handle
    EXPECT_EQ(f.GetLabelRect().top, f.GetHandleRect().top - 70);   // gain below 0: label above

    // At the right edge, the handle keeps its half width past the plot, but the 100 px label is
    // shifted back to end at x 935.
    f.SetFreqIndex(360);
    f.UpdateFreq();
    EXPECT_EQ(f.GetHandleRect().right, 900 + 8 + 35);
    EXPECT_EQ(f.GetLabelRect(), (CRect{835, f.GetLabelRect().top, 935, f.GetLabelRect().bottom}));

    // Degenerate plots are ignored: the last valid size stays.
    EXPECT_FALSE(f.SetCurveRect({0, 0, 2, 360}));
    EXPECT_FALSE(f.SetCurveRect({0, 0, 900, 0}));
    EXPECT_FALSE(f.SetCurveRect({10, 10, 0, 0}));
    EXPECT_EQ(f.GetCurveWidth(), 900);
    EXPECT_EQ(f.GetCurveHeight(), 360);
}

// A crossover side sits on the 0 dB line at the x of its table frequency. Index 216 is 1260 Hz,
// and the label is 116 px wide, 9 px below the handle.
TEST_F(FilterTest, CrossoverHandleSitsOnZeroDbLine)
{
    CFilter lp;
    Place(lp, 0, 0, 16);
    lp.InitType(kFilterLowPass);
    lp.SetIsPEQ(false);
    lp.SetXoverFreqIndex(216);
    ASSERT_TRUE(lp.SetCurveRect({0, 0, 900, 360}));
    const int x = static_cast<int>(FreqToX(1260, 900) - 8);
    EXPECT_EQ(lp.GetHandleRect(), (CRect{x + 35, 122, x + 51, 138}));
    EXPECT_EQ(lp.GetLabelRect(), (CRect{x + 35, 147, x + 151, 163}));
    EXPECT_EQ(lp.FormatLabel(), "LPF:1260.0Hz");

    // Index 0, the off position, puts the handle at the plot's left edge, 35 − 8 = 27.
    lp.SetXoverFreqIndex(0);
    lp.UpdateLPFFreq();
    EXPECT_EQ(lp.GetHandleRect().left, 27);
}

// Band index 0 is labelled EQ1. Gain index 93 gives (93 − 120) × 0.2 = −5.4 dB, and slope index 28
// shows as Q 2.00 for shelf type 3.
TEST_F(FilterTest, Labels)
{
    CFilter f;
    Place(f, 0, 0, 0);
    f.SetFreqIndex(2);
    f.UpdateGain();
    EXPECT_EQ(f.FormatLabel(), "EQ1\nFre:20.5Hz\nQ:1.00\nGain:0.0dB");
    EXPECT_EQ(f.GetLabel(), f.FormatLabel());

    CFilter s;
    Place(s, 0, 0, 6);
    s.SetType(3);
    s.SetFreqIndex(204);
    s.SetSlopeIndex(28);
    s.SetGainIndex(93);
    s.UpdateGain();
    EXPECT_EQ(s.FormatLabel(), "EQ7\nFre:1000.0Hz\nQ:2.00\nGain:-5.4dB");

    // A side with no placement still labels itself from its crossover frequency. Index 100 is 135
    // Hz.
    CFilter hp;
    hp.InitType(kFilterHighPass);
    hp.SetIsPEQ(false);
    hp.SetXoverFreqIndex(100);
    EXPECT_EQ(hp.FormatLabel(), "HPF:135.0Hz");
}

// ---------------------------------------------------------------- drags

class DragTest : public FilterTest
{
protected:
    // Places a kind 0 band 3 at 1000 Hz, 0 dB, on the 900 × 360 plot. It clears its dirty flags so
    // each drag's marking is seen alone.
    void SetUp() override
    {
        FilterTest::SetUp();
        Place(m_band, 0, 0, 3);
        m_band.SetFreqIndex(204);
        m_band.CalcFreq();
        m_band.UpdateGain();
        ASSERT_TRUE(m_band.SetCurveRect({0, 0, 900, 360}));
        m_band.SetAllDirty(false);
        // Grab the handle exactly at its centre: no offset.
        m_band.BeginDrag(m_band.GetHandleRect().CenterPoint());
    }
    // Window point of a plot position.
    static CPoint At(int x, int y) { return {x + 35, y + 10}; }
    // A band of an EQ kind placed on the 900 × 360 plot and grabbed.
    static void Grab(CFilter& f, int kind, int band, int freq)
    {
        Place(f, kind, 0, band);
        f.SetFreqIndex(std::int16_t(freq));
        f.CalcFreq();
        f.UpdateGain();
        ASSERT_TRUE(f.SetCurveRect({0, 0, 900, 360}));
        f.BeginDrag(f.GetHandleRect().CenterPoint());
    }
    CFilter m_band;
};

// The drag offset is zero because the grab was at the handle centre, so the pointer position maps
// directly to frequency and gain.
TEST_F(DragTest, BandDragStepsAndClampsAtTheEdges)
{
    EXPECT_EQ(m_band.GetDragOffset(), (CPoint{0, 0}));
    // Up by one 0.2 dB step (2 px at 360 px / 36 dB) at the same x.
    const int x0 = static_cast<int>(FreqToX(1000, 900));
    // 2 px up is one 0.2 dB step, giving index 121. Its word is module 0 word 27, which is 10 + 5
    // × 3 + 2.
    EXPECT_TRUE(m_band.DragBand(At(x0, 118)));
    EXPECT_EQ(m_band.GetGainIndex(), 121);
    EXPECT_EQ(m_band.GetFreqIndex(), FreqToIndex(XToFreq(x0, 900)));
    EXPECT_TRUE(m_band.IsGainDirty());
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 10 + 15 + 2), 121);
    EXPECT_FALSE(m_band.DragBand(At(x0, 118)));   // same point: nothing changed

    // Far outside: held at 20 kHz / +12 dB; at the top edge every step reports.
    EXPECT_TRUE(m_band.DragBand(At(5000, -400)));
    EXPECT_EQ(m_band.GetFreqIndex(), 360);
    EXPECT_EQ(m_band.GetGainIndex(), 180);
    EXPECT_TRUE(m_band.DragBand(At(5000, -400)));
    EXPECT_EQ(m_band.GetHandleRect().top, 10);

    // Far down and left: 20 Hz (nearest entry 20.1) and -24 dB.
    EXPECT_TRUE(m_band.DragBand(At(-300, 5000)));
    EXPECT_EQ(m_band.GetFreqIndex(), 1);
    EXPECT_EQ(m_band.GetGainIndex(), 0);
    EXPECT_EQ(m_band.GetGain(), -24.0);
    EXPECT_FALSE(m_band.DragBand(At(-300, 5000)));

    // Back on the 0 dB line: bypassed, gain word 120.
    EXPECT_TRUE(m_band.DragBand(At(x0, 120)));
    EXPECT_EQ(m_band.GetGainIndex(), 120);
    EXPECT_TRUE(m_band.IsBypassed());
}

// The freq index is changed without CalcFreq, so the double still says 1000 Hz. A drag to 1000 Hz
// must count as a change because the index differs.
TEST_F(DragTest, ChangeIsJudgedByTheStoredIndexes)
{
    // A page moved the band by index only; m_dFreq still says 1000 Hz.
    m_band.SetFreqIndex(100);
    const int x0 = static_cast<int>(FreqToX(1000, 900));
    EXPECT_TRUE(m_band.DragBand(At(x0, 120)));   // back to ~1000 Hz is a change
    EXPECT_NE(m_band.GetFreqIndex(), 100);
}

// Sound-enhance music band b is limited by module 21 words 31 and 32 (maximum and decay). Index
// 150 is +6 dB and 90 is −6 dB.
TEST_F(DragTest, SoundEnhanceLimitsHoldTheGain)
{
    gCurEqPage = 14;
    CFilter se;
    Grab(se, 14, 0, 20);
    gDeviceParamImage.SetWord(21, 31, 150);   // max +6 dB
    gDeviceParamImage.SetWord(21, 32, 90);    // decay -6 dB
    se.DragBand(At(100, 0));
    EXPECT_EQ(se.GetGainIndex(), 150);
    EXPECT_EQ(gSoundEnhanceBandTable[0][kSeCurrentGain], 150);
    se.DragBand(At(100, 360));
    EXPECT_EQ(se.GetGainIndex(), 90);

    // Limits from the unit that make no sense never leave -24..+12 dB.
    gDeviceParamImage.SetWord(21, 31, 0x7FFF);
    gDeviceParamImage.SetWord(21, 32, 0x7FFF);
    se.DragBand(At(100, 200));
    EXPECT_EQ(se.GetGainIndex(), 180);

    // The band's own row holds it, whatever page id the view was given; a
    // MIC band takes the MIC rows (words 37 + 2b).
    gDeviceParamImage.SetWord(21, 31, 150);
    gDeviceParamImage.SetWord(21, 32, 90);
    // The limit row follows the band's own kind, not gCurEqPage. MIC band 1 reads words 37 + 2 =
    // 39 and 40.
    gCurEqPage = 15;
    se.DragBand(At(100, 360));
    EXPECT_EQ(se.GetGainIndex(), 90);
    CFilter mic;
    Grab(mic, 15, 1, 200);
    gDeviceParamImage.SetWord(21, 39, 130);
    gDeviceParamImage.SetWord(21, 40, 110);
    mic.DragBand(At(500, 0));
    EXPECT_EQ(mic.GetGainIndex(), 130);
    gCurEqPage = 0;
    mic.DragBand(At(500, 360));
    EXPECT_EQ(mic.GetGainIndex(), 110);

    // Other bands keep the plain range.
    m_band.DragBand(At(100, 360));
    EXPECT_EQ(m_band.GetGainIndex(), 0);
}

// A high-pass side of kind 5 channel 0 at index 144 is dragged only horizontally. Its word is
// module 8 word 17.
TEST_F(DragTest, CrossoverDrag)
{
    CFilter hp;
    Place(hp, 5, 0, 10);
    hp.InitType(kFilterHighPass);
    hp.SetIsPEQ(false);
    hp.SetXoverType(8);
    hp.SetXoverFreqIndex(144);
    hp.SetXoverFreqValue(144);
    ASSERT_TRUE(hp.SetCurveRect({0, 0, 900, 360}));
    hp.BeginDrag(hp.GetHandleRect().CenterPoint());
    hp.SetAllDirty(false);

    // Each drag refuses the other kind of band and returns false.
    EXPECT_FALSE(m_band.DragXover(At(300, 0)));   // a parametric band has no crossover
    EXPECT_FALSE(hp.DragBand(At(300, 0)));        // and a side no band drag

    const int x = static_cast<int>(FreqToX(1000, 900));
    // y is 999 here and 0 in the next call, yet the second call reports no change, so only x picks
    // the frequency.
    EXPECT_TRUE(hp.DragXover(At(x, 999)));   // y plays no part
    EXPECT_EQ(hp.GetXoverFreqIndex(), FreqToIndex(XToFreq(x, 900)));
    EXPECT_TRUE(hp.IsXoverFreqDirty());
    EXPECT_EQ(gDeviceParamImage.GetWord(8, 17), hp.GetXoverFreqIndex());
    EXPECT_FALSE(hp.DragXover(At(x, 0)));    // same table step

    EXPECT_TRUE(hp.DragXover(At(5000, 0)));  // held at the right edge
    EXPECT_EQ(hp.GetXoverFreqIndex(), 360);

    // 5 px from the left edge rounds to index 0, which switches the side off and makes its
    // response flat.
    EXPECT_TRUE(hp.DragXover(At(5, 0)));     // near the left edge: off
    EXPECT_EQ(hp.GetXoverFreqIndex(), 0);
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(hp.GetResponse()[i], 0.0);
}

} // namespace
