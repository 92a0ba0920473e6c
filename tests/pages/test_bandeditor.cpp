// The shared page machinery, exercised through the MIC pages: the Q field
// across type changes, the band window on curve drags, partner copies under
// each page's policy, value-row texts at the ends of their tables, and values
// from the unit outside their tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "model/audiodata.h"
#include "model/audiomicdata.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "pageinput.h"
#include "pageshown.h"
#include "pagemodelfixture.h"
#include "pages/input/micadlg.h"
#include "pages/input/micbdlg.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"
#include "pages/valuerow.h"
#include "platform/messages.h"

namespace {
class MicPageTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        micA = std::make_unique<CMicADlg>();
        micB = std::make_unique<CMicBDlg>();
        micA->UpdateControls(0);
        micB->UpdateControls(1);
    }

    CAudioMICData* Mic(int c) { return model->GetMICData(c); }
    CFilter* Band(int c, int b) { return Mic(c)->GetFilter(b); }
    // Types into a field and leaves it, which commits the value.
    static void Type(CNumEdit* edit, const QString& text) { TypeInto(edit, text); }
    static void Slide(CEqPageDlg& page, CBitmapSlider* s, int pos) { SlideTo(&page, s, pos); }
    static void Click(CXPButton* b) { b->click(); }

    std::unique_ptr<CMicADlg> micA;
    std::unique_ptr<CMicBDlg> micB;
};
} // namespace

TEST_F(MicPageTest, QFieldFollowsTheBandType)
{
    CBandEditor& e = *micA->Editor();
    CFilter* f = Band(0, 0);
    f->SetQIndex(40);
    f->SetSlopeIndex(12);
    // from, to, Q range after, shown index after
    struct Case {
        int from, to, max, shown;
    } cases[] = {
        {kFilterPeak, kFilterLowShelf, kMaxSlopeIndex, 12}, // shelf: the slope index
        {kFilterLowShelf, kFilterPeak, kMaxQIndex, 40},     // peak: the Q index
        {kFilterLowShelf, kFilterOff, kMaxQIndex, 40},      // bypass: the Q index it edits, as a refresh shows
        {kFilterOff, kFilterHighShelf, kMaxSlopeIndex, 12},
    };
    for (const Case& c : cases) {
        f->SetType(std::int16_t(c.from));
        e.RefreshColumns();
        Click(e.m_btnType[c.to][0]);
        int lo = -1, hi = -1;
        e.m_spinQ[0]->GetRange32(lo, hi);
        EXPECT_EQ(hi, c.max) << c.from << "->" << c.to;
        EXPECT_EQ(e.m_spinQ[0]->GetPos32(), c.shown) << c.from << "->" << c.to;
        EXPECT_EQ(f->GetType(), c.to);
        EXPECT_EQ(e.m_btnType[c.to][0]->GetCheck(), 1);
        EXPECT_EQ(e.m_btnType[kFilterPeak == c.to ? kFilterOff : kFilterPeak][0]->GetCheck(), 0);
    }
    // A Q edit stores the Q index on a bypass band and the slope on a shelf band.
    f->SetType(kFilterOff);
    e.RefreshColumns();
    Type(e.m_editQ[0], QStringLiteral("2.0"));
    EXPECT_EQ(f->GetQIndex(), e.m_spinQ[0]->GetPos32());
    EXPECT_EQ(f->GetSlopeIndex(), 12);
    f->SetType(kFilterLowShelf);
    e.RefreshColumns();
    e.m_spinQ[0]->SetPos32(20);
    SendMessage(micA.get(), WM_COMMAND, MAKEWPARAM(unsigned(e.m_spinQ[0]->GetDlgCtrlID()), 0), 0);
    EXPECT_EQ(f->GetSlopeIndex(), 20);
}

// Right after any edit the page shows what the model holds, as a refresh
// of the page shows it: field by field, label by label, slider by slider.
TEST_F(MicPageTest, AnEditLeavesThePageAsARefreshShowsIt)
{
    CBandEditor& e = *micA->Editor();
    CFilter* f = Band(0, 0);
    f->SetQIndex(40);
    f->SetSlopeIndex(12);
    micA->UpdateControls(0);
    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"gain typed past the field's end", [&] { Type(e.m_editGain[0], QStringLiteral("30")); }},
        {"gain slider", [&] { Slide(*micA, e.m_sldGain[1], 10); }},
        {"frequency typed", [&] { Type(e.m_editFreq[2], QStringLiteral("1000")); }},
        {"Q typed", [&] { Type(e.m_editQ[0], QStringLiteral("2.0")); }},
        {"to a shelf", [&] { Click(e.m_btnType[kFilterLowShelf][0]); }},
        {"slope typed", [&] { Type(e.m_editQ[0], QStringLiteral("0.5")); }},
        {"to bypass from a shelf", [&] { Click(e.m_btnType[kFilterOff][0]); }},
        {"to a peak", [&] { Click(e.m_btnType[kFilterPeak][0]); }},
        {"value row", [&] { Slide(*micA, micA->RowOfSlider(1813)->m_sldValue, 10); }},
        {"curve drag", [&] {
             f->SetGainIndex(150);
             f->SetFreqIndex(100);
             micA->OnCurveDragBand(0);
         }},
        {"band window scrolled", [&] { Slide(*micA, e.m_sldScroll, 3); }},
    };
    for (const auto& c : cases) {
        c.edit();
        const auto shown = ShownValues(micA.get());
        micA->UpdateControls(0);
        EXPECT_EQ(ShownChanges(shown, ShownValues(micA.get())), "") << c.name;
    }
}

