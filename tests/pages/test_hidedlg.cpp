// The hidden-settings container and its three hidden EQ pages: the tabs by
// access level, what a tab button sets (gHideTab, gCurEqPage, the curve view,
// the tool bar's EQ Reset and EQ Bypass), the EQ pages' band marking and
// fields, curve reports, and refreshes off screen that leave the curve view
// alone.
#include <gtest/gtest.h>

#include <memory>

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "pageinput.h"
#include "pagemodelfixture.h"
#include "pages/hidden/hidedlg.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"
#include "platform/messages.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCyan = RGB(89, 212, 228);

class HideDlgTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        gDrawCurve = &curve;
        gEqResetButton = new CXPButton(&toolBar);
        gEqBypassButton = new CXPButton(&toolBar);
        hide = std::make_unique<CHideDlg>();
        hide->show();
    }
    void TearDown() override
    {
        hide.reset();
        gDrawCurve = nullptr;
        CPageModelTest::TearDown();
    }
    CHideEqPageDlg* EqPage(int tab) { return dynamic_cast<CHideEqPageDlg*>(hide->SubPage(tab)); }
    // Types into a field and leaves it, which commits the value.
    static void Type(CNumEdit* edit, const QString& text) { TypeInto(edit, text); }

    CDrawCurve curve;
    QWidget toolBar;
    std::unique_ptr<CHideDlg> hide;
};
} // namespace

TEST_F(HideDlgTest, AccessLevelChoosesTabsAndTheModuleTheToolBarActsOn)
{
    // level: the hidden-settings code accepted last (0: none yet). The
    // current access level is 1 throughout, as after the Aux button or code
    // 1: it is not what the container goes by.
    struct Case {
        int level, tabBefore;
        unsigned buttons; // visible tab buttons, bit per tab
        int shown;        // the sub page shown
        int tabAfter, eqPage, route;
    } cases[] = {
        {2, 0, 0xF, 0, 0, kEqHideMusic, 22},
        {2, 3, 0xF, 3, 3, CDrawCurve::kPageHiddenSystem, 22}, // the view keeps its instance
        {2, 2, 0xF, 2, 2, kEqHideMic, 24},
        // Level 3: only the music EQ, which the tool bar's buttons then act on.
        {3, 3, 0x1, 0, 0, kEqHideMusic, 22},
        {3, 1, 0x1, 0, 0, kEqHideMusic, 22},
        // Before any hidden-settings code nothing changes (the page bar's 16 stays).
        {0, 2, 0x1, 0, 2, 16, 22},
        {0, 3, 0x1, 0, 3, 16, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " tab " << c.tabBefore);
        gAccessLevel = 1;
        gHideAccessLevel = c.level;
        gHideTab = c.tabBefore;
        gCurEqPage = 16;
        hide->UpdateControls(0);
        EXPECT_EQ(gHideTab, c.tabAfter);
        EXPECT_EQ(gCurEqPage, c.eqPage);
        for (int t = 0; t < CHideDlg::kTabs; ++t) {
            EXPECT_EQ(hide->TabButton(t)->isVisibleTo(hide.get()), ((c.buttons >> t) & 1) != 0) << t;
            EXPECT_EQ(hide->SubPage(t)->isVisibleTo(hide.get()), t == c.shown) << t;
            EXPECT_EQ(hide->TabButton(t)->GetCheck(), t == c.shown ? 1 : 0) << t;
        }
        if (c.level >= 2) {
            EXPECT_EQ(curve.GetPageID(), c.eqPage);
        }
        EXPECT_EQ(curve.GetIndexRoute(), c.route);
    }
}

TEST_F(HideDlgTest, TabButtonsLightTheToolBarsEqButtons)
{
    gAccessLevel = 2;
    gHideAccessLevel = 2;
    model->m_dataHideMusic.SetEqBypass(1);
    model->GetHideMICData(1)->SetEqBypass(1);
    struct Case {
        int tab, eqPage, route;
        bool eqButtons, bypassLit;
    } cases[] = {
        {1, kEqHideMic, 23, true, false}, {2, kEqHideMic, 24, true, true},
        {3, CDrawCurve::kPageHiddenSystem, 24, false, false}, {0, kEqHideMusic, 22, true, true},
        {0, kEqHideMusic, 22, true, true}, // the chosen tab again runs the whole handler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        gEqBypassButton->SetCheck(0);
        hide->TabButton(c.tab)->click();
        EXPECT_EQ(gHideTab, c.tab);
        EXPECT_EQ(gCurEqPage, c.eqPage);
        EXPECT_EQ(curve.GetPageID(), c.eqPage);
        EXPECT_EQ(curve.GetIndexRoute(), c.route);
        EXPECT_EQ(gEqResetButton->isVisibleTo(&toolBar), c.eqButtons);
        EXPECT_EQ(gEqBypassButton->isVisibleTo(&toolBar), c.eqButtons);
        if (c.eqButtons) {
            EXPECT_EQ(gEqBypassButton->GetCheck(), c.bypassLit ? 1 : 0);
            EXPECT_EQ(gEqBypassButton->GetTextColor(), c.bypassLit ? RGB(100, 255, 255) : RGB(160, 160, 160));
        }
        for (int t = 0; t < CHideDlg::kTabs; ++t) {
            EXPECT_EQ(hide->TabButton(t)->GetCheck(), t == c.tab ? 1 : 0);
            EXPECT_EQ(hide->TabButton(t)->GetTextColor(), t == c.tab ? kWhite : kCyan);
        }
    }
}

