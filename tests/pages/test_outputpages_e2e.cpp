// The output pages through the real main window, online with the fake unit:
// which channel and curve each page binds per scene and side as the tool
// bar switches them, one edit per page reaching the unit as its exact frame,
// the load handlers leaving hidden pages alone, and each page rendered to an
// image for a reviewer.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "controls/skin.h"
#include "controls/statictrans.h"
#include "curve/drawcurve.h"
#include "model/audiorecordscoredata.h"
#include "model/filter.h"
#include "pageinput.h"
#include "pages/output/arounddlg.h"
#include "pages/output/cendlg.h"
#include "pages/output/mainoutdlg.h"
#include "pages/output/recordscoredlg.h"
#include "pages/output/soundenhancedlg.h"
#include "pages/output/subdlg.h"
#include "platform/messages.h"
#include "shell/otherdlg.h"
#include "support/onlinewindow.h"

namespace {
class OutputPagesE2eTest : public COnlineWindowTest
{
protected:
    void SetUp() override
    {
        COnlineWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Channels that differ from each other, so that a wrong binding shows.
        for (int c = 0; c < 4; ++c) {
            Shape(model->GetMainOutData(c), c);
            Shape(model->GetAroundData(c), c + 4);
        }
        for (int c = 0; c < 2; ++c) {
            Shape(model->GetCenData(c), c + 8);
            Shape(model->GetSubData(c), c + 10);
        }
        Shape(&model->m_dataRecordScore, 12);
        // The unit holds the same values already; nothing is left to send.
        model->StoreToImage(tcp.m_unit.m_image);
        model->SetAllDirty(false);
        ASSERT_TRUE(Settle());
    }

    static void Shape(CAudioModuleData* d, int seed)
    {
        for (int b = 0; b < d->GetFilterCount() - 2; ++b) {
            CFilter* f = d->GetFilter(b);
            f->SetGainIndex(std::int16_t(70 + (b * 37 + seed * 23) % 100));
            f->UpdateGain();
            f->SetType(std::int16_t(b == 0 ? kFilterLowShelf : b == 9 ? kFilterHighShelf : kFilterPeak));
        }
        CFilter* hp = d->GetHighPassFilter();
        hp->SetXoverType(std::int16_t(1 + seed % 12));
        hp->SetXoverFreqIndex(std::int16_t(20 + 5 * seed));
        hp->UpdateHPFFreq();
        CFilter* lp = d->GetLowPassFilter();
        lp->SetXoverType(std::int16_t(12 - seed % 12));
        lp->SetXoverFreqIndex(std::int16_t(330 - 4 * seed));
        lp->UpdateLPFFreq();
        for (int k = 0; k < 5; ++k) {
            d->SetWord(2 * k, std::int16_t(60 + 20 * k + seed));
            d->SetWord(2 * k + 1, std::int16_t((k + seed) % 2));
        }
        if (d->GetWordCount() > 16) {
            d->SetWord(10, std::int16_t(seed * 37 % 500)); // delay
            d->SetWord(11, std::int16_t(seed % 3 == 0));   // mute
            const int limiter[4] = {seed * 3 % 35, seed % 20, seed % 8, seed * 5 % 41};
            for (int i = 0; i < 4; ++i)
                d->SetWord(12 + i, std::int16_t(limiter[i]));
        } else {
            d->SetWord(10, 1);
        }
        d->RecomputeCurve();
    }
    COtherDlg* Tools() const { return dlg->OtherDlg(); }
    static const SOutputFamilyIds& IdsOf(int page)
    {
        switch (page) {
        case kPageAround: return CAroundDlg::kIds;
        case kPageCen: return CCenDlg::kIds;
        case kPageSub: return CSubDlg::kIds;
        default: return CMainOutDlg::kIds;
        }
    }
    template <class T> T* Page(int n) { return dynamic_cast<T*>(dlg->Page(n)); }
};
} // namespace

