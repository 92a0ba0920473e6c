// The hidden settings pages through the real main window, online with the
// fake unit: one edit per page reaches the unit as its exact frame, hidden
// modes are stored and recalled on the unit, a preset file goes up to it,
// and each page is rendered to an image for a reviewer.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/limitinputedit.h"
#include "controls/numspin.h"
#include "curve/drawcurve.h"
#include "model/audiosystemdata.h"
#include "pages/hidden/hidedlg.h"
#include "pages/hidden/hideonedlg.h"
#include "platform/messages.h"
#include "shell/otherdlg.h"
#include "support/onlinewindow.h"

namespace {
constexpr int kSystemModule = 0x1E;

// A system block as the PC sends it: B7 1E sub and the data bytes.
Bytes SystemBlock(int sub, const Bytes& data)
{
    Bytes f(data.size() + 7, 0);
    const std::uint8_t head[] = {0xF5, 0xC0, std::uint8_t(data.size() + 4), 0xB7, kSystemModule, std::uint8_t(sub)};
    std::copy(std::begin(head), std::end(head), f.begin());
    std::copy(data.begin(), data.end(), f.begin() + 6);
    f.back() = CFrameBuilder::Checksum(f.data(), int(f.size()));
    return f;
}

// The gain word of band b of a five-band hidden record or of the
// sound-enhance music (part 0) or MIC (part 1) EQ.
int GainWord(int b, int part = 0)
{
    return 1 + 15 * part + 5 * b + 2;
}

class HiddenPagesE2eTest : public COnlineWindowTest
{
protected:
    void SetUp() override
    {
        COnlineWindowTest::SetUp();
        CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            prompts.push_back(s.text);
            return answer;
        });
    }
    // Moves a slider of a page as a drag that ends there.
    static void Slide(CPageDlg* page, CBitmapSlider* s, int pos)
    {
        s->SetPos(pos);
        SendMessage(page, WM_SLIDER_MOVED, WPARAM(s->GetDlgCtrlID()), pos);
    }
    // The container at access level 2, as the Hide button shows it.
    CHideDlg* Container()
    {
        gHideEnabled = 1;
        gAccessLevel = 2;
        ShowPage(kPageHidden);
        return dynamic_cast<CHideDlg*>(dlg->Page(kPageHidden));
    }

    int answer = CPrompt::IdOk;
};
} // namespace

TEST_F(HiddenPagesE2eTest, HiddenEqPagesSendTheirOwnModule)
{
    struct Case {
        int tab, module;
        const char* image;
    } cases[] = {{0, 22, "page_hidden_music"}, {1, 23, "page_hidden_mica"}, {2, 24, "page_hidden_micb"}};
    CHideDlg* hide = Container();
    ASSERT_NE(hide, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        hide->OnShowTab(c.tab);
        auto* page = dynamic_cast<CHideEqPageDlg*>(hide->SubPage(c.tab));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
        const std::size_t mark = Mark();
        Slide(page, page->Editor()->m_sldGain[3], 30); // gain index 150, +6 dB
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Since(mark), std::vector<Bytes>{Frame9(c.module, GainWord(3), 150)});
        SaveWindow(QString::fromLatin1(c.image));
    }
}

