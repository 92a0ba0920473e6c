// The effect container and its Echo and Reverb pages, headless: parameter
// texts at the ends of their ranges, the phase switches, which echo unit the
// page edits, crossover reports, values from the unit outside their tables,
// and the container's tab rules.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "model/audioechodata.h"
#include "model/audioreverbdata.h"
#include "model/filter.h"
#include "pagemodelfixture.h"
#include "pages/input/effectdlg.h"
#include "pages/valuerow.h"
#include "platform/messages.h"

namespace {
class EffectPagesTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        fx = std::make_unique<CEffectDlg>();
        echo = fx->m_pEchoDlg;
        reverb = fx->m_pReverbDlg;
        echo->UpdateControls(0);
        reverb->UpdateControls(0);
    }
    static void Slide(CEffectPageDlg* page, CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page, WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    CAudioEchoData* Echo(int n) { return model->GetEchoData(n); }
    CAudioReverbData& Reverb() { return model->m_dataReverb; }

    std::unique_ptr<CEffectDlg> fx;
    CEchoDlg* echo = nullptr;
    CReverbDlg* reverb = nullptr;
};
} // namespace

TEST_F(EffectPagesTest, ParameterTextsAtTheEndsOfTheirRanges)
{
    // page, caption id of the row, position, text; the word stored is the position
    struct Case {
        bool bReverb;
        int caption, pos;
        const char* text;
    } const cases[] = {
        {false, CEchoDlg::IDC_EFFECT_VOLUME, 100, "100%"},  {false, CEchoDlg::IDC_DIRECT_VOLUME, 0, "0%"},
        {false, CEchoDlg::IDC_PRE_DELAY, 0, "-100ms"},      {false, CEchoDlg::IDC_PRE_DELAY, 250, "150ms"},
        {false, CEchoDlg::IDC_DELAY, 0, "0ms"},             {false, CEchoDlg::IDC_DELAY, 250, "500ms"},
        {false, CEchoDlg::IDC_REPEAT, 90, "90%"},           {false, CEchoDlg::IDC_RIGHT_PRE_DELAY, 50, "50%"},
        {false, CEchoDlg::IDC_RIGHT_DELAY, 0, "-50%"},      {false, CEchoDlg::IDC_RIGHT_DELAY, 100, "50%"},
        {true, CReverbDlg::IDC_PRE_DELAY, 0, "0ms"},        {true, CReverbDlg::IDC_PRE_DELAY, 100, "200ms"},
        {true, CReverbDlg::IDC_REVERB_TIME, 0, "0.0ms"},    {true, CReverbDlg::IDC_REVERB_TIME, 1, "63.0ms"},
        {true, CReverbDlg::IDC_REVERB_TIME, 3, "188.0ms"},  {true, CReverbDlg::IDC_REVERB_TIME, 80, "5000.0ms"},
        {true, CReverbDlg::IDC_EFFECT_VOLUME, 100, "100%"},
    };
    for (const Case& c : cases) {
        CEffectPageDlg* page = c.bReverb ? static_cast<CEffectPageDlg*>(reverb) : echo;
        CAudioModuleData* data = c.bReverb ? static_cast<CAudioModuleData*>(&Reverb()) : Echo(0);
        CValueRow* row = page->RowOfSlider(c.caption + 2);
        ASSERT_NE(row, nullptr) << c.caption;
        Slide(page, row->m_sldValue, c.pos);
        EXPECT_EQ(row->m_lblValue->text(), QString::fromLatin1(c.text)) << c.caption << " " << c.pos;
        EXPECT_EQ(data->GetWord(row->Spec().nSlot), c.pos) << c.caption;
        EXPECT_TRUE(data->IsWordDirty(row->Spec().nSlot));
    }
}

TEST_F(EffectPagesTest, PhaseSwitchesToggleTheirWord)
{
    struct Case {
        CEffectPageDlg* page;
        CXPButton* btn;
        CAudioModuleData* data;
        int slot;
    } const cases[] = {
        {echo, echo->m_btnEffectPhase, Echo(0), CAudioEchoData::EffectPhase},
        {echo, echo->m_btnDirectPhase, Echo(0), CAudioEchoData::DirectPhase},
        {reverb, reverb->m_btnEffectPhase, &Reverb(), CAudioReverbData::EffectPhase},
        {reverb, reverb->m_btnDirectPhase, &Reverb(), CAudioReverbData::DirectPhase},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.btn->text(), QStringLiteral("-"));
        for (const auto& [caption, word] : {std::pair{"+", 1}, std::pair{"-", 0}}) {
            model->SetAllDirty(false);
            c.btn->click();
            EXPECT_EQ(c.btn->text(), QString::fromLatin1(caption));
            EXPECT_EQ(c.data->GetWord(c.slot), word);
            EXPECT_TRUE(c.data->IsWordDirty(c.slot));
            EXPECT_EQ(c.btn->GetCheck(), 1) << "the switch keeps its check state";
        }
        // A refresh shows any word that is not 0 as "+".
        c.data->SetWord(c.slot, 3);
        c.page->UpdateControls(0);
        EXPECT_EQ(c.btn->text(), QStringLiteral("+"));
        c.data->SetWord(c.slot, 0);
        c.page->UpdateControls(0);
    }
}

