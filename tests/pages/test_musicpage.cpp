// The Music page's own rules: the edited channel under the link, the
// crossover written to both channels with only the left one's word marked,
// the input section (one volume row per source, Auto greying, the input list
// by the unit's input count, the texts at the ends), which channel the curve
// view is bound to, and values from the unit that have no place on the page.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/droplist.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audiomusicdata.h"
#include "model/audiosystemdata.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "pagemodelfixture.h"
#include "pages/input/musicdlg.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"
#include "pages/valuerow.h"
#include "platform/messages.h"

namespace {
class MusicPageTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        ResetSystemGlobals();
        page = std::make_unique<CMusicDlg>();
        page->UpdateControls(0);
    }
    void TearDown() override
    {
        page.reset();
        gDrawCurve = nullptr;
        CPageModelTest::TearDown();
    }

    CAudioMusicData* Music(int c) { return model->GetMusicData(c); }
    // Any word or band of a channel marked changed.
    bool Marked(int c)
    {
        CAudioMusicData* m = Music(c);
        for (int s = 0; s < m->GetWordCount(); ++s)
            if (m->IsWordDirty(s))
                return true;
        for (int i = 0; i < m->GetFilterCount(); ++i)
            if (m->GetFilter(i)->IsAnyDirty())
                return true;
        return false;
    }
    CFilter* Band(int c, int b) { return Music(c)->GetFilter(b); }
    CFilter* Side(int c, bool hp) { return hp ? Music(c)->GetHighPassFilter() : Music(c)->GetLowPassFilter(); }
    CBandEditor& E() { return *page->Editor(); }
    void Slide(CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page.get(), WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    // A committed field or spin value, as the field reports it.
    void Commit(CNumSpin* spin, int pos)
    {
        spin->SetPos32(pos);
        SendMessage(page.get(), WM_COMMAND, MAKEWPARAM(unsigned(spin->GetDlgCtrlID()), 0), 0);
    }
    void Choose(int notify, int item) { SendMessage(page.get(), WM_DROPLIST_SELECT, WPARAM(notify), item); }
    QStringList InputItems()
    {
        QStringList items;
        const CDropList* list = page->m_cmbInput->GetList();
        for (int i = 0; i < list->GetCount(); ++i)
            items << list->GetText(i);
        return items;
    }

    std::unique_ptr<CMusicDlg> page;
};
} // namespace

TEST_F(MusicPageTest, BandEditsGoToTheEditedChannel)
{
    // While linked every edit lands on the left channel (and makes it the
    // edited one) and is copied into the right one unmarked.
    struct Case {
        int link, channel;
        int edited, channelAfter;
    } cases[] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " channel " << c.channel);
        gMusicLink = c.link;
        gMusicChannel = c.channel;
        page->UpdateControls(c.channel);
        for (int ch = 0; ch < 2; ++ch) {
            Band(ch, 3)->SetGainIndex(120);
            Band(ch, 3)->SetType(kFilterPeak);
            Band(ch, 3)->SetSlopeIndex(10);
        }
        model->SetAllDirty(false);
        gMusicChannel = c.channel; // as the tool bar may leave it under the link

        Slide(E().m_sldGain[3], 30);                       // gain 150
        E().m_btnType[kFilterLowShelf][3]->click();        // shelf: the Q field holds the slope
        Commit(E().m_spinQ[3], 20);
        EXPECT_EQ(gMusicChannel, c.channelAfter);
        const int other = 1 - c.edited;
        const CFilter* ed = Band(c.edited, 3);
        const CFilter* ot = Band(other, 3);
        EXPECT_EQ(ed->GetGainIndex(), 150);
        EXPECT_EQ(ed->GetType(), kFilterLowShelf);
        EXPECT_EQ(ed->GetSlopeIndex(), 20);
        EXPECT_TRUE(ed->IsGainDirty() && ed->IsTypeDirty() && ed->IsSlopeDirty());
        EXPECT_FALSE(ed->IsQDirty());
        // The other channel: the copy while linked, untouched otherwise; never marked.
        EXPECT_EQ(ot->GetGainIndex(), c.link ? 150 : 120);
        EXPECT_EQ(ot->GetType(), c.link ? kFilterLowShelf : kFilterPeak);
        EXPECT_EQ(ot->GetSlopeIndex(), c.link ? 20 : 10);
        EXPECT_FALSE(ot->IsAnyDirty());
    }
    // A linked curve drag out of the window: the window moves to 5..12, the
    // left channel's band is copied into the right one unmarked.
    gMusicLink = 1;
    gMusicChannel = 1;
    model->SetAllDirty(false);
    Band(0, 12)->SetGainIndex(160);
    Band(0, 12)->SetFreqIndex(200);
    page->OnCurveDragBand(12);
    EXPECT_EQ(gMusicChannel, 0);
    EXPECT_EQ(E().FirstBand(), 5);
    EXPECT_EQ(E().m_sldScroll->GetPos(), 5);
    EXPECT_EQ(E().m_btnBand[7]->text(), QStringLiteral("13"));
    EXPECT_EQ(E().m_btnBand[7]->GetCheck(), 1);
    EXPECT_EQ(E().m_spinGain[7]->GetPos32(), 160);
    EXPECT_EQ(Band(1, 12)->GetGainIndex(), 160);
    EXPECT_EQ(Band(1, 12)->GetFreqIndex(), 200);
    EXPECT_FALSE(Band(1, 12)->IsAnyDirty());
    // Q reports of the crossover points change nothing.
    model->SetAllDirty(false);
    page->OnCurveDragQ(15);
    page->OnCurveDragQ(16);
    EXPECT_FALSE(Marked(0) || Marked(1));
}