TEST_F(HiddenPagesE2eTest, AccessLevel3ShowsTheMusicEqAndTheToolBarActsOnIt)
{
    // At level 2 the installer left the container on its system tab...
    CHideDlg* hide = Container();
    ASSERT_NE(hide, nullptr);
    hide->OnShowSystemPage();
    ShowPage(kPageMusic);
    ShowPage(kPageHidden);
    EXPECT_EQ(gDrawCurve->GetPageID(), CDrawCurve::kPageHiddenSystem); // shown again
    EXPECT_FALSE(dlg->OtherDlg()->m_btnEqReset->isVisible());
    ShowPage(kPageMusic);

    // ...then comes back with code 3: the music EQ, and the tool bar on it.
    gAccessLevel = 3;
    dlg->HideButton()->click();
    EXPECT_EQ(gHideTab, 0);
    EXPECT_EQ(gCurEqPage, kEqHideMusic);
    EXPECT_EQ(gDrawCurve->GetPageID(), kEqHideMusic);
    EXPECT_EQ(gDrawCurve->GetIndexRoute(), 22);
    EXPECT_TRUE(hide->SubPage(0)->isVisible());
    for (int t = 1; t < CHideDlg::kTabs; ++t)
        EXPECT_FALSE(hide->TabButton(t)->isVisible()) << t;
    ASSERT_TRUE(dlg->OtherDlg()->m_btnEqReset->isVisible());
    ASSERT_TRUE(dlg->OtherDlg()->m_btnEqBypass->isVisible());

    const std::size_t mark = Mark();
    dlg->OtherDlg()->OnEqBypassButton();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Since(mark), std::vector<Bytes>{Frame9(22, 0, 1)});
    dlg->OtherDlg()->OnEqBypassButton();
    ASSERT_TRUE(Settle());
    dlg->OtherDlg()->ResetEQ();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Since(mark), (std::vector<Bytes>{Frame9(22, 0, 1), Frame9(22, 0, 0),
                                               CFrameBuilder().BuildFrame9(0xB7, 0x1A, 15, 1).GetBytes()}));
}

TEST_F(HiddenPagesE2eTest, AuxPageSendsBothEqsAndItsSettings)
{
    gAuxEnabled = 1;
    dlg->SwitchChDlg()->OnAuxButton();
    auto* aux = dynamic_cast<CHideOneDlg*>(dlg->Page(kPageAux));
    ASSERT_NE(aux, nullptr);
    ASSERT_TRUE(aux->isVisible());
    EXPECT_EQ(gCurEqPage, kEqSoundEnhanceMusic);

    const std::size_t mark = Mark();
    Slide(aux, aux->MusicEditor()->m_sldGain[1], 90);                    // gain 90, −6 dB
    Slide(aux, aux->MicEditor()->m_sldGain[2], 100);                     // gain 80
    EXPECT_EQ(gCurEqPage, kEqSoundEnhanceMic);                           // the curve view followed
    Slide(aux, aux->Rows()[0]->m_sldValue, 50);                          // initial music volume
    Slide(aux, aux->HpfRow()->m_sldValue, 0);                            // music-to-main high-pass
    aux->HpfTypeButton()->SetCurSel(4);                                  // as the list shows a choice
    SendMessage(aux, WM_DROPLIST_SELECT, CHideOneDlg::kHpfTypeNotify, 4); // 12dB Link-Riley
    ASSERT_TRUE(Settle());
    // In the scan's order: music words 91 and 92, the sound-enhance bands, volume word 7.
    EXPECT_EQ(Since(mark), (std::vector<Bytes>{Frame9(0, 91, 4), Frame9(0, 92, 0), Frame9(21, GainWord(1), 90),
                                               Frame9(21, GainWord(2, 1), 80), Frame9(25, 7, 50)}));
    EXPECT_EQ(aux->HpfRow()->m_lblValue->text(), "19.7Hz");
    SaveWindow(QStringLiteral("page_aux"));
}