TEST_F(OutputPagesE2eTest, ToolBarBindsTheChannelOfTheSceneAndSide)
{
    // page, scene word in the unit's music record, side button (0 Left,
    // 1 Right, -1 none), scene button (0 Sing, 1 Disco, -1 none); the
    // channel bound and the curve view's module code; limiter and left delay
    // channel (the scene's left side on main and surround).
    struct Case
    {
        int page, sceneWord, side, scene;
        int channel, route, limiter;
        const char* image;
    } cases[] = {
        {kPageMainOut, 0, 0, 0, 0, 8, 0, "page_mainout_sing_left"},
        {kPageMainOut, 0, 1, 1, 3, 11, 1, "page_mainout_disco_right"},
        {kPageMainOut, 0, 0, 1, 1, 9, 1, "page_mainout_disco_left"},
        {kPageMainOut, 0, 1, 0, 2, 10, 0, "page_mainout_sing_right"},
        {kPageAround, 0, 1, 0, 2, 14, 0, "page_around_sing_right"},
        {kPageAround, 0, 0, 1, 1, 13, 1, "page_around_disco_left"},
        {kPageAround, 0, 1, 1, 3, 15, 1, nullptr},
        {kPageCen, 0, -1, 1, 1, 17, 1, "page_cen_disco"},
        {kPageCen, 0, -1, 0, 0, 16, 0, nullptr},
        {kPageSub, 0, -1, 1, 1, 19, 1, "page_sub_disco"},
        // A scene word outside 0..1 counts as Sing; the word stays as sent.
        {kPageMainOut, 5, 1, -1, 2, 10, 0, nullptr},
        {kPageCen, 5, -1, -1, 0, 16, 0, nullptr},
    };
    for (const Case& c : cases) {
        model->GetMusicData(0)->SetScene(std::int16_t(c.sceneWord));
        model->GetMusicData(0)->SetMainOutLink(0);
        model->GetMusicData(0)->SetAroundLink(0);
        ASSERT_TRUE(Settle());
        ShowPage(c.page);
        if (c.side == 0)
            Tools()->OnLeftButton();
        else if (c.side == 1)
            Tools()->OnRightButton();
        if (c.scene == 0)
            Tools()->OnSingButton();
        else if (c.scene == 1)
            Tools()->OnDiscoButton();
        auto* page = Page<COutputPageDlg>(c.page);
        ASSERT_NE(page, nullptr);
        const SPageRow* row = gPageTable->Row(c.page);
        EXPECT_EQ(page->Channel(), c.channel) << c.page << " " << c.side << " " << c.scene;
        EXPECT_EQ(CPageTable::Channel(*row), c.channel);
        EXPECT_EQ(page->Editor()->Bound(), CPageTable::Instance(*row, model, c.channel));
        EXPECT_EQ(dlg->DrawCurve()->GetPageID(), row->nEqPage);
        EXPECT_EQ(dlg->DrawCurve()->GetIndexRoute(), c.route);
        // The limiter rows show their own channel's threshold.
        const int threshold = CPageTable::Instance(*row, model, c.limiter)->GetWord(12);
        EXPECT_EQ(page->ValueRow(IdsOf(c.page).nLimitFirst + 2)->m_sldValue->GetPos(), threshold) << c.page;
        EXPECT_EQ(model->GetMusicData(0)->GetScene(), c.scene < 0 ? c.sceneWord : c.scene);
        if (c.image)
            SaveWindow(QString::fromLatin1(c.image));
    }
}

