// The output pages on their own, headless: which channel each control edits
// and the partner copies of a linked left/right pair (the limiter's copy from
// the scene's left channel included), the value texts at the ends of their
// ranges, values from the unit outside their tables, the record page's band
// selection, and the sound enhance page's limits, gain step and mode recall.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/parentspy.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "pageinput.h"
#include "pageshown.h"
#include "pagemodelfixture.h"
#include "pages/output/arounddlg.h"
#include "pages/output/cendlg.h"
#include "pages/output/mainoutdlg.h"
#include "pages/output/recordscoredlg.h"
#include "pages/output/soundenhancedlg.h"
#include "pages/output/subdlg.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"
#include "pages/valuerow.h"
#include "platform/messages.h"
#include "platform/prompt.h"

namespace {
class OutputPageTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        ResetLinkState();
        mainOut = std::make_unique<CMainOutDlg>();
        around = std::make_unique<CAroundDlg>();
        cen = std::make_unique<CCenDlg>();
        sub = std::make_unique<CSubDlg>();
        record = std::make_unique<CRecordScoreDlg>();
    }
    void TearDown() override
    {
        CPrompt::SetResponder(nullptr);
        CPageModelTest::TearDown();
    }

    // A page's control by its id.
    template <class T> static T* ById(QWidget* page, int nId)
    {
        for (T* w : page->findChildren<T*>())
            if (w->GetDlgCtrlID() == nId)
                return w;
        return nullptr;
    }

    std::unique_ptr<CMainOutDlg> mainOut;
    std::unique_ptr<CAroundDlg> around;
    std::unique_ptr<CCenDlg> cen;
    std::unique_ptr<CSubDlg> sub;
    std::unique_ptr<CRecordScoreDlg> record;
};

constexpr int kSame = -1000; // the channel keeps the value it had
} // namespace