TEST_F(MusicPageTest, CrossoverIsWrittenToBothChannels)
{
    // However it changes, linked or not, from either channel: both channels
    // hold the value, only the left channel's word is marked.
    enum Action { kHpSlider, kLpType, kCurveHp, kCurveLp };
    struct Case {
        Action action;
        int link, channel, value;
    } cases[] = {
        {kHpSlider, 0, 0, 100}, {kHpSlider, 0, 1, 120}, {kHpSlider, 1, 1, 140}, {kLpType, 0, 1, 5},
        {kLpType, 1, 0, 12},    {kCurveHp, 0, 1, 90},   {kCurveHp, 0, 0, 95},   {kCurveLp, 0, 1, 300},
        {kCurveLp, 1, 0, 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " link " << c.link << " ch " << c.channel);
        gMusicLink = c.link;
        gMusicChannel = c.channel;
        page->UpdateControls(c.channel);
        model->SetAllDirty(false);
        const bool hp = c.action == kHpSlider || c.action == kCurveHp;
        const bool type = c.action == kLpType;
        switch (c.action) {
        case kHpSlider: Slide(E().m_sldXoverFreq[0], c.value); break;
        case kLpType: Choose(CMusicDlg::IDC_LP_TYPE_LIST, c.value); break;
        case kCurveHp:
        case kCurveLp: {
            // The curve view has moved the point of the channel it shows.
            const int shown = c.link ? 0 : c.channel;
            Side(shown, hp)->SetXoverFreqIndex(std::int16_t(c.value));
            page->OnCurveDragBand(hp ? 15 : 16);
            break;
        }
        }
        for (int ch = 0; ch < 2; ++ch) {
            const CFilter* s = Side(ch, hp);
            EXPECT_EQ(type ? s->GetXoverType() : s->GetXoverFreqIndex(), c.value) << ch;
            EXPECT_EQ(type ? s->IsXoverTypeDirty() : s->IsXoverFreqDirty(), ch == 0) << ch;
        }
        if (!type) {
            EXPECT_EQ(E().m_sldXoverFreq[hp ? 0 : 1]->GetPos(), c.value);
            EXPECT_EQ(E().m_lblXoverFreq[hp ? 0 : 1]->text(), FormatValue({SValueFormat::kTable, 1.0, 0.0, gFreqTable,
                                                                           kFreqCount, "Hz"},
                                                                          c.value));
        }
    }
    Slide(E().m_sldXoverFreq[0], 100);
    EXPECT_EQ(E().m_lblXoverFreq[0]->text(), QStringLiteral("135.0Hz"));
}

TEST_F(MusicPageTest, VolumeRowsFollowTheInputSource)
{
    // source chosen, row shown (−1: the one shown before stays), editable, caption colour
    struct Case {
        int source, shown;
        bool enabled;
        COLORREF caption;
    } cases[] = {
        {1, 0, true, RGB(109, 136, 147)}, // IN1
        {0, 0, false, RGB(80, 80, 80)},   // Auto greys the row that is shown, and keeps it
        {5, 4, true, RGB(109, 136, 147)}, // USB
        {0, 4, false, RGB(80, 80, 80)},
        {3, 2, true, RGB(109, 136, 147)}, // OPTI
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        model->SetAllDirty(false);
        Choose(CMusicDlg::IDC_INPUT_LIST, c.source);
        EXPECT_EQ(Music(0)->GetInputSelect(), c.source);
        EXPECT_TRUE(Music(0)->IsInputSelectDirty());
        for (int r = 0; r < CMusicDlg::kVolumeRows; ++r) {
            const CMusicDlg::SVolumeRow& row = page->m_volume[r];
            EXPECT_EQ(row.m_lblCaption->isVisibleTo(page.get()), r == c.shown) << r;
            EXPECT_EQ(row.m_editVolume->isVisibleTo(page.get()), r == c.shown) << r;
            EXPECT_EQ(row.m_editVolume->isEnabled(), c.enabled) << r;
            EXPECT_EQ(row.m_spinVolume->isEnabled(), c.enabled) << r;
            EXPECT_EQ(row.m_lblCaption->GetTextColor(), c.caption) << r;
        }
    }
    EXPECT_EQ(page->m_volume[4].m_lblCaption->text(), QStringLiteral("USB Vol"));
    EXPECT_EQ(page->m_volume[2].m_lblCaption->text(), QStringLiteral("OPTI Vol"));
}

