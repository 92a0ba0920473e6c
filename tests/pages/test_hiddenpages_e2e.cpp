// The hidden settings pages through the real main window, online with the
// fake unit: one edit per page reaches the unit as its exact frame, hidden
// modes are stored and recalled on the unit, a preset file goes up to it,
// and each page is rendered to an image for a reviewer.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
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
#include "controls/numedit.h"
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
        gHideAccessLevel = 2;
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
    gHideAccessLevel = 3;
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

namespace {
// The unit's hidden music EQ holds gains the model's start values do not
// have, so a container that shows values from before the read gives itself
// away.
class HiddenAccessE2eTest : public HiddenPagesE2eTest, public testing::WithParamInterface<int>
{
protected:
    static constexpr int kHideMusicModule = 22;
    static int UnitGain(int b) { return 102 + 3 * b; } // −3.6 dB and up
    void FillUnit(CFakeUnit& unit) override
    {
        unit.FillPlausible();
        for (int b = 0; b < 5; ++b)
            unit.m_image.Record(kHideMusicModule)[GainWord(b)] = std::uint16_t(UnitGain(b));
    }
    // Typed into the access-code field, which then loses the focus to
    // another control.
    void GiveCode(const char* code)
    {
        SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);
        dlg->AccessCodeEdit()->setText(QString::fromLatin1(code));
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(dlg->AccessCodeEdit(), &out);
    }
    // A user's click: the focus goes where a real click gives it (the first
    // enabled widget up the chain that takes the focus by click), then the
    // press and the release.
    static void UserClick(QWidget* w, QPoint at = QPoint(4, 4))
    {
        for (QWidget* f = w; f; f = f->parentWidget()) {
            if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
                f->setFocus(Qt::MouseFocusReason);
                break;
            }
            if (f->isWindow() || f->hasFocus())
                break;
        }
        Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Keys as the keyboard gives them: to whichever widget has the focus.
    static void Press(int key, const QString& text = QString())
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "no widget has the focus";
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &release);
    }
    static void Type(const QString& s)
    {
        for (const QChar c : s)
            Press(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
    }
    bool Activate()
    {
        dlg->activateWindow();
        return CLinkPump::RunUntil([this] { return QApplication::activeWindow() == dlg.get(); }, 2000);
    }
    CHideDlg* Hide() { return dynamic_cast<CHideDlg*>(dlg->Page(kPageHidden)); }
    unsigned TabsOffered()
    {
        unsigned bits = 0;
        for (int t = 0; t < CHideDlg::kTabs; ++t)
            bits |= Hide()->TabButton(t)->isVisible() ? 1u << t : 0u;
        return bits;
    }
};

// How the installer got to the container: the codes given, then the buttons.
struct SAccessRoad
{
    const char* name;
    std::vector<const char*> codes;
    bool bAuxFirst;    // the Aux button before Hide
    unsigned nTabs;    // the tab buttons offered, a bit per tab
};
const SAccessRoad kRoads[] = {
    {"code 3, code 1, Hide", {"OPERANT2057", "314159"}, false, 0x1},
    {"code 2, code 1, Aux, Hide", {"QT731VV2046", "314159"}, true, 0xF},
};
} // namespace