TEST_F(HiddenPagesE2eTest, HiddenModeStoreAndRecallReachTheUnit)
{
    CHideDlg* hide = Container();
    ASSERT_NE(hide, nullptr);
    hide->OnShowSystemPage();
    CHideSystemSettingDlg& page = hide->m_hideSystemSettingDlg;
    EXPECT_EQ(gCurEqPage, CDrawCurve::kPageHiddenSystem);
    EXPECT_EQ(page.ModeCombo()->currentIndex(), 6); // the unit's current hidden mode
    EXPECT_EQ(page.ModeNameEdit()->text(), "Hidden 7");
    // The picture with a few presets listed, one of them chosen.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    page.SetModeFolder(tmp.path() + "/Mode");
    for (const char* name : {"Bar", "Lounge", "Stage left"}) {
        page.FileNameEdit()->setText(QString::fromLatin1(name));
        page.SavePresetFile();
    }
    page.OnFileListClick(1);
    SaveWindow(QStringLiteral("page_hidden_system"));

    // Store: the unit keeps its hidden records as mode 5 under the name.
    const Bytes oldName(tcp.m_unit.m_image.m_byHideModeNames[4], tcp.m_unit.m_image.m_byHideModeNames[4] + 20);
    page.OnModeSelChange(4);
    page.ModeNameEdit()->setText(QStringLiteral("Club"));
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        const std::size_t mark = Mark();
        answer = ok ? CPrompt::IdOk : CPrompt::IdCancel;
        page.SaveDeviceMode();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts.back(), "Schema is saved as5-Club?");
        prompts.clear();
        Bytes name(20, ' ');
        std::memcpy(name.data(), "Club", 4);
        if (!ok) {
            // Cancelled: nothing sent, and the name row is as the unit sent it.
            EXPECT_TRUE(Since(mark).empty());
            EXPECT_EQ(Bytes(gHideModeNames[4], gHideModeNames[4] + 20), oldName);
            continue;
        }
        Bytes data(2 + name.size(), 0);
        data[0] = 4; // the mode, a zero byte, the name
        std::copy(name.begin(), name.end(), data.begin() + 2);
        EXPECT_EQ(Since(mark), std::vector<Bytes>{SystemBlock(33, data)});
        EXPECT_EQ(Bytes(tcp.m_unit.m_image.m_byHideModeNames[4], tcp.m_unit.m_image.m_byHideModeNames[4] + 20),
                  name);
    }

    // Recall: hidden mode 4, stored on the unit with its own band 0 gains,
    // reaches all three hidden EQ pages (shown or not).
    const int gains[3] = {130, 140, 150};
    for (int m = 0; m < 3; ++m)
        tcp.m_unit.m_hideModes[3][image::kFirstWord[22 + m] + GainWord(0)] = std::uint16_t(gains[m]);
    page.OnModeSelChange(3);
    const std::size_t mark = Mark();
    answer = CPrompt::IdOk;
    page.RecallDeviceMode();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Mode switching to4-Hidden 4?");
    const std::vector<Bytes> sent = Since(mark);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), Frame9(kSystemModule, image::SubHideCurMode, 3));
    EXPECT_EQ(tcp.m_unit.m_nHideRecalls, 1);
    // The EQ pages were refreshed off screen: the view stays on this page.
    EXPECT_EQ(gDrawCurve->GetPageID(), CDrawCurve::kPageHiddenSystem);
    for (int m = 0; m < 3; ++m) {
        auto* eq = dynamic_cast<CHideEqPageDlg*>(hide->SubPage(m));
        EXPECT_EQ(eq->Editor()->m_spinGain[0]->GetPos32(), gains[m]) << m;
    }
}

TEST_F(HiddenPagesE2eTest, PresetFileGoesUpAsTheThreeHiddenRecords)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    CHideDlg* hide = Container();
    hide->OnShowSystemPage();
    CHideSystemSettingDlg& page = hide->m_hideSystemSettingDlg;
    page.SetModeFolder(tmp.path() + "/Mode");
    page.ListPresetFiles();

    // The file holds the model's hidden records as they are now.
    model->m_dataHideMusic.GetFilter(2)->SetGainIndex(77);
    model->GetHideMICData(1)->GetFilter(4)->SetGainIndex(33);
    ASSERT_TRUE(Settle());
    page.FileNameEdit()->setText(QStringLiteral("install"));
    page.SavePresetFile();
    ASSERT_EQ(page.Files().Names(), QStringList{"install.qvxdat"});
    model->m_dataHideMusic.GetFilter(2)->SetGainIndex(120);
    model->GetHideMICData(1)->GetFilter(4)->SetGainIndex(120);
    ASSERT_TRUE(Settle());

    page.OnFileListClick(0);
    answer = CPrompt::IdYes;
    page.UploadPresetFile();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(tcp.m_unit.m_image.GetWord(22, GainWord(2)), 77);
    EXPECT_EQ(tcp.m_unit.m_image.GetWord(24, GainWord(4)), 33);
    EXPECT_EQ(model->m_dataHideMusic.GetFilter(2)->GetGainIndex(), 77);
}
