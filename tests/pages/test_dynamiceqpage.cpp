// The Dynamic EQ page, headless: what a fresh model shows, the dynamics rows
// at the ends of their tables, the work-type buttons, values from the unit
// outside their tables, and curve drags that leave the selection to the
// curve view.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "model/audiodynamiceqdata.h"
#include "model/filter.h"
#include "pagemodelfixture.h"
#include "pages/input/dynamiceqdlg.h"
#include "pages/valuerow.h"
#include "platform/messages.h"

namespace {
using D = CAudioDynamicEQData;

class DynamicEQPageTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        page = std::make_unique<CDynamicEQDlg>();
        page->UpdateControls(0);
    }

    D& Deq() { return model->m_dataDynamicEQ; }
    CBandEditor& E() { return *page->Editor(); }
    void Slide(CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page.get(), WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    QString Value(int p, int b) { return page->DynamicsRow(p, b)->m_lblValue->text(); }
    // The lit work type of a band, or −1 when not exactly one is lit.
    int LitWorkType(int b)
    {
        int lit = -1;
        for (int w = 0; w < CDynamicEQDlg::kWorkTypes; ++w) {
            if (page->m_btnWorkType[w][b]->GetCheck() == 1) {
                if (lit >= 0)
                    return -1;
                lit = w;
            }
        }
        return lit;
    }

    std::unique_ptr<CDynamicEQDlg> page;
};
} // namespace

TEST_F(DynamicEQPageTest, FreshModelShowsItsDefaults)
{
    const char* const freq[D::kBands] = {"28.90", "236.00", "4320.00"};
    for (int b = 0; b < D::kBands; ++b) {
        EXPECT_EQ(LitWorkType(b), CDynamicEQDlg::kWorkOff) << b;
        EXPECT_EQ(Value(D::Threshold, b), QStringLiteral("-40.0dBu"));
        EXPECT_EQ(Value(D::Attack, b), QStringLiteral("4.0ms"));
        EXPECT_EQ(Value(D::Release, b), QStringLiteral("Atkx2"));
        EXPECT_EQ(Value(D::Ratio, b), QStringLiteral("1.2"));
        EXPECT_EQ(E().m_btnType[kFilterPeak][b]->GetCheck(), 1);
        EXPECT_EQ(E().m_editGain[b]->text(), QStringLiteral("0.0dB"));
        EXPECT_EQ(E().m_editFreq[b]->text(), QString::fromLatin1(freq[b]));
        // The band numbers are marks, not a selection: all three stay checked.
        EXPECT_EQ(page->m_btnBandNumber[b]->GetCheck(), 1);
    }
}

TEST_F(DynamicEQPageTest, DynamicsTextsAtTheEndsOfTheirTables)
{
    // parameter, band, position, text; the word stored is the position
    struct Case {
        int param, band, pos;
        const char* text;
    } const cases[] = {
        {D::Threshold, 0, 0, "-60.0dBu"}, {D::Threshold, 1, 60, "0.0dBu"}, {D::Attack, 2, 0, "0.5ms"},
        {D::Attack, 0, 19, "400.0ms"},    {D::Release, 1, 0, "Atkx2"},     {D::Release, 2, 7, "Atkx32"},
        {D::Ratio, 0, 0, "1.0"},          {D::Ratio, 1, 39, "30.0"},       {D::Ratio, 2, 40, "100.0"},
    };
    for (const Case& c : cases) {
        model->SetAllDirty(false);
        CValueRow* row = page->DynamicsRow(c.param, c.band);
        ASSERT_NE(row, nullptr);
        Slide(row->m_sldValue, c.pos);
        EXPECT_EQ(row->m_lblValue->text(), QString::fromLatin1(c.text)) << c.param << " " << c.pos;
        EXPECT_EQ(Deq().GetWord(D::Slot(c.param, c.band)), c.pos);
        EXPECT_TRUE(Deq().IsWordDirty(D::Slot(c.param, c.band)));
        // Record word 10b + 7 + parameter carries it.
        EXPECT_EQ(gDeviceParamImage.GetWord(2, 10 * c.band + 7 + (c.param - D::Threshold)), c.pos);
    }
}

