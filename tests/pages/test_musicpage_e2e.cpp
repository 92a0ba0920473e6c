// The Music page through the real main window, online with the fake unit:
// its edits reach the unit as their exact frames for the channel the tool bar
// chose (the left one while linked), a drag on the curve view edits the
// channel the tool bar chose, and the page is rendered for a reviewer.
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/skin.h"
#include "curve/drawcurve.h"
#include "model/audiomusicdata.h"
#include "model/filter.h"
#include "pages/input/musicdlg.h"
#include "platform/messages.h"
#include "model/audiosystemdata.h"
#include "shell/otherdlg.h"
#include "support/onlinewindow.h"

namespace {
// The sub of band b's word k (1 frequency, 2 gain) in a frame: the left
// channel's record has its bands from word 10, the right one's from word 0.
constexpr int kFreqWord = 1, kGainWord = 2;
int BandSub(int module, int b, int k) { return (module == 0 ? 10 : 0) + 5 * b + k; }

class MusicPageE2eTest : public COnlineWindowTest
{
protected:
    void SetUp() override
    {
        COnlineWindowTest::SetUp();
        // The unit's left/right link switch off: the tool bar offers Sync,
        // Left and Right on the Music page.
        tcp.m_unit.m_image.m_wLRLink = 0;
        gLRLink = 0;
    }
    CMusicDlg* Page() { return dlg->MusicDlg(); }
    CBandEditor& E() { return *Page()->Editor(); }
    CFilter* Band(int c, int b) { return model->GetMusicData(c)->GetFilter(b); }
    void Press(CXPButton* COtherDlg::*button)
    {
        (dlg->OtherDlg()->*button)->click();
        ASSERT_TRUE(Settle());
    }
    void Slide(CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(Page(), WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    // A choice in the input list, as the drop-down makes it.
    void ChooseInput(int source)
    {
        Page()->m_cmbInput->SetCurSel(source);
        SendMessage(Page(), WM_DROPLIST_SELECT, CMusicDlg::IDC_INPUT_LIST, source);
        ASSERT_TRUE(Settle());
    }
    // The frequency and gain frames of band b of a module, in either order.
    std::vector<Bytes> DragFrames(int module, int b)
    {
        const CFilter* f = Band(module, b);
        std::vector<Bytes> v{Frame9(module, BandSub(module, b, kFreqWord), f->GetFreqIndex()),
                             Frame9(module, BandSub(module, b, kGainWord), f->GetGainIndex())};
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::vector<Bytes> Sorted(std::vector<Bytes> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
};
} // namespace

TEST_F(MusicPageE2eTest, EditsReachTheUnitForTheChosenChannel)
{
    // tool-bar button pressed first, the edit, the frames the unit receives
    using B = CXPButton* COtherDlg::*;
    struct Case {
        B button;
        std::function<void()> edit;
        std::vector<Bytes> frames;
    } cases[] = {
        {&COtherDlg::m_btnLeft, [&] { Slide(E().m_sldGain[3], 30); }, {Frame9(0, BandSub(0, 3, kGainWord), 150)}},
        {&COtherDlg::m_btnRight, [&] { Slide(E().m_sldGain[3], 31); }, {Frame9(1, BandSub(1, 3, kGainWord), 149)}},
        // Linked after Right: the left channel is edited and sent; its copy stays on the PC.
        {&COtherDlg::m_btnSync, [&] { Slide(E().m_sldGain[4], 32); }, {Frame9(0, BandSub(0, 4, kGainWord), 148)}},
        // The crossover belongs to both channels; the unit hears the left one's word.
        {&COtherDlg::m_btnRight, [&] { Slide(E().m_sldXoverFreq[0], 100); }, {Frame9(0, 5, 100)}},
        {&COtherDlg::m_btnRight, [&] { Slide(Page()->m_sliderKeyControl, 9); }, {Frame9(0, 3, 9)}},
        {&COtherDlg::m_btnRight,
         [&] { SendMessage(Page(), WM_DROPLIST_SELECT, CMusicDlg::IDC_INPUT_LIST, 4); }, {Frame9(0, 88, 4)}},
        {&COtherDlg::m_btnLeft,
         [&] {
             CNumSpin* spin = Page()->m_volume[4].m_spinVolume;
             spin->SetPos32(40);
             SendMessage(Page(), WM_COMMAND, MAKEWPARAM(unsigned(spin->GetDlgCtrlID()), 0), 0);
         },
         {Frame9(0, 94, 40)}},
    };
    ShowPage(kPageMusic);
    Press(&COtherDlg::m_btnRight);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        Press(c.button);
        const std::size_t mark = Mark();
        c.edit();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Since(mark), c.frames);
    }
    EXPECT_EQ(Band(1, 4)->GetGainIndex(), 148) << "the linked copy";
}

TEST_F(MusicPageE2eTest, RightThenCurveDragSendsTheRightChannel)
{
    ShowPage(kPageMusic);
    ChooseInput(2);
    SaveWindow(QStringLiteral("page_music_left"));
    Press(&COtherDlg::m_btnRight);
    const int gain0 = Band(0, 3)->GetGainIndex();
    const int freq0 = Band(0, 3)->GetFreqIndex();
    const int gain1 = Band(1, 3)->GetGainIndex();
    const std::size_t mark = Mark();
    DragOnCurve(Band(1, 3), QPoint(40, -30));
    ASSERT_TRUE(Settle());
    EXPECT_NE(Band(1, 3)->GetGainIndex(), gain1);
    EXPECT_EQ(Sorted(Since(mark)), DragFrames(1, 3));
    EXPECT_EQ(Band(0, 3)->GetGainIndex(), gain0);
    EXPECT_EQ(Band(0, 3)->GetFreqIndex(), freq0);
    // The page shows what the drag made of the right channel.
    EXPECT_EQ(E().SelBand(), 3);
    EXPECT_EQ(E().m_spinGain[3]->GetPos32(), Band(1, 3)->GetGainIndex());
    SaveWindow(QStringLiteral("page_music_right"));
}

TEST_F(MusicPageE2eTest, LinkedCurveDragIsTheLeftChannelsEdit)
{
    // Right, then Sync: the curve shows the left channel, whose drag is sent
    // and copied into the right one; the copy does not undo the drag.
    ShowPage(kPageMusic);
    Press(&COtherDlg::m_btnRight);
    Press(&COtherDlg::m_btnSync);
    const int gain0 = Band(0, 5)->GetGainIndex();
    const std::size_t mark = Mark();
    DragOnCurve(Band(0, 5), QPoint(-30, -40));
    ASSERT_TRUE(Settle());
    EXPECT_NE(Band(0, 5)->GetGainIndex(), gain0);
    EXPECT_EQ(Sorted(Since(mark)), DragFrames(0, 5));
    EXPECT_EQ(Band(1, 5)->GetGainIndex(), Band(0, 5)->GetGainIndex());
    EXPECT_EQ(Band(1, 5)->GetFreqIndex(), Band(0, 5)->GetFreqIndex());
    EXPECT_EQ(gMusicChannel, 0);
    ChooseInput(4); // Bluetooth (the unit offers four inputs)
    SaveWindow(QStringLiteral("page_music_linked"));

    // Auto input: the Bluetooth row stays, greyed and locked.
    ChooseInput(0);
    EXPECT_TRUE(Page()->m_volume[3].m_editVolume->isVisible());
    EXPECT_FALSE(Page()->m_volume[3].m_editVolume->isEnabled());
    SaveWindow(QStringLiteral("page_music_auto"));
    // Every bitmap the page asked for is in the skin.
    EXPECT_TRUE(CSkin::UnresolvedRequests().empty());
}
