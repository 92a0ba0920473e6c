// The Dynamic EQ page and the effect container through the real main window,
// online with the fake unit: one edit per page reaches the unit as its exact
// frame, the container keeps its tab across page changes, a curve drag on
// Echo B lands in module 6, and each page is rendered for a reviewer.
#include <QApplication>
#include <gtest/gtest.h>

#include "controls/bitmapslider.h"
#include "controls/skin.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodynamiceqdata.h"
#include "model/audioechodata.h"
#include "model/audioreverbdata.h"
#include "model/filter.h"
#include "pages/input/dynamiceqdlg.h"
#include "pages/input/effectdlg.h"
#include "platform/messages.h"
#include "support/onlinewindow.h"

namespace {
class EffectPagesE2eTest : public COnlineWindowTest
{
protected:
    static void Slide(CPageDlg* page, CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page, WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    CEffectDlg* Effect() { return dynamic_cast<CEffectDlg*>(dlg->Page(kPageEffect)); }
    // Drags a band's handle on the curve view as the user does; the view
    // reports the drag to the main window on its next notify tick.
    static void DragOnCurve(const CFilter* band, int dx, int dy)
    {
        const CPoint c = band->GetHandleRect().CenterPoint();
        gDrawCurve->OnMouseMove(c);
        gDrawCurve->OnLButtonDown(c);
        gDrawCurve->OnMouseMove({c.x + dx, c.y + dy});
        gDrawCurve->OnTimer(CDrawCurve::IDT_CURVE_NOTIFY);
        gDrawCurve->OnLButtonUp({c.x + dx, c.y + dy});
    }
    // Edits through the page, then the frames the unit got for it.
    template <class Edit>
    std::vector<Bytes> FramesOf(Edit edit)
    {
        EXPECT_TRUE(Settle());
        const std::size_t mark = Mark();
        edit();
        EXPECT_TRUE(Settle());
        return Since(mark);
    }
};
} // namespace

TEST_F(EffectPagesE2eTest, OneEditPerPageReachesTheUnitAsItsFrame)
{
    // Dynamic EQ: Above on the second band is work type 2 in record word 11.
    ShowPage(kPageDynamicEQ);
    auto* deq = dynamic_cast<CDynamicEQDlg*>(dlg->Page(kPageDynamicEQ));
    ASSERT_NE(deq, nullptr);
    EXPECT_EQ(FramesOf([&] { deq->m_btnWorkType[CDynamicEQDlg::kWorkAbove][1]->click(); }),
              std::vector<Bytes>{Frame9(2, 11, 2)});
    SaveWindow(QStringLiteral("page_dynamiceq"));

    // Echo A, Echo B, reverb: one parameter row each (record words 5, 6, 5).
    ShowPage(kPageEffect);
    CEffectDlg* fx = Effect();
    ASSERT_NE(fx, nullptr);
    struct Case {
        int tab, slider, pos, module, sub;
        const char* image;
    } const cases[] = {
        {CEffectDlg::kTabEchoA, CEchoDlg::IDC_DELAY + 2, 120, 5, 5, "page_echo_a"},
        {CEffectDlg::kTabEchoB, CEchoDlg::IDC_REPEAT + 2, 45, 6, 6, "page_echo_b"},
        {CEffectDlg::kTabReverb, CReverbDlg::IDC_REVERB_TIME + 2, 40, 7, 5, "page_reverb"},
    };
    for (const Case& c : cases) {
        fx->m_btnTab[c.tab]->click();
        auto* page = static_cast<CEqPageDlg*>(fx->SubPage(c.tab));
        CValueRow* row = page->RowOfSlider(c.slider);
        ASSERT_NE(row, nullptr) << c.image;
        EXPECT_EQ(FramesOf([&] { Slide(page, row->m_sldValue, c.pos); }),
                  std::vector<Bytes>{Frame9(c.module, c.sub, c.pos)})
            << c.image;
        SaveWindow(QString::fromLatin1(c.image));
    }
    // Every bitmap the pages asked for is in the skin.
    EXPECT_TRUE(CSkin::UnresolvedRequests().empty());
}

TEST_F(EffectPagesE2eTest, EffectTabSurvivesPageChangesAndTakesCurveDrags)
{
    ShowPage(kPageEffect);
    CEffectDlg* fx = Effect();
    ASSERT_NE(fx, nullptr);
    CEchoDlg* echo = fx->m_pEchoDlg;
    fx->m_btnTab[CEffectDlg::kTabEchoB]->click();
    ShowPage(kPageMusic);
    ShowPage(kPageEffect);
    EXPECT_EQ(fx->m_btnTab[CEffectDlg::kTabEchoB]->GetCheck(), 1);
    EXPECT_EQ(fx->m_btnTab[CEffectDlg::kTabEchoA]->GetCheck(), 0);
    EXPECT_EQ(echo->Unit(), 1);
    EXPECT_EQ(gCurEqPage, kEqEcho);
    EXPECT_EQ(gDrawCurve->GetPageID(), kEqEcho);
    EXPECT_EQ(gDrawCurve->GetIndexRoute(), 6);

    // A drag of band 3 on the curve view changes Echo B, and the page shows it.
    CFilter* b = model->GetEchoData(1)->GetFilter(3);
    const int gainA = model->GetEchoData(0)->GetFilter(3)->GetGainIndex();
    const int freqB = b->GetFreqIndex();
    const std::vector<Bytes> frames = FramesOf([&] { DragOnCurve(b, 30, -40); });
    EXPECT_NE(b->GetFreqIndex(), freqB);
    EXPECT_EQ(echo->Editor()->m_spinGain[3]->GetPos32(), b->GetGainIndex());
    EXPECT_EQ(echo->Editor()->m_spinFreq[3]->GetPos32(), b->GetFreqIndex());
    EXPECT_EQ(echo->Editor()->SelBand(), 3);
    EXPECT_EQ(model->GetEchoData(0)->GetFilter(3)->GetGainIndex(), gainA);
    ASSERT_FALSE(frames.empty());
    for (const Bytes& f : frames)
        EXPECT_EQ(f[4], 6) << "frames for Echo B only";
}

TEST_F(EffectPagesE2eTest, HiddenPagesLeaveTheCurveViewAlone)
{
    // The Music page is shown; refreshing the effect container and the
    // dynamic EQ off screen must not re-point the curve view.
    ShowPage(kPageMusic);
    ASSERT_EQ(gDrawCurve->GetPageID(), kEqMusic);
    gEffectTab = CEffectDlg::kTabReverb;
    Effect()->UpdateControls(0);
    dlg->Page(kPageDynamicEQ)->UpdateControls(0);
    EXPECT_TRUE(Effect()->m_pReverbDlg->isVisibleTo(Effect()));
    EXPECT_EQ(gCurEqPage, kEqMusic);
    EXPECT_EQ(gDrawCurve->GetPageID(), kEqMusic);
    EXPECT_EQ(gDrawCurve->GetIndexRoute(), 0);

    // Showing the Dynamic EQ page selects band 0 there, whatever was edited
    // last; a curve drag then keeps the band the curve view selected.
    ShowPage(kPageDynamicEQ);
    auto* deq = dynamic_cast<CDynamicEQDlg*>(dlg->Page(kPageDynamicEQ));
    CBandEditor& e = *deq->Editor();
    e.m_sldGain[2]->SetPos(50);
    SendMessage(deq, WM_SLIDER_MOVED, WPARAM(e.m_sldGain[2]->GetDlgCtrlID()), 50);
    EXPECT_EQ(gDrawCurve->GetSelFilterIndex(), 2);
    ShowPage(kPageMic1);
    ShowPage(kPageDynamicEQ);
    EXPECT_EQ(gDrawCurve->GetPageID(), kEqDynamic);
    EXPECT_EQ(gDrawCurve->GetSelFilterIndex(), 0);
    CFilter* band = model->m_dataDynamicEQ.GetFilter(1);
    const std::vector<Bytes> frames = FramesOf([&] { DragOnCurve(band, 20, 25); });
    EXPECT_EQ(gDrawCurve->GetSelFilterIndex(), 1);
    EXPECT_EQ(e.m_spinGain[1]->GetPos32(), band->GetGainIndex());
    EXPECT_EQ(e.m_spinFreq[1]->GetPos32(), band->GetFreqIndex());
    ASSERT_FALSE(frames.empty());
    for (const Bytes& f : frames)
        EXPECT_EQ(f[4], 2);
}
