// The table of pages: what the page bar, the tool bar, the curve routing and
// the curve model look up instead of switching on the page number.
#include <gtest/gtest.h>

#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"

namespace {
class PageTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetPageGlobals();
        ResetModelGlobals();
        gCurPage = 0;
    }
    CPageTable table;
    CAudioData model;
};
} // namespace

TEST_F(PageTableTest, CurveReportsRouteByModule)
{
    // module, page, tab
    struct Case {
        int module, page, tab;
    } cases[] = {
        {0, kPageMusic, -1},  {1, kPageMusic, -1},   {2, kPageDynamicEQ, -1}, {3, kPageMic1, -1},
        {4, kPageMic2, -1},   {5, kPageEffect, 0},   {6, kPageEffect, 1},     {7, kPageEffect, 2},
        {8, kPageMainOut, -1}, {11, kPageMainOut, -1}, {12, kPageAround, -1},  {15, kPageAround, -1},
        {16, kPageCen, -1},   {17, kPageCen, -1},    {18, kPageSub, -1},      {19, kPageSub, -1},
        {20, kPageRecordScore, -1}, {21, kPageAux, -1}, {22, kPageHidden, 0},  {23, kPageHidden, 1},
        {24, kPageHidden, 2}, {CDrawCurve::kSoundEnhanceMicRoute, kPageAux, SPageRow::kSecondEq},
    };
    for (const Case& c : cases) {
        const SPageRow* row = table.OfModule(c.module);
        ASSERT_NE(row, nullptr) << c.module;
        EXPECT_EQ(row->nPage, c.page) << c.module;
        EXPECT_EQ(row->nTab, c.tab) << c.module;
    }
    for (const int stray : {-1, 25, 26, 30, 32})
        EXPECT_EQ(table.OfModule(stray), nullptr) << stray;
}

TEST_F(PageTableTest, ShownRowFollowsTheContainerTabs)
{
    // page, tab global value, curve page of the shown row
    struct Case {
        int page, tab, eqPage;
    } cases[] = {
        {kPageEffect, 0, kEqEcho},      {kPageEffect, 1, kEqEcho},    {kPageEffect, 2, kEqReverb},
        {kPageHidden, 0, kEqHideMusic}, {kPageHidden, 2, kEqHideMic}, {kPageHidden, 3, CDrawCurve::kPageHiddenSystem},
    };
    for (const Case& c : cases) {
        gCurPage = c.page;
        gEffectTab = gHideTab = c.tab;
        ASSERT_NE(table.Shown(), nullptr);
        EXPECT_EQ(table.Shown()->nEqPage, c.eqPage) << c.page << "/" << c.tab;
        // The page bar's own row is the container's, whatever the tab.
        EXPECT_EQ(table.Row(c.page)->nTab, SPageRow::kNoTab);
    }
    EXPECT_EQ(table.Row(kPageCount), nullptr);
}

TEST_F(PageTableTest, InstancesAndChannels)
{
    // curve page, channel, the model object and band set the curve model draws
    gMicChannel = 1;
    gMainOutChannel = 3;
    struct Case {
        int eqPage, channel;
        CAudioModuleData* want;
        int part;
    } cases[] = {
        {kEqMusic, 1, model.GetMusicData(1), 0},          {kEqMic, 1, model.GetMICData(1), 0},
        {kEqEcho, 1, model.GetEchoData(1), 0},            {kEqReverb, 0, &model.m_dataReverb, 0},
        {kEqMainOut, 3, model.GetMainOutData(3), 0},      {kEqHideMic, 1, model.GetHideMICData(1), 0},
        {kEqSoundEnhanceMusic, 0, &model.m_dataSoundEnhance, 0},
        {kEqSoundEnhanceMic, 0, &model.m_dataSoundEnhance, 1},
    };
    for (const Case& c : cases) {
        const SPageRow* row = table.OfEqPage(c.eqPage);
        ASSERT_NE(row, nullptr) << c.eqPage;
        EXPECT_EQ(CPageTable::Instance(*row, &model, c.channel), c.want) << c.eqPage;
        EXPECT_EQ(row->nEqPart, c.part) << c.eqPage;
    }
    // A page's own channel global decides the shown instance.
    EXPECT_EQ(CPageTable::Instance(*table.Row(kPageMic1), &model), model.GetMICData(1));
    EXPECT_EQ(CPageTable::Instance(*table.Row(kPageMainOut), &model), model.GetMainOutData(3));
    // No page, no model, or a channel outside the route: nothing.
    EXPECT_EQ(table.OfEqPage(10), nullptr);
    EXPECT_EQ(CPageTable::Instance(*table.Row(kPageMusic), nullptr), nullptr);
    EXPECT_EQ(CPageTable::Instance(*table.Row(kPageMusic), &model, 2), nullptr);
}

TEST_F(PageTableTest, ToolBarAndResetData)
{
    using R = SPageRow;
    // page, tools, Left caption slot, first reset target, targets per channel
    struct Case {
        int page;
        unsigned tools;
        int sideSlot, resetTarget, span;
    } cases[] = {
        {kPageMusic, R::kToolChannels | R::kToolReset | R::kToolBypass, 7, 0, 1},
        {kPageDynamicEQ, R::kToolReset, -1, 2, 0},
        {kPageMic2, R::kToolChannels | R::kToolReset | R::kToolBypass, 9, 3, 1},
        {kPageMainOut, R::kToolChannels | R::kToolScene | R::kToolReset | R::kToolBypass, 11, 8, 2},
        {kPageAround, R::kToolChannels | R::kToolScene | R::kToolReset | R::kToolBypass, 13, 10, 2},
        {kPageCen, R::kToolScene | R::kToolReset | R::kToolBypass, -1, 12, 0},
        {kPageSub, R::kToolScene | R::kToolReset | R::kToolBypass, -1, 13, 0},
        {kPageRecordScore, R::kToolReset | R::kToolBypass, -1, 14, 0},
        {kPageSoundEnhance, 0, -1, -1, 0},
        {kPageAux, 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        const SPageRow* row = table.Row(c.page);
        ASSERT_NE(row, nullptr) << c.page;
        EXPECT_EQ(row->nTools, c.tools) << c.page;
        EXPECT_EQ(row->nSideTextSlot, c.sideSlot) << c.page;
        EXPECT_EQ(row->nResetTarget, c.resetTarget) << c.page;
        EXPECT_EQ(row->nResetSpan, c.span) << c.page;
    }
}
