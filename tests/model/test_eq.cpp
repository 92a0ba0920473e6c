/*
 * Tests CEQ, the filter set of one module kind. Build creates the parametric bands, and the last
 * two filters become a high-pass/low-pass pair when a crossover is asked for; default frequency
 * indexes are written into gDeviceParamImage. SetPEQ and SetXover load filters from image-style
 * words, and GetPEQ and GetXover return them. CopyFrom, the summed plot curve and a Serialize
 * round trip are also checked. The fixture clears the global image and model globals around each
 * test because CEQ writes into them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/eq.h"

namespace {

class EqTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
    }
    void TearDown() override { ResetModelGlobals(); }

    // Snapshot of the whole image, used to show that an operation left it unchanged.
    static std::vector<std::uint16_t> Image()
    {
        return {std::begin(gDeviceParamImage.m_wRecords), std::end(gDeviceParamImage.m_wRecords)};
    }
    static bool AnyDirty(const CEQ& eq)
    {
        for (int i = 0; i < eq.GetSize(); ++i)
            if (eq.GetAt(i)->IsAnyDirty())
                return true;
        return false;
    }
};

TEST_F(EqTest, BuildOrdersBandsAndWritesFrequencyWords)
{
    CEQ eq;
    // Kind 5 on channel 2 with 12 filters and a crossover: 10 parametric bands followed by the
    // high-pass and low-pass.
    ASSERT_TRUE(eq.Build(5, 2, 12, true));
    ASSERT_EQ(eq.GetSize(), 12);
    for (int b = 0; b < 10; ++b) {
        const CFilter* f = eq.GetAt(b);
        EXPECT_EQ(f->GetFreqIndex(), 2 + 30 * b);
        EXPECT_EQ(f->GetBandIndex(), b);
        EXPECT_EQ(f->GetPageId(), 5);
        EXPECT_EQ(f->GetChannelIndex(), 2);
        EXPECT_TRUE(f->IsPEQ());
        EXPECT_EQ(f->GetType(), 1);
        EXPECT_EQ(f->GetQ(), 1.0);
        EXPECT_EQ(f->GetFreq(), static_cast<double>(gFreqTable[2 + 30 * b]));
        EXPECT_TRUE(f->IsFreqDirty());
        // Band b's frequency index is written to module 10 word 22 + 5*b; for example, band 3 puts
        // index 92 at word 37.
        EXPECT_EQ(gDeviceParamImage.GetWord(10, 22 + 5 * b), 2 + 30 * b);
    }
    const CFilter* hp = eq.GetHighPassFilter();
    const CFilter* lp = eq.GetLowPassFilter();
    ASSERT_EQ(hp, eq.GetAt(10));
    ASSERT_EQ(lp, eq.GetAt(11));
    EXPECT_EQ(hp->GetType(), kFilterHighPass);
    EXPECT_EQ(lp->GetType(), kFilterLowPass);
    EXPECT_FALSE(hp->IsPEQ());
    // The crossover defaults to the ends of the 361-point axis: high-pass at index 0 (word 17) and
    // low-pass at 360, which is 20200 Hz (word 19). The high-pass starts bypassed, and every
    // response stays at 0 until it is computed.
    EXPECT_EQ(hp->GetXoverFreqIndex(), 0);
    EXPECT_EQ(lp->GetXoverFreqIndex(), 360);
    EXPECT_EQ(lp->GetXoverFreq(), 20200.0);
    EXPECT_TRUE(hp->IsXoverFreqDirty());
    EXPECT_TRUE(hp->IsBypassed());
    EXPECT_EQ(gDeviceParamImage.GetWord(10, 17), 0);
    EXPECT_EQ(gDeviceParamImage.GetWord(10, 19), 360);
    for (int i = 0; i < 361; ++i) {
        ASSERT_EQ(hp->GetResponse()[i], 0.0);
        ASSERT_EQ(lp->GetResponse()[i], 0.0);
    }
}

TEST_F(EqTest, EveryKindBuildsItsDefaultIndexes)
{
    // The mic list is the first 13 music indexes plus 7 higher ones, 20 bands in all; with the
    // crossover pair that makes kind 2's count of 22.
    const std::vector<int> music = {2, 25, 49, 73, 96, 120, 144, 167, 187, 215, 238, 262, 287, 309, 333};
    std::vector<int> mic(music.begin(), music.begin() + 13);
    mic.insert(mic.end(), {299, 313, 323, 333, 343, 353, 360});
    const std::vector<int> effect = {2, 50, 100, 150, 200, 250, 300};
    const std::vector<int> output = {2, 32, 62, 92, 122, 152, 182, 212, 242, 272};
    const std::vector<int> three = {20, 129, 280};
    const std::vector<int> hidden = {2, 70, 140, 210, 280};
    const struct { int kind, count; bool xover; const std::vector<int>* idx; } kinds[] = {
        {0, 17, true, &music}, {1, 3, false, &three}, {2, 22, true, &mic}, {3, 9, true, &effect},
        {4, 9, true, &effect}, {5, 12, true, &output}, {6, 12, true, &output}, {7, 12, true, &output},
        {8, 12, true, &output}, {9, 5, true, &three}, {12, 5, false, &hidden}, {13, 5, false, &hidden},
        {14, 3, false, &three}, {15, 3, false, &three},
    };
    for (const auto& k : kinds) {
        CEQ eq;
        ASSERT_TRUE(eq.Build(k.kind, 0, k.count, k.xover)) << k.kind;
        ASSERT_EQ(eq.GetSize(), k.count);
        for (std::size_t b = 0; b < k.idx->size(); ++b)
            EXPECT_EQ(eq.GetAt(static_cast<int>(b))->GetFreqIndex(), (*k.idx)[b]) << k.kind << "/" << b;
        EXPECT_EQ(eq.GetHighPassFilter() != nullptr, k.xover);
    }
}

// Build is refused when the count or the crossover flag does not match the kind, or for kind 10,
// which the table above lacks. A refused build leaves the EQ empty, and a second Build keeps the
// first set of 3 filters.
TEST_F(EqTest, BuildRefusesWhatTheKindDoesNotHave)
{
    const struct { int kind, count; bool xover; } bad[] = {
        {0, 17, false}, {1, 3, true}, {10, 5, false}, {5, 11, true}, {2, 20, true}, {14, 5, false},
    };
    for (const auto& b : bad) {
        CEQ eq;
        EXPECT_FALSE(eq.Build(b.kind, 0, b.count, b.xover)) << b.kind;
        EXPECT_EQ(eq.GetSize(), 0);
        EXPECT_EQ(eq.GetHighPassFilter(), nullptr);
    }
    CEQ once;
    ASSERT_TRUE(once.Build(1, 0, 3, false));
    EXPECT_FALSE(once.Build(1, 0, 3, false));
    EXPECT_EQ(once.GetSize(), 3);
    EXPECT_EQ(once.GetAt(3), nullptr);
    EXPECT_EQ(once.GetAt(-1), nullptr);
    EXPECT_EQ(once.GetLowPassFilter(), nullptr);
}

TEST_F(EqTest, LoadBandFromImageWords)
{
    CEQ eq;
    ASSERT_TRUE(eq.Build(5, 0, 12, true));
    // Frequency word 400 lies past the 361-point axis and is stored as 360, both in the band and
    // in module 8 word 37 (21 + 5*3 + 1). Gain index 150 reads as 6.0 dB.
    const std::int16_t rec[5] = {1, 400, 150, 20, 5};
    ASSERT_TRUE(eq.SetPEQ(rec, 3));
    const CFilter* f = eq.GetAt(3);
    EXPECT_EQ(f->GetFreqIndex(), 360);
    EXPECT_EQ(gDeviceParamImage.GetWord(8, 21 + 15 + 1), 360);
    EXPECT_EQ(f->GetGainIndex(), 150);
    EXPECT_NEAR(f->GetGain(), 6.0, 1e-12);
    EXPECT_FALSE(f->IsBypassed());
    EXPECT_EQ(f->GetQ(), static_cast<double>(gQTable[20]));
    // Loading from image words sets no dirty flags.
    EXPECT_FALSE(f->IsAnyDirty());
    std::int16_t back[5];
    ASSERT_TRUE(eq.GetPEQ(back, 3));
    const std::int16_t expect[5] = {1, 360, 150, 20, 5};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(back[k], expect[k]);

    // A word of 0xFFFF lies above the axis, like 400.
    const std::int16_t high[5] = {2, -1, 120, 16, 40};
    ASSERT_TRUE(eq.SetPEQ(high, 0));
    EXPECT_EQ(eq.GetAt(0)->GetFreqIndex(), 360);
    EXPECT_EQ(eq.GetAt(0)->GetQ(), 2.0);   // slope word clamped for the lookup
    EXPECT_EQ(eq.GetAt(0)->GetSlopeIndex(), 40);   // but kept as sent

    // An off band with a gain shows nothing and is not marked bypassed.
    const std::int16_t off[5] = {0, 204, 150, 16, 0};
    ASSERT_TRUE(eq.SetPEQ(off, 1));
    EXPECT_FALSE(eq.GetAt(1)->IsBypassed());
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(eq.GetAt(1)->GetResponse()[i], 0.0);

    // Index 10 is the high-pass filter, which SetPEQ refuses; GetPEQ refuses a negative index.
    EXPECT_FALSE(eq.SetPEQ(rec, 10));   // the high-pass side is no parametric band
    EXPECT_FALSE(eq.GetPEQ(back, -1));
}

TEST_F(EqTest, LoadCrossoverFromImageWords)
{
    CEQ eq;
    ASSERT_TRUE(eq.Build(0, 0, 17, true));
    // Words are high-pass type, high-pass frequency, low-pass type and low-pass frequency. Type 0
    // leaves the high-pass bypassed and flat, while low-pass type 8 (read back as order 7) at
    // index 200 is expected to fall below -3 dB somewhere on the axis.
    const std::int16_t rec[4] = {0, 100, 8, 200};
    ASSERT_TRUE(eq.SetXover(rec));
    const CFilter* hp = eq.GetHighPassFilter();
    const CFilter* lp = eq.GetLowPassFilter();
    EXPECT_TRUE(hp->IsBypassed());
    EXPECT_FALSE(lp->IsBypassed());
    EXPECT_EQ(lp->GetXoverType(), 8);
    EXPECT_EQ(lp->GetXoverOrder(), 7);
    EXPECT_EQ(lp->GetXoverFreqIndex(), 200);
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 7), 200);
    EXPECT_FALSE(hp->IsAnyDirty());
    EXPECT_FALSE(lp->IsAnyDirty());
    bool hpFlat = true, lpShows = false;
    for (int i = 0; i < 361; ++i) {
        hpFlat = hpFlat && hp->GetResponse()[i] == 0.0;
        lpShows = lpShows || lp->GetResponse()[i] < -3.0;
    }
    EXPECT_TRUE(hpFlat);
    EXPECT_TRUE(lpShows);
    std::int16_t back[4];
    ASSERT_TRUE(eq.GetXover(back));
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[1], 100);
    EXPECT_EQ(back[2], 8);
    EXPECT_EQ(back[3], 200);

    // A crossover type the lists do not have is kept as sent and shown off;
    // a frequency word above the axis is taken as 360.
    const std::int16_t odd[4] = {77, 500, 3, -2};
    ASSERT_TRUE(eq.SetXover(odd));
    EXPECT_EQ(hp->GetXoverType(), 77);
    EXPECT_TRUE(hp->IsBypassed());
    EXPECT_EQ(hp->GetXoverFreqIndex(), 360);
    EXPECT_EQ(lp->GetXoverFreqIndex(), 360);
    // The type word is written back to module 0 word 4, just as the low-pass index went to word 7.
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 4), 77);
    for (int i = 0; i < 361; ++i) {
        ASSERT_EQ(hp->GetResponse()[i], 0.0);
        ASSERT_EQ(lp->GetResponse()[i], 0.0);
    }

    // Kind 12 is built without a crossover, so SetXover and GetXover both fail.
    CEQ noXover;
    ASSERT_TRUE(noXover.Build(12, 0, 5, false));
    EXPECT_FALSE(noXover.SetXover(rec));
    EXPECT_FALSE(noXover.GetXover(back));
}

// CopyFrom must copy every band's settings and response but keep each band's own channel. It must
// not touch the image or set dirty flags; c's flags are cleared first, so any flag afterwards
// would come from the copy.
TEST_F(EqTest, CopyFromMatchesEveryBandWithoutWordsOrFlags)
{
    CEQ a, c;
    ASSERT_TRUE(a.Build(5, 0, 12, true));
    ASSERT_TRUE(c.Build(5, 2, 12, true));
    const std::int16_t peq[5] = {3, 150, 170, 16, 12};
    a.SetPEQ(peq, 4);
    const std::int16_t xo[4] = {8, 60, 11, 300};
    a.SetXover(xo);
    for (int i = 0; i < c.GetSize(); ++i)
        c.SetFilterDirty(false, i);
    const auto before = Image();

    c.CopyFrom(a);
    EXPECT_EQ(Image(), before);
    EXPECT_FALSE(AnyDirty(c));
    for (int b = 0; b < 12; ++b) {
        const CFilter* x = a.GetAt(b);
        const CFilter* y = c.GetAt(b);
        EXPECT_EQ(y->GetType(), x->GetType());
        EXPECT_EQ(y->GetFreqIndex(), x->GetFreqIndex());
        EXPECT_EQ(y->GetGainIndex(), x->GetGainIndex());
        EXPECT_EQ(y->GetXoverType(), x->GetXoverType());
        EXPECT_EQ(y->GetXoverFreqIndex(), x->GetXoverFreqIndex());
        EXPECT_EQ(y->GetChannelIndex(), 2);
        for (int i = 0; i < 361; ++i)
            ASSERT_EQ(y->GetResponse()[i], x->GetResponse()[i]);
    }
}

TEST_F(EqTest, SummedCurve)
{
    CEQ eq;
    ASSERT_TRUE(eq.Build(0, 0, 17, true));
    const std::int16_t boost[5] = {1, 204, 180, 16, 0};
    eq.SetPEQ(boost, 8);
    const std::int16_t cut[5] = {2, 96, 90, 0, 28};
    eq.SetPEQ(cut, 4);
    const std::int16_t xo[4] = {3, 40, 8, 320};
    eq.SetXover(xo);

    // On a 900x360 plot, each point's x is FreqToX(freq, 900) + 35, and y sits at mid-height 180
    // until RecomputeCurve. After recomputing, y is DbToY of the summed band responses plus 10.
    ASSERT_TRUE(eq.SetCurveRect({0, 0, 900, 360}));
    for (int i = 0; i < 361; ++i) {
        EXPECT_FLOAT_EQ(eq.GetCurvePoints()[i].x, static_cast<float>(FreqToX(gFreqTable[i], 900) + 35));
        EXPECT_EQ(eq.GetCurvePoints()[i].y, 180.0f);   // mid-height until recomputed
    }
    eq.RecomputeCurve();
    for (int i = 0; i < 361; ++i) {
        double sum = 0;
        for (int b = 0; b < eq.GetSize(); ++b)
            sum += eq.GetAt(b)->GetResponse()[i];
        ASSERT_FLOAT_EQ(eq.GetCurvePoints()[i].y, static_cast<float>(DbToY(sum, 360) + 10)) << i;
    }
    // The bands got the plot too.
    EXPECT_EQ(eq.GetAt(8)->GetCurveWidth(), 900);
    EXPECT_EQ(eq.GetLowPassFilter()->GetCurveHeight(), 360);

    eq.RecomputeBandCurve(8);
    // After recomputing only band 8, the point at its frequency index 204 is expected at about y
    // 10.
    EXPECT_NEAR(eq.GetCurvePoints()[204].y, 10.0f, 1e-3);

    // A width of 2 or a height of 0 is refused, and the earlier 900 width stays on the EQ and its
    // bands.
    EXPECT_FALSE(eq.SetCurveRect({0, 0, 2, 360}));
    EXPECT_FALSE(eq.SetCurveRect({0, 0, 900, 0}));
    EXPECT_EQ(eq.GetCurveWidth(), 900);
    EXPECT_EQ(eq.GetAt(0)->GetCurveWidth(), 900);
}

TEST_F(EqTest, ArchiveRoundTrip)
{
    CEQ a;
    ASSERT_TRUE(a.Build(5, 1, 12, true));
    const std::int16_t peq[5] = {2, 77, 140, 30, 9};
    a.SetPEQ(peq, 2);
    const std::int16_t xo[4] = {9, 80, 4, 250};
    a.SetXover(xo);
    CByteWriter w;
    a.Serialize(w);
    // This 12-filter set archives to 816 bytes, and writing it clears the dirty flags.
    ASSERT_EQ(w.Size(), 816u);
    EXPECT_FALSE(AnyDirty(a));

    CEQ b;
    ASSERT_TRUE(b.Build(5, 3, 12, true));
    const auto before = Image();
    CByteReader r(w.Data().data(), w.Size());
    // b is built on channel 3 and reads a's archive: band settings and responses match a, and the
    // image stays as it was.
    ASSERT_TRUE(b.Serialize(r));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(AnyDirty(b));
    EXPECT_EQ(Image(), before);   // reading leaves the image to the store step
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(b.GetAt(i)->GetType(), a.GetAt(i)->GetType());
        EXPECT_EQ(b.GetAt(i)->GetFreqIndex(), a.GetAt(i)->GetFreqIndex());
        EXPECT_EQ(b.GetAt(i)->GetSlopeIndex(), a.GetAt(i)->GetSlopeIndex());
        EXPECT_EQ(b.GetAt(i)->GetXoverFreqIndex(), a.GetAt(i)->GetXoverFreqIndex());
        EXPECT_EQ(b.GetAt(i)->GetXoverOrder(), a.GetAt(i)->GetXoverOrder());
        for (int p = 0; p < 361; ++p)
            ASSERT_EQ(b.GetAt(i)->GetResponse()[p], a.GetAt(i)->GetResponse()[p]);
    }
    CByteWriter again;
    b.Serialize(again);
    // Writing b again must give the same bytes as a's archive.
    EXPECT_EQ(again.Data(), w.Data());

    // A file that ends inside the set changes no band.
    CEQ c;
    ASSERT_TRUE(c.Build(5, 0, 12, true));
    // Input one byte short of the 816: Serialize fails, band 2 keeps its built type 1 and the
    // low-pass keeps its type 0.
    CByteReader shortInput(w.Data().data(), 815);
    EXPECT_FALSE(c.Serialize(shortInput));
    EXPECT_EQ(c.GetAt(2)->GetType(), 1);
    EXPECT_EQ(c.GetLowPassFilter()->GetXoverType(), 0);
}

} // namespace