TEST_F(OutputPagesE2eTest, OneEditPerPageReachesTheUnitAsItsFrame)
{
    auto out = [this](int n) { return Page<COutputPageDlg>(n); };
    struct Case
    {
        const char* name;
        int page;
        std::function<void()> prepare; // the page shown, before the mark
        std::function<void()> edit;
        std::function<std::vector<Bytes>()> frames;
    } cases[] = {
        // Main, Disco left bound, link off: the music level of channel 1.
        {"main level", kPageMainOut,
         [this] {
             Tools()->OnLeftButton();
             Tools()->OnDiscoButton();
         },
         [&] { SlideTo(out(kPageMainOut), out(kPageMainOut)->ValueRow(2969)->m_sldValue, 150); },
         [] { return std::vector<Bytes>{Frame9(9, 0, 150)}; }},
        // Surround linked, Sing bound: the gain of band 4 reaches the unit
        // for the left side only; the right side follows on the PC.
        {"surround linked gain", kPageAround, [this] { Tools()->OnSyncButton(); },
         [&] { SlideTo(out(kPageAround), out(kPageAround)->Editor()->m_sldGain[3], 30); },
         [] { return std::vector<Bytes>{Frame9(12, 38, 150)}; }},
        // Centre bound to Disco while the scene is Sing: the mute toggles Sing's channel.
        {"centre mute", kPageCen,
         [this] {
             gCenChannel = 1;
             ShowPage(kPageCen);
         },
         [&] { out(kPageCen)->m_btnMute[0]->click(); },
         [this] { return std::vector<Bytes>{Frame9(16, 11, model->GetCenData(0)->GetMute())}; }},
        {"sub music level", kPageSub, [] {},
         [&] { SlideTo(out(kPageSub), out(kPageSub)->ValueRow(3867)->m_sldValue, 200); },
         [] { return std::vector<Bytes>{Frame9(18, 0, 200)}; }},
        {"record low-pass type", kPageRecordScore, [] {},
         [&] { SendMessage(out(kPageRecordScore), WM_DROPLIST_SELECT, 4178, 9); },
         [] { return std::vector<Bytes>{Frame9(20, 14, 9)}; }},
        // Sound enhance: Max Gain of the music bass lowered to +3 dB under a
        // +6 dB gain takes the gain down with it.
        {"sound enhance max gain", kPageSoundEnhance,
         [this] {
             model->m_dataSoundEnhance.SetWord(CAudioSoundEnhanceData::MaxGainSlot(0), 180);
             model->m_dataSoundEnhance.GetMusicFilter(0)->SetGainIndex(150);
             ASSERT_TRUE(Settle());
             ShowPage(kPageSoundEnhance);
         },
         [this] { TypeInto(Page<CSoundEnhanceDlg>(kPageSoundEnhance)->m_editCell[0][0], QStringLiteral("3.0")); },
         [] {
             return std::vector<Bytes>{Frame9(21, 3, 135), Frame9(21, 31, 135)};
         }},
    };
    for (const Case& c : cases) {
        CAudioMusicData* music = model->GetMusicData(0);
        music->SetScene(0);
        music->SetMainOutLink(0);
        music->SetAroundLink(0);
        ShowPage(c.page);
        c.prepare();
        ASSERT_TRUE(Settle());
        const std::size_t mark = Mark();
        c.edit();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Since(mark), c.frames()) << c.name;
    }
    EXPECT_EQ(out(kPageSub)->ValueRow(3867)->m_lblValue->text(), QStringLiteral("400%"));
}

TEST_F(OutputPagesE2eTest, LoadsLeaveHiddenPagesUntilShown)
{
    ShowPage(kPageMainOut);
    auto* page = Page<CMainOutDlg>(kPageMainOut);
    CBitmapSlider* music = page->ValueRow(2969)->m_sldValue;
    const int shown = music->GetPos();
    ShowPage(kPageMusic);
    // A mode recall brings other values; the hidden page keeps what it showed.
    tcp.m_unit.m_modes[3][image::kFirstWord[8]] = std::uint16_t(shown == 77 ? 78 : 77);
    SendMessage(dlg.get(), WM_RECALL_MODE, 0, 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gCurPage, kPageMusic);
    EXPECT_EQ(music->GetPos(), shown);
    ShowPage(kPageMainOut);
    EXPECT_EQ(music->GetPos(), model->GetMainOutData(gMainOutChannel)->GetMusicLevel());
    EXPECT_NE(music->GetPos(), shown);
}

TEST_F(OutputPagesE2eTest, PagesAsTheUserSeesThem)
{
    // Automatic mode: the page is disabled and its controls greyed.
    ShowPage(kPageMainOut);
    Tools()->OnAutoButton();
    SaveWindow(QStringLiteral("page_mainout_auto"));
    EXPECT_FALSE(dlg->Page(kPageMainOut)->isEnabled());
    Tools()->OnManualButton();
    EXPECT_TRUE(dlg->Page(kPageMainOut)->isEnabled());

    ShowPage(kPageRecordScore);
    SaveWindow(QStringLiteral("page_recordscore"));
    ShowPage(kPageSoundEnhance);
    auto* se = Page<CSoundEnhanceDlg>(kPageSoundEnhance);
    EXPECT_TRUE(se->m_btnLoadMode->isVisible());
    EXPECT_EQ(se->m_cmbMode->currentIndex(), 6); // the fake unit's current hidden mode
    SaveWindow(QStringLiteral("page_soundenhance"));
    EXPECT_TRUE(CSkin::UnresolvedRequests().empty());
}