TEST_F(OutputPageTest, SidePagesEditTheirChannelsAndCopyToTheOtherSide)
{
    using Act = std::function<void(COutputPageDlg&, const SOutputFamilyIds&)>;
    using Get = std::function<int(CAudioModuleData&)>;
    using Dirty = std::function<bool(CAudioModuleData&)>;
    auto word = [](int slot) { return Get([slot](CAudioModuleData& d) { return int(d.GetWord(slot)); }); };
    auto wordDirty = [](int slot) { return Dirty([slot](CAudioModuleData& d) { return d.IsWordDirty(slot); }); };
    const Get gain3 = [](CAudioModuleData& d) { return int(d.GetFilter(3)->GetGainIndex()); };
    const Dirty gain3Dirty = [](CAudioModuleData& d) { return d.GetFilter(3)->IsGainDirty(); };
    const Act gainSlider = [](COutputPageDlg& p, const SOutputFamilyIds&) {
        p.Editor()->SetFirstBand(0);
        SlideTo(&p, p.Editor()->m_sldGain[3], 30); // gain index 150
    };
    auto row = [](int SOutputFamilyIds::*first, int step, int pos) {
        return Act([first, step, pos](COutputPageDlg& p, const SOutputFamilyIds& ids) {
            SlideTo(&p, p.ValueRow(ids.*first + step)->m_sldValue, pos);
        });
    };
    const int kLimit = 12, kDelay = 10, kMute = 11, kMusicPhase = 1;
    // link, bound channel, gSceneMode; the edit; the value and flag read on
    // each channel; channels 0..3 afterwards (kSame: untouched) and their flags.
    struct Case
    {
        const char* name;
        int link, bound, scene;
        Act act;
        Get get;
        Dirty dirty;
        int want[4];
        bool wantDirty[4];
    } cases[] = {
        {"gain, left bound", 1, 0, 0, gainSlider, gain3, gain3Dirty, {150, kSame, 150, kSame}, {1, 0, 0, 0}},
        {"gain, right bound", 1, 2, 0, gainSlider, gain3, gain3Dirty, {150, kSame, 150, kSame}, {1, 0, 1, 0}},
        {"gain, unlinked", 0, 0, 0, gainSlider, gain3, gain3Dirty, {150, kSame, kSame, kSame}, {1, 0, 0, 0}},
        {"level, Disco right",
         1,
         3,
         1,
         row(&SOutputFamilyIds::nLevelFirst, 2, 150),
         word(0),
         wordDirty(0),
         {kSame, 150, kSame, 150},
         {0, 1, 0, 1}},
        // The limiter is stored in the scene's left channel and copied from
        // there, whichever side is bound, so the copy never undoes the edit.
        {"limiter, right bound",
         1,
         2,
         0,
         row(&SOutputFamilyIds::nLimitFirst, 2, 25),
         word(kLimit),
         wordDirty(kLimit),
         {25, kSame, 25, kSame},
         {1, 0, 0, 0}},
        {"limiter, unlinked",
         0,
         3,
         1,
         row(&SOutputFamilyIds::nLimitFirst, 2, 25),
         word(kLimit),
         wordDirty(kLimit),
         {kSame, 25, kSame, kSame},
         {0, 1, 0, 0}},
        // A scene outside 0..1 counts as Sing.
        {"limiter, scene 5",
         1,
         2,
         5,
         row(&SOutputFamilyIds::nLimitFirst, 2, 25),
         word(kLimit),
         wordDirty(kLimit),
         {25, kSame, 25, kSame},
         {1, 0, 0, 0}},
        {"left delay, linked",
         1,
         0,
         1,
         row(&SOutputFamilyIds::nDelayFirst, 2, 300),
         word(kDelay),
         wordDirty(kDelay),
         {kSame, 300, kSame, kSame},
         {0, 1, 0, 0}},
        {"right delay, left bound",
         1,
         0,
         0,
         row(&SOutputFamilyIds::nDelayFirst, 5, 300),
         word(kDelay),
         wordDirty(kDelay),
         {kSame, kSame, 300, kSame},
         {0, 0, 1, 0}},
        {"phase, Disco left",
         1,
         1,
         1,
         [](COutputPageDlg& p, const SOutputFamilyIds&) { p.m_btnPhase[0]->click(); },
         word(kMusicPhase),
         wordDirty(kMusicPhase),
         {kSame, 1, kSame, 1},
         {0, 1, 0, 0}},
        {"right mute, linked",
         1,
         0,
         1,
         [](COutputPageDlg& p, const SOutputFamilyIds&) { p.m_btnMute[1]->click(); },
         word(kMute),
         wordDirty(kMute),
         {kSame, kSame, kSame, 1},
         {0, 0, 0, 1}},
        {"high-pass type, right bound",
         1,
         2,
         0,
         [](COutputPageDlg& p, const SOutputFamilyIds& ids) { SendMessage(&p, WM_DROPLIST_SELECT, ids.nHpNotify, 7); },
         [](CAudioModuleData& d) { return int(d.GetHighPassFilter()->GetXoverType()); },
         [](CAudioModuleData& d) { return d.GetHighPassFilter()->IsXoverTypeDirty(); },
         {7, kSame, 7, kSame},
         {1, 0, 1, 0}},
        {"high-pass drag, left bound",
         1,
         1,
         1,
         [](COutputPageDlg& p, const SOutputFamilyIds&) {
             p.ChannelData(1)->GetHighPassFilter()->SetXoverFreqIndex(99);
             p.OnCurveDragBand(10);
         },
         [](CAudioModuleData& d) { return int(d.GetHighPassFilter()->GetXoverFreqIndex()); },
         [](CAudioModuleData& d) { return d.GetHighPassFilter()->IsXoverFreqDirty(); },
         {kSame, 99, kSame, 99},
         {0, 1, 0, 0}},
    };
    for (COutputPageDlg* page :
         {static_cast<COutputPageDlg*>(mainOut.get()), static_cast<COutputPageDlg*>(around.get())}) {
        const bool bMain = page == mainOut.get();
        const SOutputFamilyIds& ids = bMain ? CMainOutDlg::kIds : CAroundDlg::kIds;
        int& link = bMain ? gMainOutLink : gAroundLink;
        for (const Case& c : cases) {
            for (int ch = 0; ch < 4; ++ch) {
                CAudioModuleData* d = page->ChannelData(ch);
                d->SetWord(kLimit, std::int16_t(3 + ch));
                d->SetWord(kDelay, std::int16_t(10 + ch));
                d->SetWord(0, std::int16_t(20 + ch));
                d->SetWord(kMusicPhase, 0);
                d->SetWord(kMute, 0);
                d->GetFilter(3)->SetGainIndex(std::int16_t(100 + ch));
                d->GetHighPassFilter()->SetXoverType(std::int16_t(ch));
                d->GetHighPassFilter()->SetXoverFreqIndex(std::int16_t(ch));
            }
            model->SetAllDirty(false);
            link = c.link;
            gSceneMode = c.scene;
            page->UpdateControls(c.bound);
            int before[4];
            for (int ch = 0; ch < 4; ++ch)
                before[ch] = c.get(*page->ChannelData(ch));
            c.act(*page, ids);
            for (int ch = 0; ch < 4; ++ch) {
                CAudioModuleData& d = *page->ChannelData(ch);
                EXPECT_EQ(c.get(d), c.want[ch] == kSame ? before[ch] : c.want[ch])
                    << ids.nBase << " " << c.name << " ch" << ch;
                EXPECT_EQ(c.dirty(d), c.wantDirty[ch]) << ids.nBase << " " << c.name << " ch" << ch;
            }
        }
    }
}