TEST_F(EffectPagesTest, EchoPageEditsTheUnitItIsBoundTo)
{
    Echo(0)->SetDelay(10);
    Echo(1)->SetDelay(200);
    Echo(1)->GetFilter(4)->SetGainIndex(150);
    CValueRow* delay = echo->RowOfSlider(CEchoDlg::IDC_DELAY + 2);
    CBandEditor& e = *echo->Editor();

    echo->UpdateControls(1);
    EXPECT_EQ(echo->Unit(), 1);
    EXPECT_EQ(delay->m_lblValue->text(), QStringLiteral("400ms"));
    EXPECT_EQ(e.m_spinGain[4]->GetPos32(), 150);
    model->SetAllDirty(false);
    Slide(echo, e.m_sldGain[2], 40);
    Slide(echo, delay->m_sldValue, 60);
    EXPECT_EQ(Echo(1)->GetFilter(2)->GetGainIndex(), 140);
    EXPECT_EQ(Echo(1)->GetDelay(), 60);
    EXPECT_EQ(Echo(0)->GetFilter(2)->GetGainIndex(), 120);
    EXPECT_EQ(Echo(0)->GetDelay(), 10);
    EXPECT_FALSE(Echo(0)->IsDelayDirty());
    EXPECT_EQ(e.SelBand(), 2) << "an edit selects its band";

    // No echo unit 2: the page stays on B. ReloadBands rebinds the unit.
    echo->UpdateControls(2);
    echo->ReloadBands(-1);
    EXPECT_EQ(echo->Unit(), 1);
    echo->ReloadBands(0);
    EXPECT_EQ(echo->Unit(), 0);
    EXPECT_EQ(e.m_spinGain[4]->GetPos32(), 120);
    // The reverb has one instance, whatever the argument.
    Reverb().GetFilter(1)->SetGainIndex(90);
    reverb->ReloadBands(2);
    EXPECT_EQ(reverb->Editor()->m_spinGain[1]->GetPos32(), 90);
}

TEST_F(EffectPagesTest, CrossoverReportsAndListChoices)
{
    // The crossover sides are bands 7 (high-pass) and 8 (low-pass) of both pages.
    for (CEffectPageDlg* page : {static_cast<CEffectPageDlg*>(echo), static_cast<CEffectPageDlg*>(reverb)}) {
        CAudioModuleData* data = page->UnitData();
        CBandEditor& e = *page->Editor();
        data->GetHighPassFilter()->SetXoverFreqIndex(100);
        data->GetLowPassFilter()->SetXoverFreqIndex(300);
        data->GetFilter(6)->SetGainIndex(30);
        page->OnCurveDragBand(7);
        EXPECT_EQ(e.m_sldXoverFreq[0]->GetPos(), 100);
        EXPECT_EQ(e.m_lblXoverFreq[0]->text(), QStringLiteral("135.0Hz"));
        EXPECT_NE(e.m_sldXoverFreq[1]->GetPos(), 300);
        page->OnCurveDragBand(8);
        EXPECT_EQ(e.m_sldXoverFreq[1]->GetPos(), 300);
        page->OnCurveDragQ(7);
        page->OnCurveDragQ(8);
        EXPECT_NE(e.m_spinGain[6]->GetPos32(), 30) << "no column follows a crossover report";

        // The first list item is "Bypass", crossover type 0.
        const int notify = e.Config().lp.nNotify;
        SendMessage(page, WM_DROPLIST_SELECT, WPARAM(notify), 4);
        EXPECT_EQ(data->GetLowPassFilter()->GetXoverType(), 4);
        SendMessage(page, WM_DROPLIST_SELECT, WPARAM(notify), 0);
        e.RefreshXover();
        EXPECT_EQ(data->GetLowPassFilter()->GetXoverType(), 0);
        EXPECT_EQ(e.m_cmbXoverType[1]->text(), QStringLiteral("Bypass"));
    }
}