TEST_P(HiddenAccessE2eTest, TheContainerKeepsTheLevelOfItsCode)
{
    const SAccessRoad& road = kRoads[GetParam()];
    SCOPED_TRACE(road.name);
    for (const char* code : road.codes)
        GiveCode(code);
    ASSERT_EQ(gAccessLevel, 1);
    if (road.bAuxFirst) {
        dlg->SwitchChDlg()->AuxButton()->click();
        ASSERT_TRUE(dlg->Page(kPageAux)->isVisible());
    }
    dlg->HideButton()->click();

    CHideDlg* hide = Hide();
    ASSERT_NE(hide, nullptr);
    ASSERT_TRUE(hide->isVisible());
    EXPECT_EQ(TabsOffered(), road.nTabs);
    ASSERT_TRUE(hide->SubPage(0)->isVisible());
    EXPECT_EQ(gCurEqPage, kEqHideMusic);
    EXPECT_EQ(gDrawCurve->GetIndexRoute(), kHideMusicModule);
    // The values the unit holds, not the ones from before the read.
    auto* page = dynamic_cast<CHideEqPageDlg*>(hide->SubPage(0));
    ASSERT_NE(page, nullptr);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(page->Editor()->m_spinGain[b]->GetPos32(), UnitGain(b)) << b;
    EXPECT_EQ(page->Editor()->m_editGain[0]->text(), QStringLiteral("-3.6dB"));

    // A curve drag edits the hidden music EQ and nothing else.
    ASSERT_TRUE(Settle());
    const std::size_t mark = Mark();
    const CFilter* band = model->m_dataHideMusic.GetFilter(1);
    DragOnCurve(band, QPoint(30, -20));
    ASSERT_TRUE(Settle());
    std::vector<Bytes> sent = Since(mark);
    std::sort(sent.begin(), sent.end());
    std::vector<Bytes> want{Frame9(kHideMusicModule, GainWord(1) - 1, band->GetFreqIndex()),
                            Frame9(kHideMusicModule, GainWord(1), band->GetGainIndex())};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sent, want);
    EXPECT_NE(band->GetGainIndex(), UnitGain(1));
}

INSTANTIATE_TEST_SUITE_P(Roads, HiddenAccessE2eTest, testing::Range(0, int(std::size(kRoads))));

TEST_F(HiddenAccessE2eTest, ACodeGivenWhileTheContainerIsUpChangesItsTabsAtOnce)
{
    GiveCode("QT731VV2046");
    dlg->HideButton()->click();
    Hide()->OnShowSystemPage();
    ASSERT_EQ(TabsOffered(), 0xFu);
    GiveCode("OPERANT2057");
    EXPECT_EQ(TabsOffered(), 0x1u);
    EXPECT_TRUE(Hide()->SubPage(0)->isVisible());
    EXPECT_EQ(gCurEqPage, kEqHideMusic);
    EXPECT_EQ(gDrawCurve->GetIndexRoute(), kHideMusicModule);
    EXPECT_EQ(dlg->HideButton()->GetCheck(), 1); // the container is the page shown
    EXPECT_TRUE(dlg->OtherDlg()->m_btnEqReset->isVisible());
}

TEST_F(HiddenAccessE2eTest, AfterAWrongCodeTheGestureTakesTheNextOne)
{
    ASSERT_TRUE(Activate());
    QLineEdit* edit = dlg->AccessCodeEdit();
    CStaticTrans* status = dlg->SwitchChDlg()->StatusLabel();
    auto gesture = [status] {
        UserClick(status);
        UserClick(status);
    };
    gesture();
    ASSERT_TRUE(edit->isVisible());
    UserClick(edit);
    Type("QT731VV2O46"); // a letter O for the zero
    Press(Qt::Key_Return);
    ASSERT_EQ(prompts, std::vector<QString>{"Password Error"});
    EXPECT_EQ(gAccessLevel, 0);

    // The retry: the field takes the keys, its wrong code selected to be
    // typed over, and nothing is judged before a new code is typed.
    gesture();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "QT731VV2O46");
    SaveWindow(QStringLiteral("access_code_retry"));
    // Leaving it unchanged (a click on the label) and coming back says nothing new.
    gesture();
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(edit->hasFocus());

    Type("QT731VV2046");
    Press(Qt::Key_Return);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(gAccessLevel, 2);
    EXPECT_FALSE(edit->isVisible());
    ASSERT_TRUE(dlg->HideButton()->isVisible());

    // Taken: Hide leads to the container, whose page edits its own module.
    dlg->HideButton()->click();
    ASSERT_NE(Hide(), nullptr);
    auto* page = dynamic_cast<CHideEqPageDlg*>(Hide()->SubPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(Settle());
    const std::size_t mark = Mark();
    Slide(page, page->Editor()->m_sldGain[3], 30); // gain index 150, +6 dB
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Since(mark), std::vector<Bytes>{Frame9(kHideMusicModule, GainWord(3), 150)});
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