TEST_F(OutputPageTest, CentreAndSubShowTheBoundChannelAndMuteTheScene)
{
    for (COutputPageDlg* page : {static_cast<COutputPageDlg*>(cen.get()), static_cast<COutputPageDlg*>(sub.get())}) {
        const SOutputFamilyIds& ids = page == cen.get() ? CCenDlg::kIds : CSubDlg::kIds;
        for (int ch = 0; ch < 2; ++ch) {
            page->ChannelData(ch)->SetWord(12, std::int16_t(5 + ch));  // limiter threshold
            page->ChannelData(ch)->SetWord(10, std::int16_t(50 + ch)); // delay
            page->ChannelData(ch)->SetWord(11, std::int16_t(ch));      // mute: channel 1 muted
        }
        model->SetAllDirty(false);
        gSceneMode = 0;
        gMainOutLink = gAroundLink = 1;
        page->UpdateControls(1);
        EXPECT_EQ(page->ValueRow(ids.nLimitFirst + 2)->m_sldValue->GetPos(), 6);
        EXPECT_EQ(page->ValueRow(ids.nDelayFirst + 2)->m_lblValue->text(), QStringLiteral("5.1ms"));
        EXPECT_EQ(page->m_btnMute[0]->GetCheck(), 1);
        EXPECT_EQ(page->m_btnMute[0]->GetTextColor(), RGB(255, 0, 0));
        EXPECT_EQ(page->m_btnMute[1], nullptr);
        // The mute toggles the scene's channel, from that channel's word.
        page->m_btnMute[0]->click();
        EXPECT_EQ(page->ChannelData(0)->GetWord(11), 1);
        EXPECT_EQ(page->ChannelData(1)->GetWord(11), 1);
        EXPECT_TRUE(page->ChannelData(0)->IsWordDirty(11));
        // Every other edit goes to the bound channel, and nothing is copied.
        SlideTo(page, page->ValueRow(ids.nLimitFirst + 2)->m_sldValue, 30);
        EXPECT_EQ(page->ChannelData(1)->GetWord(12), 30);
        EXPECT_EQ(page->ChannelData(0)->GetWord(12), 5);
        EXPECT_FALSE(page->ChannelData(0)->IsWordDirty(12));
    }
}

TEST_F(OutputPageTest, ValueTextsAtTheEnds)
{
    // page, slider id, position, text
    struct Case
    {
        CPageDlg* page;
        int id, pos;
        const char* text;
    } cases[] = {
        {mainOut.get(), 2969, 0, "0%"},         {mainOut.get(), 2969, 200, "200%"},
        {sub.get(), 3867, 200, "400%"},         {sub.get(), 3870, 200, "200%"},
        {record.get(), 4144, 200, "200%"},      {mainOut.get(), 2988, 0, "-20.0dBu"},
        {mainOut.get(), 2988, 20, "0.0dBu"},    {mainOut.get(), 2988, 34, "14.0dBu"},
        {mainOut.get(), 2991, 0, "0.5ms"},      {mainOut.get(), 2991, 19, "400.0ms"},
        {mainOut.get(), 2994, 0, "Atkx2"},      {mainOut.get(), 2994, 7, "Atkx32"},
        {mainOut.get(), 2997, 0, "1.0"},        {mainOut.get(), 2997, 40, "100.0"},
        {mainOut.get(), 3000, 0, "0.0ms"},      {mainOut.get(), 3003, 1, "0.1ms"},
        {cen.get(), 3597, 500, "50.0ms"},       {mainOut.get(), 3010, 0, "19.7Hz"},
        {mainOut.get(), 3013, 204, "1000.0Hz"}, {record.get(), 4171, 360, "20200.0Hz"},
    };
    for (const Case& c : cases) {
        auto* s = ById<CBitmapSlider>(c.page, c.id);
        auto* label = ById<CStaticTrans>(c.page, c.id - 1);
        ASSERT_TRUE(s && label) << c.id;
        SlideTo(c.page, s, c.pos);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text)) << c.id << " " << c.pos;
    }
    // The word stored is the position, also where the text doubles it.
    EXPECT_EQ(model->GetSubData(0)->GetMusicLevel(), 200);
    EXPECT_EQ(model->GetMainOutData(0)->GetDelay(), 0);
    EXPECT_EQ(model->GetMainOutData(2)->GetDelay(), 1);
}