TEST_F(HideDlgTest, EqPagesMarkTheChangedBandAndEditTheirRecord)
{
    gAccessLevel = 2;
    gHideAccessLevel = 2;
    hide->TabButton(1)->click();
    CHideEqPageDlg* page = EqPage(1);
    CBandEditor& e = *page->Editor();
    CFilter* band0 = model->GetHideMICData(0)->GetFilter(0);
    CFilter* band2 = model->GetHideMICData(0)->GetFilter(2);
    auto captions = [&] {
        std::vector<COLORREF> out;
        for (int c = 0; c < CHideEqPageDlg::kBands; ++c)
            out.push_back(e.m_btnBand[c]->GetTextColor());
        return out;
    };
    const COLORREF start = RGB(126, 157, 169), sel = RGB(6, 255, 255), was = RGB(109, 136, 147);
    EXPECT_EQ(captions(), std::vector<COLORREF>(5, start));

    // The first band is the selected one: an edit there changes no caption.
    Type(e.m_editGain[0], "20");
    EXPECT_EQ(band0->GetGainIndex(), 180);
    EXPECT_EQ(e.m_editGain[0]->text(), "12.0dB");
    EXPECT_EQ(e.m_sldGain[0]->GetPos(), 0);
    EXPECT_EQ(captions(), std::vector<COLORREF>(5, start));
    // Another band: its caption and the previous one's change, nothing else.
    Type(e.m_editGain[2], "-23.9");
    EXPECT_EQ(band2->GetGainIndex(), 1);
    EXPECT_EQ(e.m_editGain[2]->text(), "-23.8dB");
    EXPECT_EQ(e.m_sldGain[2]->GetPos(), 179);
    EXPECT_EQ(captions(), (std::vector<COLORREF>{was, start, sel, start, start}));
    for (int c = 0; c < CHideEqPageDlg::kBands; ++c)
        EXPECT_EQ(e.m_btnBand[c]->GetCheck(), c == 0 ? 1 : 0); // check states stay
    EXPECT_EQ(gDeviceParamImage.GetWord(23, 1 + 5 * 2 + 2), 1);
    EXPECT_EQ(model->GetHideMICData(1)->GetFilter(2)->GetGainIndex(), 120); // MIC B untouched

    // A band button click does nothing; a drag report of band 3 updates its
    // column; crossover numbers 10 and 11 change nothing.
    e.m_btnBand[4]->click();
    EXPECT_EQ(captions(), (std::vector<COLORREF>{was, start, sel, start, start}));
    model->GetHideMICData(0)->GetFilter(3)->SetGainIndex(150);
    model->GetHideMICData(0)->GetFilter(3)->SetFreqIndex(204);
    page->OnCurveDragBand(3);
    EXPECT_EQ(e.m_spinGain[3]->GetPos32(), 150);
    EXPECT_EQ(e.m_sldGain[3]->GetPos(), 30);
    EXPECT_EQ(e.m_editFreq[3]->text(), "1000.00");
    EXPECT_EQ(captions(), (std::vector<COLORREF>{was, start, was, sel, start}));
    for (const int b : {10, 11, -1}) {
        page->OnCurveDragBand(b);
        page->OnCurveDragQ(b);
    }
    EXPECT_EQ(captions(), (std::vector<COLORREF>{was, start, was, sel, start}));
}

TEST_F(HideDlgTest, RefreshesOffScreenLeaveTheCurveViewAlone)
{
    gAccessLevel = 2;
    gHideAccessLevel = 2;
    hide->TabButton(0)->click();
    ASSERT_EQ(curve.GetIndexRoute(), 22);
    // A hidden-mode load refreshes all three; only the one on screen binds.
    model->GetHideMICData(1)->GetFilter(1)->SetGainIndex(66);
    for (int tab = 0; tab < 3; ++tab)
        hide->SubPage(tab)->UpdateControls(0);
    EXPECT_EQ(curve.GetIndexRoute(), 22);
    EXPECT_EQ(EqPage(2)->Editor()->m_spinGain[1]->GetPos32(), 66);
    // The container itself off screen: nothing moves the view.
    hide->hide();
    curve.SetPageID(kEqMusic);
    curve.SetMusicChannel(1);
    hide->SubPage(0)->UpdateControls(0);
    EXPECT_EQ(curve.GetPageID(), kEqMusic);
    EXPECT_EQ(curve.GetIndexRoute(), 1);
}