TEST_F(DynamicEQPageTest, WorkTypeButtonsLightAndStoreTheirBandOnly)
{
    struct Case {
        int band, work;
    } const cases[] = {
        {1, CDynamicEQDlg::kWorkAbove}, {1, CDynamicEQDlg::kWorkBelow}, {2, CDynamicEQDlg::kWorkOff}, {0, 2},
    };
    for (const Case& c : cases) {
        const int before[D::kBands] = {LitWorkType(0), LitWorkType(1), LitWorkType(2)};
        model->SetAllDirty(false);
        page->m_btnWorkType[c.work][c.band]->click();
        EXPECT_EQ(LitWorkType(c.band), c.work);
        EXPECT_EQ(Deq().GetWorkType(c.band), c.work);
        EXPECT_TRUE(Deq().IsWorkTypeDirty(c.band));
        EXPECT_EQ(gDeviceParamImage.GetWord(2, 10 * c.band + 1), c.work);
        for (int b = 0; b < D::kBands; ++b) {
            if (b != c.band) {
                EXPECT_EQ(LitWorkType(b), before[b]);
                EXPECT_FALSE(Deq().IsWorkTypeDirty(b));
            }
        }
    }
    // A work type the unit sent outside 0..2 leaves the buttons as they are.
    Deq().SetWorkType(7, 1);
    page->UpdateControls(0);
    EXPECT_EQ(LitWorkType(1), CDynamicEQDlg::kWorkBelow);
}

TEST_F(DynamicEQPageTest, ValuesOutsideTheirTablesShowSafely)
{
    Deq().SetThreshold(70, 0);
    Deq().SetAttack(25, 0);
    Deq().SetRelease(-3, 1);
    Deq().SetRatio(400, 2);
    Deq().GetFilter(2)->SetFreqIndex(900);
    model->SetAllDirty(false);
    page->UpdateControls(0);
    EXPECT_EQ(Value(D::Threshold, 0), UnknownValueText()); // past the slider's end, though no table
    EXPECT_EQ(Value(D::Attack, 0), UnknownValueText());
    EXPECT_EQ(Value(D::Release, 1), UnknownValueText());
    EXPECT_EQ(Value(D::Ratio, 2), UnknownValueText());
    EXPECT_EQ(page->DynamicsRow(D::Ratio, 2)->m_sldValue->GetPos(), 40); // the slider clamps
    EXPECT_EQ(E().m_editFreq[2]->text(), UnknownValueText());
    // Shown, not written back.
    EXPECT_EQ(Deq().GetAttack(0), 25);
    EXPECT_EQ(Deq().GetRatio(2), 400);
    EXPECT_EQ(Deq().GetFilter(2)->GetFreqIndex(), 900);
    for (int s = 0; s < Deq().GetWordCount(); ++s)
        EXPECT_FALSE(Deq().IsWordDirty(s)) << s;
    EXPECT_FALSE(Deq().GetFilter(2)->IsAnyDirty());
}

TEST_F(DynamicEQPageTest, CurveDragsUpdateTheColumnAndLeaveTheSelection)
{
    const COLORREF colour = page->m_btnBandNumber[0]->GetTextColor();
    CFilter* f = Deq().GetFilter(2);
    f->SetGainIndex(150);
    f->SetFreqIndex(200);
    page->OnCurveDragBand(2);
    EXPECT_EQ(E().m_spinGain[2]->GetPos32(), 150);
    EXPECT_EQ(E().m_sldGain[2]->GetPos(), 30);
    EXPECT_EQ(E().m_spinFreq[2]->GetPos32(), 200);
    EXPECT_EQ(E().SelBand(), 0) << "the curve view keeps the band it selected";
    for (int b = 0; b < D::kBands; ++b) {
        EXPECT_EQ(page->m_btnBandNumber[b]->GetCheck(), 1);
        EXPECT_EQ(page->m_btnBandNumber[b]->GetTextColor(), colour);
    }
    // A Q step on a shelf band shows its slope.
    f->SetType(kFilterHighShelf);
    f->SetSlopeIndex(9);
    page->ReloadBands(0);
    f->SetSlopeIndex(11);
    page->OnCurveDragQ(2);
    EXPECT_EQ(E().m_spinQ[2]->GetPos32(), 11);
    // Reports past the third band change nothing.
    for (int b = 0; b < D::kBands; ++b)
        Deq().GetFilter(b)->SetGainIndex(10);
    page->OnCurveDragBand(3);
    page->OnCurveDragQ(3);
    EXPECT_EQ(E().m_spinGain[0]->GetPos32(), 120);
    EXPECT_EQ(E().m_spinGain[2]->GetPos32(), 150);
}

TEST_F(DynamicEQPageTest, ReloadBandsLeavesTheDynamicsAlone)
{
    // The tool bar's EQ Reset reloads the bands only.
    Deq().SetRatio(30, 0);
    Deq().SetWorkType(CDynamicEQDlg::kWorkAbove, 0);
    Deq().GetFilter(0)->SetGainIndex(60);
    page->ReloadBands(0);
    EXPECT_EQ(E().m_spinGain[0]->GetPos32(), 60);
    EXPECT_EQ(Value(D::Ratio, 0), QStringLiteral("1.2"));
    EXPECT_EQ(LitWorkType(0), CDynamicEQDlg::kWorkOff);
}