TEST_F(MicPageTest, CurveDragMovesTheBandWindow)
{
    CBandEditor& e = *micB->Editor();
    struct Case {
        int first, band, wantFirst, wantColumn;
    } cases[] = {
        {0, 19, 12, 7}, // right edge: the band lands in the last column
        {3, 5, 3, 2},   // visible: the window stays
        {12, 2, 0, 2},  // left of the window: back to the start
        {0, 20, 0, -1}, // the high-pass side moves no band window
    };
    for (const Case& c : cases) {
        e.SetFirstBand(c.first);
        e.m_sldScroll->SetPos(c.first);
        e.ShowBandWindow(c.first);
        Band(1, c.band < 20 ? c.band : 0)->SetGainIndex(150);
        micB->OnCurveDragBand(c.band);
        EXPECT_EQ(e.FirstBand(), c.wantFirst) << c.band;
        if (c.wantColumn < 0)
            continue;
        EXPECT_EQ(e.SelBand(), c.band);
        EXPECT_EQ(e.m_sldScroll->GetPos(), c.wantFirst);
        EXPECT_EQ(e.m_btnBand[c.wantColumn]->text(), QString::number(c.band + 1));
        EXPECT_EQ(e.m_btnBand[c.wantColumn]->GetCheck(), 1);
        EXPECT_EQ(e.m_spinGain[c.wantColumn]->GetPos32(), 150);
        EXPECT_EQ(e.m_sldGain[c.wantColumn]->GetPos(), 30);
    }
    // Crossover drags move only the crossover slider and its label.
    Mic(1)->GetHighPassFilter()->SetXoverFreqIndex(100);
    micB->OnCurveDragBand(20);
    EXPECT_EQ(e.m_sldXoverFreq[0]->GetPos(), 100);
    EXPECT_EQ(e.m_lblXoverFreq[0]->text(), QStringLiteral("135.0Hz"));
}

TEST_F(MicPageTest, ScrollingKeepsTheSelection)
{
    // MIC 1: the red caption follows the band, the check mark stays put;
    // MIC 2: the check mark follows too.
    for (CMicPageDlg* page : {static_cast<CMicPageDlg*>(micA.get()), static_cast<CMicPageDlg*>(micB.get())}) {
        CBandEditor& e = *page->Editor();
        e.SetFirstBand(0);
        e.ShowBandWindow(0);
        e.SelectBand(1);
        Slide(*page, e.m_sldScroll, 1);
        EXPECT_EQ(e.SelBand(), 1);
        EXPECT_EQ(e.m_btnBand[0]->text(), QStringLiteral("2"));
        EXPECT_EQ(e.m_btnBand[0]->GetTextColor(), RGB(255, 0, 0));
        EXPECT_EQ(e.m_btnBand[1]->GetTextColor(), RGB(126, 157, 169));
        const bool bSecond = page == micB.get();
        EXPECT_EQ(e.m_btnBand[0]->GetCheck(), bSecond ? 1 : 0);
        EXPECT_EQ(e.m_btnBand[1]->GetCheck(), bSecond ? 0 : 1);
    }
}