TEST_F(OutputPageTest, ValuesOutsideTheirTablesShowSafely)
{
    // As the unit may send them: nothing read past a table, nothing written
    // back, nothing marked changed.
    CAudioMainOutData* m = model->GetMainOutData(0);
    m->SetLimitAttack(25);
    m->SetLimitRelease(-3);
    m->SetLimitRatio(400);
    m->GetFilter(0)->SetType(1);
    m->GetFilter(0)->SetGainIndex(-40);
    // The type setter refuses a type outside the list; the unit's data does not.
    gDeviceParamImage.Record(8)[16] = 20;
    m->LoadFromImage();
    CAudioSoundEnhanceData& se = model->m_dataSoundEnhance;
    se.SetGainStep(9);
    se.SetWord(CAudioSoundEnhanceData::MaxGainSlot(1), 500);
    se.GetMicFilter(2)->SetGainIndex(20);
    model->m_dataSystem.SetHideCurMode(40);
    model->SetAllDirty(false);
    model->m_dataSystem.SetAllDirty(false);

    mainOut->UpdateControls(0);
    const CBandEditor& e = *mainOut->Editor();
    EXPECT_EQ(mainOut->ValueRow(2991)->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(mainOut->ValueRow(2994)->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(mainOut->ValueRow(2997)->m_lblValue->text(), UnknownValueText());
    EXPECT_EQ(mainOut->ValueRow(2997)->m_sldValue->GetPos(), 40);
    EXPECT_EQ(e.m_cmbXoverType[0]->text(), UnknownValueText());
    EXPECT_EQ(e.m_editGain[0]->text(), UnknownValueText());

    CSoundEnhanceDlg page;
    page.UpdateControls(0);
    EXPECT_EQ(page.m_cmbGainStep->text(), UnknownValueText());
    EXPECT_EQ(page.m_editCell[0][0]->GetStepMultiplier(), 1);
    EXPECT_EQ(page.m_editCell[1][0]->text(), UnknownValueText());
    EXPECT_EQ(page.m_editCell[5][1]->text(), UnknownValueText());
    EXPECT_EQ(page.m_cmbMode->currentIndex(), -1) << "a hidden mode outside 0..15 chooses none";

    EXPECT_EQ(m->GetLimitRatio(), 400);
    EXPECT_EQ(m->GetHighPassFilter()->GetXoverType(), 20);
    EXPECT_EQ(se.GetWord(CAudioSoundEnhanceData::MaxGainSlot(1)), 500);
    EXPECT_FALSE(m->IsLimitRatioDirty());
    EXPECT_FALSE(m->GetFilter(0)->IsAnyDirty());
    EXPECT_FALSE(se.IsGainStepDirty());
    EXPECT_FALSE(se.GetMicFilter(2)->IsAnyDirty());
}

TEST_F(OutputPageTest, CurveDragsMoveTheBandWindow)
{
    CBandEditor& e = *mainOut->Editor();
    struct Case
    {
        int first, band, wantFirst, wantColumn;
    } cases[] = {
        {0, 7, 3, 4}, // right of the window: the band lands in the last column
        {5, 2, 0, 2}, // left of it: back to the start
        {0, 9, 5, 4},
        {3, 5, 3, 2}, // visible: the window stays
    };
    mainOut->UpdateControls(0);
    for (const Case& c : cases) {
        e.SetFirstBand(c.first);
        e.m_sldScroll->SetPos(c.first);
        e.ShowBandWindow(c.first);
        model->GetMainOutData(0)->GetFilter(c.band)->SetGainIndex(150);
        mainOut->OnCurveDragBand(c.band);
        EXPECT_EQ(e.FirstBand(), c.wantFirst) << c.band;
        EXPECT_EQ(e.m_sldScroll->GetPos(), c.wantFirst) << c.band;
        EXPECT_EQ(e.SelBand(), c.band);
        EXPECT_EQ(e.m_btnBand[c.wantColumn]->text(), QString::number(c.band + 1));
        EXPECT_EQ(e.m_btnBand[c.wantColumn]->GetCheck(), 1);
        EXPECT_EQ(e.m_sldGain[c.wantColumn]->GetPos(), 30);
    }
}

TEST_F(OutputPageTest, RecordPageMarksTheSelectedBandByCaption)
{
    CBandEditor& e = *record->Editor();
    record->UpdateControls(0);
    auto checks = [&e] {
        return std::vector<int>{e.m_btnBand[0]->GetCheck(), e.m_btnBand[1]->GetCheck(), e.m_btnBand[2]->GetCheck()};
    };
    const std::vector<int> setUp{1, 0, 0};
    EXPECT_EQ(checks(), setUp);
    e.m_spinGain[2]->SetPos32(150);
    SendMessage(record.get(), WM_COMMAND, MAKEWPARAM(unsigned(e.m_spinGain[2]->GetDlgCtrlID()), 0), 0);
    EXPECT_EQ(record->ChannelData(0)->GetFilter(2)->GetGainIndex(), 150);
    EXPECT_EQ(e.SelBand(), 2);
    EXPECT_EQ(e.m_btnBand[2]->GetTextColor(), RGB(6, 255, 255));
    EXPECT_EQ(e.m_btnBand[0]->GetTextColor(), RGB(109, 136, 147));
    EXPECT_EQ(checks(), setUp) << "the check marks stay as built";
    record->ReloadBands(0);
    EXPECT_EQ(e.m_btnBand[1]->GetTextColor(), RGB(109, 136, 147));
    EXPECT_EQ(e.m_btnBand[2]->GetTextColor(), RGB(6, 255, 255));
    EXPECT_EQ(checks(), setUp);
}

TEST_F(OutputPageTest, SoundEnhanceKeepsTheGainBetweenItsLimits)
{
    using S = CAudioSoundEnhanceData;
    CSoundEnhanceDlg page;
    S& se = model->m_dataSoundEnhance;
    // row, column edited, typed text; limits and gain before; gain and limit
    // words after, whether the gain word was written, and what the Current
    // field then shows. The limit words may lie outside their fields' ranges
    // and cross, as a unit may hold them.
    struct Case
    {
        int row, column;
        const char* typed;
        int maxGain, maxDecay, gain;
        int wantGain, wantMaxGain, wantMaxDecay;
        bool gainWritten;
        const char* shownCurrent;
    } cases[] = {
        {0, 0, "3.0", 180, 60, 150, 135, 135, 60, true, "3.0"},      // Max Gain under the gain takes it down
        {1, 0, "9.0", 150, 60, 130, 130, 165, 60, false, "2.0"},     // raised above it: the limit only
        {3, 2, "-3.0", 180, 60, 90, 105, 180, 105, true, "-3.0"},    // Max Decay over the gain takes it up
        {4, 1, "11.0", 150, 90, 120, 150, 150, 90, true, "6.0"},     // Current above the maximum
        {5, 1, "-9.0", 150, 90, 120, 90, 150, 90, true, "-6.0"},     // below the minimum
        {2, 1, "2.0", 150, 90, 120, 130, 150, 90, true, "2.0"},      // inside: as typed
        {0, 1, "12.0", 40, 30, 100, 40, 40, 30, true, "--"},         // a maximum below the field: held there
        {1, 1, "-12.0", 110, 140, 120, 110, 110, 140, true, "-2.0"}, // crossed words: the maximum wins
        {3, 2, "-6.0", 40, 30, 30, 40, 40, 90, true, "--"},          // a minimum raised past the maximum word
        {4, 2, "0.0", 110, 60, 100, 110, 110, 120, true, "-2.0"},    // (a maximum below 0 dB)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << " typed " << c.typed);
        se.SetWord(S::MaxGainSlot(c.row), std::int16_t(c.maxGain));
        se.SetWord(S::MaxDecaySlot(c.row), std::int16_t(c.maxDecay));
        CFilter* band = c.row < 3 ? se.GetMusicFilter(c.row % 3) : se.GetMicFilter(c.row % 3);
        band->SetGainIndex(std::int16_t(c.gain));
        model->SetAllDirty(false);
        page.UpdateControls(0);
        TypeInto(page.m_editCell[c.row][c.column], QString::fromLatin1(c.typed));
        EXPECT_EQ(band->GetGainIndex(), c.wantGain);
        EXPECT_EQ(band->IsGainDirty(), c.gainWritten);
        EXPECT_EQ(se.GetWord(S::MaxGainSlot(c.row)), c.wantMaxGain);
        EXPECT_EQ(se.GetWord(S::MaxDecaySlot(c.row)), c.wantMaxDecay);
        EXPECT_EQ(c.row < 3 ? page.MusicSelBand() : page.MicSelBand(), c.row % 3);
        // Right after the edit the page shows what a refresh shows.
        EXPECT_EQ(page.m_editCell[c.row][1]->text().toStdString(), c.shownCurrent);
        const auto shown = ShownValues(&page);
        page.UpdateControls(0);
        EXPECT_EQ(ShownChanges(shown, ShownValues(&page)), "");
    }
    // The curve view follows the EQ edited last.
    gCurEqPage = kEqSoundEnhanceMusic;
    TypeInto(page.m_editCell[4][1], QStringLiteral("0.0"));
    EXPECT_EQ(gCurEqPage, kEqSoundEnhanceMic);
    TypeInto(page.m_editCell[1][1], QStringLiteral("0.0"));
    EXPECT_EQ(gCurEqPage, kEqSoundEnhanceMusic);

    // The gain step: stored, shown, and the fields' arrow step.
    SendMessage(&page, WM_DROPLIST_SELECT, CSoundEnhanceDlg::IDC_SE_GAIN_STEP_LIST, 3);
    EXPECT_EQ(se.GetGainStep(), 3);
    EXPECT_TRUE(se.IsGainStepDirty());
    EXPECT_EQ(page.m_cmbGainStep->text(), QStringLiteral("0.8"));
    EXPECT_EQ(page.m_editCell[2][1]->GetStepMultiplier(), 4);
}

TEST_F(OutputPageTest, SoundEnhanceRecallsTheHiddenModeChosen)
{
    CParentSpy spy;
    auto* page = new CSoundEnhanceDlg(&spy);
    // Space padded as the unit keeps it: shown trimmed.
    std::memset(gHideModeNames[4], ' ', image::kModeNameLen);
    std::memcpy(gHideModeNames[4], "Club", 4);
    model->m_dataSystem.SetHideCurMode(2);
    std::vector<CPrompt::Shown> asked;
    int answer = CPrompt::IdOk;
    CPrompt::SetResponder([&](const CPrompt::Shown& s) {
        asked.push_back(s);
        return answer;
    });
    auto recalls = [&spy] {
        std::vector<LPARAM> out;
        for (const auto& m : spy.got)
            if (m.msg == WM_RECALL_HIDE_MODE)
                out.push_back(m.l);
        return out;
    };

    // Offline: the mode block is hidden and the button only says so.
    page->UpdateControls(0);
    EXPECT_FALSE(page->m_btnLoadMode->isVisibleTo(page));
    page->m_btnLoadMode->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("Please connect the device"));
    EXPECT_TRUE(recalls().empty());

    gOnline = 1;
    page->UpdateControls(0);
    EXPECT_TRUE(page->m_btnLoadMode->isVisibleTo(page));
    EXPECT_EQ(page->m_cmbMode->currentIndex(), 2);
    page->m_cmbMode->setCurrentIndex(4); // the user's choice
    answer = CPrompt::IdCancel;
    page->m_btnLoadMode->click();
    EXPECT_TRUE(recalls().empty());
    answer = CPrompt::IdOk;
    page->m_btnLoadMode->click();
    EXPECT_EQ(asked.back().text, QStringLiteral("Mode switching to5-Club?"));
    EXPECT_EQ(asked.back().caption, QStringLiteral("Confirm"));
    EXPECT_EQ(recalls(), std::vector<LPARAM>{5});
    EXPECT_EQ(gHideCurMode, 4);
    page->UpdateControls(0);
    EXPECT_EQ(page->m_cmbMode->currentIndex(), 4) << "the recalled mode stays chosen";

    // The unit's data hides the block while it forbids mode loads.
    gModeLoadDisabled = 1;
    page->UpdateControls(0);
    EXPECT_FALSE(page->m_btnLoadMode->isVisibleTo(page));
}