TEST_F(EffectPagesTest, ValuesOutsideTheirTablesShowSafely)
{
    // As a read from the unit leaves them (record words 5 and 6 of module 7).
    Reverb().StoreToImage();
    gDeviceParamImage.SetWord(7, 5, 200);
    gDeviceParamImage.SetWord(7, 6, 20);
    Reverb().LoadFromImage();
    model->SetAllDirty(false);
    reverb->UpdateControls(0);
    CBandEditor& e = *reverb->Editor();
    CValueRow* time = reverb->RowOfSlider(CReverbDlg::IDC_REVERB_TIME + 2);
    EXPECT_EQ(time->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(time->m_sldValue->GetPos(), 80);
    EXPECT_EQ(e.m_cmbXoverType[0]->text(), UnknownValueText());
    EXPECT_EQ(Reverb().GetReverbTime(), 200);
    EXPECT_EQ(Reverb().GetHighPassFilter()->GetXoverType(), 20);
    EXPECT_FALSE(Reverb().IsReverbTimeDirty());
    EXPECT_FALSE(Reverb().GetHighPassFilter()->IsAnyDirty());

    // Rows whose text is worked out by a formula (volume 101 would read
    // "101%", pre-delay 251 "151ms") read "--" just past either end too.
    for (const auto& row : echo->Rows()) {
        const SValueRowSpec& s = row->Spec();
        for (const int v : {s.nMin - 1, s.nMax + 1}) {
            SCOPED_TRACE(testing::Message() << "slot " << s.nSlot << " word " << v);
            Echo(0)->SetWord(s.nSlot, std::int16_t(v));
            model->SetAllDirty(false);
            echo->UpdateControls(0);
            EXPECT_EQ(row->m_lblValue->text(), UnknownValueText());
            EXPECT_EQ(row->m_sldValue->GetPos(), v < s.nMin ? s.nMin : s.nMax);
            EXPECT_EQ(Echo(0)->GetWord(s.nSlot), v);
            EXPECT_FALSE(Echo(0)->IsWordDirty(s.nSlot));
        }
    }
}

TEST_F(EffectPagesTest, TabsShowTheirSubPageAndKeepTheTab)
{
    // At start: Echo A lit, the Echo page bound to unit A, the Reverb page hidden.
    EXPECT_EQ(fx->m_btnTab[CEffectDlg::kTabEchoA]->GetCheck(), 1);
    EXPECT_FALSE(echo->isHidden());
    EXPECT_TRUE(reverb->isHidden());
    EXPECT_EQ(fx->SubPage(CEffectDlg::kTabEchoB), echo);
    EXPECT_EQ(fx->SubPage(CEffectDlg::kTabReverb), reverb);

    Echo(1)->SetRepeat(77);
    // tab clicked, echo unit bound afterwards (−1: the reverb shows)
    struct Case {
        int tab, unit;
    } const cases[] = {{CEffectDlg::kTabEchoB, 1}, {CEffectDlg::kTabReverb, -1}, {CEffectDlg::kTabEchoA, 0}};
    for (const Case& c : cases) {
        fx->m_btnTab[c.tab]->click();
        EXPECT_EQ(gEffectTab, c.tab);
        for (int t = 0; t < CEffectDlg::kTabCount; ++t)
            EXPECT_EQ(fx->m_btnTab[t]->GetCheck(), t == c.tab ? 1 : 0) << c.tab;
        EXPECT_EQ(echo->isHidden(), c.unit < 0);
        EXPECT_EQ(reverb->isHidden(), c.unit >= 0);
        if (c.unit >= 0) {
            EXPECT_EQ(echo->Unit(), c.unit);
        }
        // The container is off screen: the shown page's curve id stays.
        EXPECT_EQ(gCurEqPage, kEqMusic);
    }

    // Coming back to the page shows the tab kept in gEffectTab.
    gEffectTab = CEffectDlg::kTabEchoB;
    fx->UpdateControls(0);
    EXPECT_EQ(fx->m_btnTab[CEffectDlg::kTabEchoB]->GetCheck(), 1);
    EXPECT_EQ(echo->Unit(), 1);
    EXPECT_EQ(echo->RowOfSlider(CEchoDlg::IDC_REPEAT + 2)->m_lblValue->text(), QStringLiteral("77%"));
    // Any other tab value changes nothing.
    gEffectTab = 5;
    fx->UpdateControls(0);
    EXPECT_EQ(fx->m_btnTab[CEffectDlg::kTabEchoB]->GetCheck(), 1);
    EXPECT_FALSE(echo->isHidden());
}