TEST_F(MicPageTest, LinkedEditsReachTheUnitForMic1Only)
{
    // page, link, edited channel's flag, copy's flag, copy made
    struct Case {
        bool second;
        int link;
        bool ownFlag, copyFlag, copied;
    } cases[] = {
        {false, 1, true, false, true}, // MIC 1: sent; the copy stays on the PC
        {true, 1, false, true, true},  // MIC 2: kept on the PC; the copy into MIC 1 is sent
        {false, 0, true, false, false},
        {true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        model->SetAllDirty(false);
        gMicLink = c.link;
        CMicPageDlg& page = c.second ? static_cast<CMicPageDlg&>(*micB) : static_cast<CMicPageDlg&>(*micA);
        const int own = c.second ? 1 : 0;
        const int other = 1 - own;
        CBandEditor& e = *page.Editor();
        Band(other, 3)->SetGainIndex(120);
        Mic(other)->SetInputLevel(20);
        model->SetAllDirty(false);
        e.SetFirstBand(0);
        e.ShowBandWindow(0);

        Slide(page, e.m_sldGain[3], 30); // gain index 150
        EXPECT_EQ(Band(own, 3)->GetGainIndex(), 150);
        EXPECT_EQ(Band(own, 3)->IsGainDirty(), c.ownFlag);
        EXPECT_EQ(Band(other, 3)->GetGainIndex(), c.copied ? 150 : 120);
        EXPECT_EQ(Band(other, 3)->IsGainDirty(), c.copied && c.copyFlag);

        Slide(page, page.RowOfSlider(CMicADlg::kIds.nInputLevel + 2 + (c.second ? 2100 - 1803 : 0))->m_sldValue, 33);
        EXPECT_EQ(Mic(own)->GetInputLevel(), 33);
        EXPECT_EQ(Mic(own)->IsInputLevelDirty(), c.ownFlag);
        EXPECT_EQ(Mic(other)->GetInputLevel(), c.copied ? 33 : 20);
        EXPECT_EQ(Mic(other)->IsInputLevelDirty(), c.copied && c.copyFlag);
    }
}

TEST_F(MicPageTest, CrossoverTypeFromMic2MarksBothWhileLinked)
{
    gMicLink = 1;
    SendMessage(micB.get(), WM_DROPLIST_SELECT, WPARAM(CMicBDlg::kIds.nHpNotify), 5);
    EXPECT_EQ(Mic(1)->GetHighPassFilter()->GetXoverType(), 5);
    EXPECT_EQ(Mic(0)->GetHighPassFilter()->GetXoverType(), 5);
    EXPECT_TRUE(Mic(1)->GetHighPassFilter()->IsXoverTypeDirty());
    EXPECT_TRUE(Mic(0)->GetHighPassFilter()->IsXoverTypeDirty());
}

TEST_F(MicPageTest, ValueRowTextsAtTheEnds)
{
    // slider id (MIC 1), position, text
    struct Case {
        int id;
        int pos;
        const char* text;
    } cases[] = {
        {1805, 0, "-10.0dBu"}, {1805, 20, "0.0dBu"},   {1805, 40, "10.0dBu"}, {1808, 4, "4"},
        {1813, 0, "-34.0dBu"}, {1813, 34, "0.0dBu"},   {1816, 0, "0.5ms"},    {1816, 19, "400.0ms"},
        {1819, 0, "Atkx2"},    {1819, 7, "Atkx32"},    {1822, 0, "1.0"},      {1822, 40, "100.0"},
        {1835, 0, "-90.0dBu"}, {1835, 60, "-30.0dBu"},
    };
    for (const Case& c : cases) {
        CValueRow* row = micA->RowOfSlider(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        Slide(*micA, row->m_sldValue, c.pos);
        EXPECT_EQ(row->m_lblValue->text(), QString::fromLatin1(c.text)) << c.id << " " << c.pos;
        EXPECT_EQ(Mic(0)->GetWord(row->Spec().nSlot), c.pos);
    }
}

TEST_F(MicPageTest, ValuesOutsideTheirTablesShowSafely)
{
    // As the unit may send them: nothing is read past a table, nothing is
    // written back, nothing is marked changed.
    CAudioMICData* m = Mic(0);
    m->SetLimitAttack(25);
    m->SetLimitRelease(-3);
    m->SetLimitRatio(400);
    m->SetInputLevel(50); // a formula row: not "15.0dBu" past the slider's end
    CFilter* f = m->GetFilter(0);
    f->SetGainIndex(200);
    f->SetFreqIndex(900);
    model->SetAllDirty(false);
    micA->UpdateControls(0);
    CBandEditor& e = *micA->Editor();
    EXPECT_EQ(micA->RowOfSlider(1816)->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(micA->RowOfSlider(1819)->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(micA->RowOfSlider(1822)->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(micA->RowOfSlider(1822)->m_sldValue->GetPos(), 40); // the slider clamps
    for (const auto& row : micA->Rows()) {
        if (row->Spec().nSlot == CAudioMICData::InputLevel) {
            EXPECT_EQ(row->m_lblValue->text(), UnknownValueText());
            EXPECT_EQ(row->m_sldValue->GetPos(), row->Spec().nMax);
        }
    }
    EXPECT_EQ(e.m_editGain[0]->text(), UnknownValueText());
    EXPECT_EQ(e.m_editFreq[0]->text(), UnknownValueText());
    EXPECT_EQ(m->GetLimitRatio(), 400);
    EXPECT_EQ(f->GetGainIndex(), 200);
    EXPECT_FALSE(f->IsAnyDirty());
    EXPECT_FALSE(m->IsLimitRatioDirty());
}