TEST_F(MusicPageTest, InputListFollowsTheInputCount)
{
    // unit's input count, stored source, items offered, caption, item selected
    struct Case {
        int count, source;
        QStringList items;
        const char* caption;
        int selected;
    } cases[] = {
        {3, 2, {"Auto", "IN1", "IN2", "OPTI"}, "IN2", 2},
        {6, 1, {"Auto", "IN1", "IN2", "OPTI"}, "IN1", 1}, // above five: the list stays as built
        {0, 0, {"Auto"}, "Auto", 0},
        {5, 5, {"Auto", "IN1", "IN2", "OPTI", "Bluetooth", "USB"}, "USB", 5},
        // A source the unit does not offer: named, nothing chosen, nothing written.
        {2, 4, {"Auto", "IN1", "IN2"}, "Bluetooth", -1},
        {5, 9, {"Auto", "IN1", "IN2", "OPTI", "Bluetooth", "USB"}, "--", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " source " << c.source);
        gMusicInputCount = c.count;
        Music(0)->SetInputSelect(std::int16_t(c.source));
        model->SetAllDirty(false);
        page->UpdateControls(0);
        EXPECT_EQ(InputItems(), c.items);
        EXPECT_EQ(page->m_cmbInput->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(page->m_cmbInput->GetCurSel(), c.selected);
        EXPECT_EQ(Music(0)->GetInputSelect(), c.source);
        EXPECT_FALSE(Marked(0));
    }
    // A source outside the sources leaves the rows as they were (Bluetooth, shown above).
    EXPECT_TRUE(page->m_volume[3].m_editVolume->isVisibleTo(page.get()));
}

TEST_F(MusicPageTest, VolumeAndKeyTextsAtTheirEnds)
{
    // Volumes: spin position, text; stored into the left channel, marked.
    struct Vol {
        int row, pos;
        const char* text;
    } vols[] = {{0, 0, "-10.0dB"}, {1, 20, "0.0dB"}, {2, 40, "10.0dB"}, {3, 1, "-9.5dB"}, {4, 39, "9.5dB"}};
    gMusicLink = 1;
    for (const Vol& v : vols) {
        model->SetAllDirty(false);
        const CMusicDlg::SVolumeRow& row = page->m_volume[v.row];
        Commit(row.m_spinVolume, v.pos);
        EXPECT_EQ(row.m_editVolume->text(), QString::fromLatin1(v.text)) << v.row;
        EXPECT_EQ(Music(0)->GetWord(row.nSlot), v.pos) << v.row;
        EXPECT_TRUE(Music(0)->IsWordDirty(row.nSlot)) << v.row;
        EXPECT_EQ(Music(1)->GetWord(row.nSlot), 0) << v.row;
    }
    // Key control: the word is the position, the text position − 7 without a
    // unit; the right channel is not touched, even while linked.
    struct Key {
        int pos;
        const char* text;
    } keys[] = {{0, "-7"}, {7, "0"}, {14, "7"}};
    for (const Key& k : keys) {
        model->SetAllDirty(false);
        Slide(page->m_sliderKeyControl, k.pos);
        EXPECT_EQ(page->m_lblKeyControlValue->text(), QString::fromLatin1(k.text));
        EXPECT_EQ(Music(0)->GetKeyControl(), k.pos);
        EXPECT_TRUE(Music(0)->IsKeyControlDirty());
        EXPECT_FALSE(Marked(1));
    }
    EXPECT_EQ(Music(1)->GetKeyControl(), 0);
    // The captions: "Gain" beside the gain row, "Type" beside the type buttons.
    EXPECT_EQ(E().m_lblGain->text(), QStringLiteral("Gain"));
    EXPECT_EQ(E().m_lblType->text(), QStringLiteral("Type"));
}

TEST_F(MusicPageTest, ShownChannelFillsColumnsAndCrossoverInputFromTheLeft)
{
    Band(1, 0)->SetGainIndex(170);
    Band(0, 0)->SetGainIndex(100);
    Side(1, true)->SetXoverFreqIndex(50);
    Side(0, true)->SetXoverFreqIndex(60);
    Music(0)->SetUsbVolume(33);
    Music(0)->SetInputSelect(5);
    Music(1)->SetUsbVolume(3);
    // shown side, link, the gain shown in column 0, the crossover shown
    struct Case {
        int side, link, gain, xover;
    } cases[] = {{1, 0, 170, 50}, {0, 0, 100, 60}, {1, 1, 100, 60}};
    for (const Case& c : cases) {
        gMusicLink = c.link;
        gMusicChannel = c.side;
        page->UpdateControls(c.side);
        EXPECT_EQ(E().m_spinGain[0]->GetPos32(), c.gain) << c.side << c.link;
        EXPECT_EQ(E().m_sldXoverFreq[0]->GetPos(), c.xover) << c.side << c.link;
        EXPECT_EQ(page->m_volume[4].m_spinVolume->GetPos32(), 33);
        EXPECT_EQ(page->m_volume[4].m_editVolume->text(), QStringLiteral("6.5dB"));
    }
}

TEST_F(MusicPageTest, CurveViewShowsTheEditedChannelOnlyWhileOnScreen)
{
    CDrawCurve view;
    gDrawCurve = &view;
    // shown on screen, link, side asked for, curve page and route after (module id)
    struct Case {
        bool onScreen, reload;
        int link, side;
        int page, route;
    } cases[] = {
        {true, false, 0, 1, kEqMusic, 1}, {true, true, 0, 1, kEqMusic, 1}, {true, true, 0, 0, kEqMusic, 0},
        {true, true, 1, 1, kEqMusic, 0},  // linked: the left channel, whatever the side
        {true, false, 1, 1, kEqMusic, 0},
        {false, false, 0, 1, kEqMic, 4},  // off screen: the curve stays where it was
        {false, true, 0, 1, kEqMic, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onScreen << c.reload << " link " << c.link << " side " << c.side);
        page->setVisible(c.onScreen);
        view.SetPageID(kEqMic);
        view.SetMICChannel(1);
        gCurEqPage = kEqMusic;
        gMusicLink = c.link;
        gMusicChannel = c.side;
        if (c.reload)
            page->ReloadBands(c.side);
        else
            page->UpdateControls(c.side);
        EXPECT_EQ(view.GetPageID(), c.page);
        EXPECT_EQ(view.GetIndexRoute(), c.route);
        // The columns edit the channel the curve shows (the page's own, off screen).
        EXPECT_EQ(page->Editor()->BoundChannel(), c.link ? 0 : c.side);
    }
}

TEST_F(MusicPageTest, ValuesFromTheUnitShowSafely)
{
    // Outside their tables or ranges: shown as "--" or clamped, nothing read
    // past a table, nothing written back or marked. The type setter refuses
    // a crossover type the lists lack; a load keeps it as the unit sent it.
    gDeviceParamImage.SetWord(0, 4, 20);
    Music(0)->LoadFromImage();
    ASSERT_EQ(Side(0, true)->GetXoverType(), 20);
    Side(0, true)->SetXoverFreqIndex(900);
    Side(0, false)->SetXoverFreqIndex(-4);
    Music(0)->SetIn1Volume(55);
    Music(0)->SetInputSelect(1);
    model->SetAllDirty(false);
    page->UpdateControls(0);
    EXPECT_EQ(E().m_cmbXoverType[0]->text(), UnknownValueText());
    EXPECT_EQ(E().m_lblXoverFreq[0]->text(), UnknownValueText());
    EXPECT_EQ(E().m_lblXoverFreq[1]->text(), UnknownValueText());
    EXPECT_EQ(E().m_sldXoverFreq[0]->GetPos(), kMaxFreqIndex);
    EXPECT_EQ(E().m_sldXoverFreq[1]->GetPos(), 0);
    EXPECT_EQ(page->m_volume[0].m_editVolume->text(), UnknownValueText());
    EXPECT_EQ(Side(0, true)->GetXoverFreqIndex(), 900);
    EXPECT_EQ(Music(0)->GetIn1Volume(), 55);
    EXPECT_FALSE(Marked(0) || Marked(1));
    // The key control has no table: a value beyond 14 reads "--" all the same, the slider clamps.
    page->ShowKeyControl(20);
    EXPECT_EQ(page->m_lblKeyControlValue->text(), UnknownValueText());
    EXPECT_EQ(page->m_sliderKeyControl->GetPos(), 14);
}
