// The main window's frame: pane geometry, deferred page creation, page bar
// switching, the side panel's tabs, the close paths and a screenshot.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "controls/bitmapslider.h"
#include "controls/limitinputedit.h"
#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/connectdlg.h"
#include "model/audiodata.h"
#include "model/datadefine.h"
#include "pages/hidden/hidedlg.h"
#include "pages/hidden/hideonedlg.h"
#include "pages/input/dynamiceqdlg.h"
#include "pages/input/effectdlg.h"
#include "pages/input/micadlg.h"
#include "pages/input/micbdlg.h"
#include "pages/input/musicdlg.h"
#include "pages/output/arounddlg.h"
#include "pages/output/cendlg.h"
#include "pages/output/mainoutdlg.h"
#include "pages/output/recordscoredlg.h"
#include "pages/output/soundenhancedlg.h"
#include "pages/output/subdlg.h"
#include "platform/prompt.h"
#include "support/appobjects.h"
#include "link/linksession.h"
#include "pages/pagetable.h"
#include "shell/aboutdlg.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/maincontroldlg.h"
#include "shell/otherdlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"
#include "pages/okcanceldlg.h"
#include "shell/maincontroldlg.h"
#include "shell/systemsettingdlg.h"
#include "shell/volumedlg.h"
#include "support/testoutput.h"

namespace {
// Each test gets a fresh CLumbraDlg, built only after the UI text set and the shell and page
// globals are reset, so nothing an earlier test left in those globals reaches the new window. Any
// prompt the code raises is answered by a responder instead of a real message box.
class MainWindowTest : public testing::Test
{
protected:
    // Order matters here: texts and globals are set up first, then the prompt responder, and the
    // window is built last, so its construction already sees the reset state and the automatic OK
    // answer.
    void SetUp() override
    {
        LoadUiTextSets(1);
        ResetShellGlobals();
        ResetPageGlobals();
        gCurEqPage = 0;
        gSoundEnhanceShown = 0;
        // Any message box shown during the test returns IdOk at once. The previous responder is
        // kept so TearDown can put it back.
        m_oldResponder = CPrompt::SetResponder([](const CPrompt::Shown&) { return int(CPrompt::IdOk); });
        dlg = std::make_unique<CLumbraDlg>();
    }
    void TearDown() override
    {
        // The window is destroyed before the old responder is restored, so a prompt raised while
        // it shuts down still gets the automatic answer.
        dlg.reset();
        CPrompt::SetResponder(m_oldResponder);
    }
    // What the first tick of the page timer does, without waiting for it.
    void CreatePages()
    {
        // The page timer is stopped first so it cannot fire later and repeat the page creation.
        // The connect prompt timer is stopped only after the pages exist, because the prompt
        // follows the pages (see ConnectPromptOpensAboutASecondAfterThePages).
        dlg->KillTimer(IDT_CREATE_PAGES);
        dlg->CreateRemainingPages();
        dlg->KillTimer(IDT_CONNECT_PROMPT); // no search in these tests
    }
    void Click(CXPButton* btn) { btn->click(); }

    // Owned by the fixture. Tests that need the window built with a model, or with link objects in
    // place, assign a new one; the assignment destroys the old window first.
    std::unique_ptr<CLumbraDlg> dlg;

private:
    // The responder that was in place before SetUp. TearDown restores it so later tests see the
    // prompt behaviour they started with.
    CPrompt::Responder m_oldResponder;
};

QWidget* PageOf(int n)
{
    // Yields null while the page table does not exist yet. Tests use this to tell a page that has
    // not been created from one that is only hidden.
    return gPageTable ? gPageTable->Page(n) : nullptr;
}
} // namespace

// Worked cases: with cur 70 and max 60, a step up lands on 60 rather than 71. With cur 70 and max
// 60, a step down gives 69, because the maximum does not limit steps down. At cur 84 a step up
// gives 84 whatever the maximum.
TEST(VolumeStep, LimitsOfTheShortcuts)
{
    struct Case {
        int cur, max;
        bool up;
        int want;
    } cases[] = {
        {84, 84, true, 84},  // at the hard top: no change
        {84, 60, true, 84},  // even above a lowered maximum
        {70, 60, true, 60},  // above a lowered maximum: drops to it
        {59, 60, true, 60},
        {60, 60, true, 60},
        {0, 84, false, 0},   // at 0: no change
        {1, 84, false, 0},
        {70, 60, false, 69}, // down ignores the maximum
    };
    // The trace prints cur, max and direction, so a failing row can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(VolumeStep(c.cur, c.max, c.up), c.want) << c.cur << " " << c.max << " " << c.up;
}

// The fixed layout adds up in pixels. The title strip is 40 tall. The page bar runs from y 40 to
// 80, the page area from 80 to 300, the bar below it from 300 to 340, and the curve from 340 down
// to 340 + 267 = 607, the window height. The side panel takes the last 240 of the 1200 columns and
// the 607 - 40 = 567 rows under the strip.
TEST_F(MainWindowTest, FixedPaneGeometry)
{
    EXPECT_EQ(dlg->size(), QSize(1200, 607));
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dlg->windowTitle(), "Professional karaoke processor   20.6");
    EXPECT_EQ(dlg->TitleRect().height(), 40);
    EXPECT_EQ(dlg->SwitchChDlg()->geometry(), QRect(0, 40, 960, 40));
    EXPECT_EQ(dlg->MusicDlg()->geometry(), QRect(0, 80, 960, 220));
    EXPECT_EQ(dlg->OtherDlg()->geometry(), QRect(0, 300, 960, 40));
    EXPECT_EQ(dlg->DrawCurve()->geometry(), QRect(0, 340, 960, 267));
    EXPECT_EQ(dlg->VolumeDlg()->geometry(), QRect(960, 40, 240, 567));
    // Side panel: its two pages below the tabs, the main control page in front.
    CVolumeDlg* panel = dlg->VolumeDlg();
    // Both side panel pages share one rectangle under the tabs. The selected tab decides which of
    // them is visible.
    EXPECT_EQ(panel->m_mainControlDlg.geometry(), QRect(0, 35, 240, 533));
    EXPECT_EQ(panel->m_systemSettingDlg.geometry(), QRect(0, 35, 240, 533));
    // Window buttons inside the title strip, the close button at the right edge.
    int found = 0;
    // Only direct children are searched, so buttons inside the sub-dialogs are not counted. A
    // right edge of at most 1199 keeps a button inside the 1200-px width, and a bottom of at most
    // 39 keeps it inside the 40-px strip.
    for (auto* b : dlg->findChildren<CXPButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int id = b->GetDlgCtrlID();
        if (id == IDC_LUMBRA_CLOSE || id == IDC_LUMBRA_MAXIMIZE || id == IDC_LUMBRA_MINIMIZE) {
            ++found;
            EXPECT_LE(b->geometry().right(), 1199) << id;
            EXPECT_LE(b->geometry().bottom(), 39) << id;
        }
    }
    // The counter must reach exactly three, so a button with one of these ids that is missing or
    // repeated fails here.
    EXPECT_EQ(found, 3);
    // Texts from the table; the Hide button and the access code are hidden.
    EXPECT_EQ(dlg->StatusLabel()->text(), "Initialize...");
    EXPECT_EQ(dlg->SwitchChDlg()->StatusLabel()->text(), "Off Line");
    EXPECT_EQ(dlg->SwitchChDlg()->ConnectButton()->text(), "Link");
    EXPECT_EQ(dlg->SwitchChDlg()->PageButton(10)->text(), "AuxFunction");
    EXPECT_EQ(dlg->SwitchChDlg()->LanguageButton()->text(), "English");
    EXPECT_EQ(panel->MainSettingButton()->text(), "Main Setting");
    // isVisibleTo is used because the window has not been shown. It reports whether the widget
    // would be visible once dlg is shown.
    EXPECT_FALSE(dlg->HideButton()->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->AccessCodeEdit()->isVisibleTo(dlg.get()));
    // The curve widget has to be published in the global during construction, since pages are not
    // created yet at this point.
    EXPECT_EQ(gDrawCurve, dlg->DrawCurve());
}

TEST_F(MainWindowTest, RemainingPagesArriveOnTheFirstTimerTick)
{
    // Right after construction only the music page exists. The rest waits for the IDT_CREATE_PAGES
    // timer, and gMainDlg stays null until then.
    EXPECT_TRUE(dlg->PagesPending());
    EXPECT_TRUE(dlg->IsTimerActive(IDT_CREATE_PAGES));
    EXPECT_EQ(gMainDlg, nullptr);
    EXPECT_NE(PageOf(kPageMusic), nullptr); // built with the layout, shown first
    EXPECT_EQ(PageOf(kPageDynamicEQ), nullptr);

    // Let the real timer fire.
    QEventLoop loop;
    // The real page timer gets up to 400 ms to fire before the loop quits.
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    // The connect prompt timer is stopped so no search dialog opens while the rest of the test
    // runs.
    dlg->KillTimer(IDT_CONNECT_PROMPT);

    EXPECT_FALSE(dlg->PagesPending());
    EXPECT_FALSE(dlg->IsTimerActive(IDT_CREATE_PAGES));
    EXPECT_EQ(gMainDlg, dlg.get());
    EXPECT_EQ(gSwitchChDlg, dlg->SwitchChDlg());
    EXPECT_EQ(gVolumeDlg, dlg->VolumeDlg());
    EXPECT_EQ(gOtherDlg, dlg->OtherDlg());
    EXPECT_EQ(gHideButton, dlg->HideButton());
    EXPECT_EQ(gAuxButton, dlg->SwitchChDlg()->AuxButton());
    // All 13 pages share the page rectangle (0, 80, 960, 220). Only page 0, the music page, is
    // left visible.
    for (int n = 0; n < 13; ++n) {
        ASSERT_NE(PageOf(n), nullptr) << n;
        EXPECT_EQ(PageOf(n)->geometry(), QRect(0, 80, 960, 220)) << n;
        EXPECT_EQ(PageOf(n)->isVisibleTo(dlg.get()), n == 0) << n;
    }
    // The status label only shows while pages are still pending.
    EXPECT_FALSE(dlg->StatusLabel()->isVisibleTo(dlg.get()));
    // A second call creates nothing twice.
    QWidget* mic = PageOf(kPageMic1);
    // Calling it again must keep the existing page objects. The same pointer for the mic page
    // shows nothing was rebuilt.
    dlg->CreateRemainingPages();
    EXPECT_EQ(PageOf(kPageMic1), mic);
}

TEST_F(MainWindowTest, ConnectPromptOpensAboutASecondAfterThePages)
{
    // The link objects let the search open; it finds no port, socket or USB.
    CTestLinks links;
    // The app objects wire the test links in for this scope. The window is built again after that,
    // so it is created with the links in place.
    CAppObjects app(links);
    dlg = std::make_unique<CLumbraDlg>();
    dlg->show();
    QElapsedTimer clock;
    clock.start();
    qint64 pagesAt = -1, promptAt = -1;
    int prompts = 0;
    // QPointer becomes null if the dialog is deleted, so comparing against it never touches a
    // freed object.
    QPointer<CConnectDlg> last;
    // The real timers, watched for three seconds: the pages, then one search.
    while (clock.elapsed() < 3000) {
        // Events are pumped at most 5 ms at a time, which keeps the recorded times close to when
        // the timers actually fired.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // gMainDlg is set when the remaining pages are created, so the first time it matches marks
        // the moment the pages arrived.
        if (pagesAt < 0 && gMainDlg == dlg.get())
            pagesAt = clock.elapsed();
        // A dialog pointer different from the last one seen counts as a new opening of the search.
        if (dlg->ConnectDlg() && dlg->ConnectDlg() != last) {
            last = dlg->ConnectDlg();
            if (++prompts == 1)
                promptAt = clock.elapsed();
            // The dialog is closed at once, so any further distinct dialog in the three seconds
            // would be a second prompt and would raise the count.
            last->done(0); // closed at once: nothing may open it again
        }
    }
    ASSERT_GE(pagesAt, 0) << "the pages never came";
    ASSERT_GE(promptAt, 0) << "the search never opened";
    // The prompt must open between 900 and 2000 ms after the pages. That allows roughly one second
    // plus timer and pump jitter.
    EXPECT_GE(promptAt - pagesAt, 900) << "the prompt waits its second after the pages";
    EXPECT_LE(promptAt - pagesAt, 2000);
    EXPECT_EQ(prompts, 1);
    // The window is destroyed here while the links and app objects are still alive. Otherwise the
    // fixture would destroy it in TearDown, after those locals were already gone.
    dlg.reset();
}

TEST_F(MainWindowTest, PageButtonsSwitchPages)
{
    CreatePages();
    struct Case {
        int page;
        // Worked cases: pages 2 and 3 both select EQ page 2 and differ only in gMicChannel, 0 or
        // 1. Page 4 leaves the EQ page alone. Page 10 selects EQ page 14 and sets
        // gSoundEnhanceShown.
        int eqPage; // -1: left as it was
        int micChannel;
        int soundEnhance;
    } cases[] = {
        {1, 1, -1, 0}, {2, 2, 0, 0}, {3, 2, 1, 0}, {4, -1, -1, 0}, {5, 5, -1, 0}, {6, 6, -1, 0},
        {7, 7, -1, 0}, {8, 8, -1, 0}, {9, 9, -1, 0}, {10, 14, -1, 1}, {0, 0, -1, 0},
    };
    CSwitchChDlg* bar = dlg->SwitchChDlg();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        // 77 is a sentinel that no page sets. Finding it still there after a click proves that
        // page left gCurEqPage untouched.
        gCurEqPage = 77;
        Click(bar->PageButton(c.page));
        EXPECT_EQ(gCurPage, c.page);
        EXPECT_EQ(gCurEqPage, c.eqPage < 0 ? 77 : c.eqPage);
        if (c.micChannel >= 0) {
            EXPECT_EQ(gMicChannel, c.micChannel);
        }
        EXPECT_EQ(gSoundEnhanceShown, c.soundEnhance);
        // Only the first 11 pages have page bar buttons. The Aux page and the hidden container are
        // checked separately below, and neither may show after a bar click.
        for (int n = 0; n < 11; ++n) {
            EXPECT_EQ(PageOf(n)->isVisibleTo(dlg.get()), n == c.page) << n;
            EXPECT_EQ(bar->PageButton(n)->GetCheck(), n == c.page ? 1 : 0) << n;
            // The checked button's text and the unchecked buttons' text use two different colours,
            // so the bar shows the current page.
            EXPECT_EQ(bar->PageButton(n)->GetTextColor(), n == c.page ? RGB(16, 94, 135) : RGB(89, 212, 228)) << n;
        }
        EXPECT_FALSE(PageOf(kPageAux)->isVisibleTo(dlg.get()));
        EXPECT_FALSE(PageOf(kPageHidden)->isVisibleTo(dlg.get()));
    }
    // The tool bar asks for a mic page by message.
    SendMessage(bar, WM_SELECT_MIC_PAGE, 1, 0);
    // WM_SELECT_MIC_PAGE with wParam 1 opens page 3 on channel 1. With wParam 0 it opens page 2 on
    // channel 0, the same mapping as the bar buttons in the table above.
    EXPECT_EQ(gCurPage, 3);
    EXPECT_EQ(gMicChannel, 1);
    SendMessage(bar, WM_SELECT_MIC_PAGE, 0, 0);
    EXPECT_EQ(gCurPage, 2);
    EXPECT_EQ(gMicChannel, 0);
}

TEST_F(MainWindowTest, ClicksBeforeThePagesExistDoNothing)
{
    CSwitchChDlg* bar = dlg->SwitchChDlg();
    Click(bar->PageButton(3));
    Click(bar->PageButton(10));
    Click(bar->ConnectButton());
    SendMessage(bar, WM_SELECT_MIC_PAGE, 1, 0);
    SendMessage(bar, WM_SHOW_HIDDEN_PAGE, 0, 0);
    // With no pages yet, none of the clicks or messages moved off page 0. The music page stays in
    // front, button 0 stays checked, and the Connect button was not disabled.
    EXPECT_EQ(gCurPage, 0);
    EXPECT_EQ(gSoundEnhanceShown, 0);
    EXPECT_TRUE(dlg->MusicDlg()->isVisibleTo(dlg.get()));
    EXPECT_EQ(bar->PageButton(0)->GetCheck(), 1);
    EXPECT_EQ(bar->PageButton(3)->GetCheck(), 0);
    EXPECT_TRUE(bar->ConnectButton()->isEnabled());
    // Curve edits for pages that do not exist yet go nowhere.
    for (LPARAM module : {0, 5, 7, 12, 22, 24, 31, 99, -1})
        SendMessage(dlg.get(), WM_CURVE_BAND_CHANGED, 2, module);
}

TEST_F(MainWindowTest, ConnectButtonHoldsOffAfterADisconnectRequest)
{
    CreatePages();
    CXPButton* connect = dlg->SwitchChDlg()->ConnectButton();
    // Offline with no unit on USB: the session's search goes to the serial ports.
    CTestLinks links;
    CAppObjects app(links);
    // The link state is cleared and USB is chosen, with no unit on any link, so the offline
    // Connect click has to fall through to the serial search.
    ResetLinkState();
    gLinkKind = kLinkUsb;
    Click(connect);
    // Offline, the click switches the link kind from USB to the serial ports and leaves the button
    // enabled.
    EXPECT_EQ(gLinkKind, int(kLinkCom));
    EXPECT_TRUE(connect->isEnabled());
    ASSERT_TRUE(links.m_session.Search());
    // The search the click started is aborted, so it does not keep running into the next step.
    links.m_session.Search()->Abort();

    // Online, the click disables the button and starts IDT_CONNECT_BUTTON. Five ticks keep it
    // disabled; the sixth enables it again and stops the timer.
    gOnline = 1;
    Click(connect);
    EXPECT_FALSE(connect->isEnabled());
    EXPECT_TRUE(dlg->SwitchChDlg()->IsTimerActive(IDT_CONNECT_BUTTON));
    for (int tick = 1; tick <= 5; ++tick) {
        dlg->SwitchChDlg()->OnTimer(IDT_CONNECT_BUTTON);
        EXPECT_FALSE(connect->isEnabled()) << tick;
    }
    dlg->SwitchChDlg()->OnTimer(IDT_CONNECT_BUTTON); // the sixth tick
    EXPECT_TRUE(connect->isEnabled());
    EXPECT_FALSE(dlg->SwitchChDlg()->IsTimerActive(IDT_CONNECT_BUTTON));
    // The disconnect request is the only frame queued to the unit.
    EXPECT_EQ(links.m_cmd.GetQueueCount(), 1) << "the Connect button asks the unit to disconnect";
    // Cleared so the online flag and link kind set here do not reach later tests.
    ResetLinkState();
}

// Each row sets the aux and hide flags, the access level and the page, then checks both buttons
// and the two extra pages. For example aux 0, hide 1, level 2, page 12 shows a checked Hide
// button, no Aux button, and the container. Level 3 on page 5 shows both buttons unchecked and
// neither extra page.
TEST_F(MainWindowTest, HiddenPagesFollowTheAccessLevel)
{
    CreatePages();
    CSwitchChDlg* bar = dlg->SwitchChDlg();
    struct Case {
        int aux, hide, level, page;
        bool hideShown;
        int hideCheck;
        bool auxShown;
        int auxCheck;
        bool auxPage, container;
    } cases[] = {
        {1, 0, 1, 11, false, 0, true, 1, true, false},
        {1, 1, 1, 11, true, 0, true, 1, true, false},
        {0, 1, 2, 12, true, 1, false, 0, false, true},
        {1, 1, 2, 11, true, 1, true, 0, false, true},
        {1, 0, 1, 12, false, 0, true, 1, false, true},
        {0, 0, 0, 12, false, 0, false, 0, false, false},
        {1, 1, 3, 5, true, 0, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aux " << c.aux << " hide " << c.hide << " level " << c.level << " page "
                                        << c.page);
        gAuxEnabled = c.aux;
        gHideEnabled = c.hide;
        gAccessLevel = c.level;
        gCurPage = c.page;
        bar->SelectPage(c.page);
        EXPECT_EQ(dlg->HideButton()->isVisibleTo(dlg.get()), c.hideShown);
        // A check state is only compared when the button is visible. A hidden button's state is
        // not part of the rule.
        if (c.hideShown) {
            EXPECT_EQ(dlg->HideButton()->GetCheck(), c.hideCheck);
        }
        EXPECT_EQ(bar->AuxButton()->isVisibleTo(bar), c.auxShown);
        if (c.auxShown) {
            EXPECT_EQ(bar->AuxButton()->GetCheck(), c.auxCheck);
        }
        EXPECT_EQ(PageOf(kPageAux)->isVisibleTo(dlg.get()), c.auxPage);
        EXPECT_EQ(PageOf(kPageHidden)->isVisibleTo(dlg.get()), c.container);
        // Pages 11 and 12 replace the page area, so none of the 11 bar pages may remain visible
        // under them.
        if (c.page >= 11) {
            for (int n = 0; n < 11; ++n)
                EXPECT_FALSE(PageOf(n)->isVisibleTo(dlg.get())) << n;
        }
    }
    // The Aux button always leads to the Aux page at level 1.
    gAuxEnabled = 1;
    gHideEnabled = 1;
    gAccessLevel = 3;
    // The Aux button resets any level to 1 and selects page 11 with EQ page 14.
    Click(bar->AuxButton());
    EXPECT_EQ(gAccessLevel, 1);
    EXPECT_EQ(gCurPage, 11);
    EXPECT_EQ(gCurEqPage, 14);
    EXPECT_TRUE(PageOf(kPageAux)->isVisibleTo(dlg.get()));
}

TEST_F(MainWindowTest, SidePanelTabs)
{
    CreatePages();
    CVolumeDlg* panel = dlg->VolumeDlg();
    // After construction the main setting tab is selected.
    EXPECT_EQ(panel->MainSettingButton()->GetCheck(), 1);
    EXPECT_EQ(panel->SystemSettingButton()->GetCheck(), 0);
    Click(panel->SystemSettingButton());
    EXPECT_TRUE(panel->m_systemSettingDlg.isVisibleTo(panel));
    EXPECT_FALSE(panel->m_mainControlDlg.isVisibleTo(panel));
    EXPECT_EQ(panel->SystemSettingButton()->GetCheck(), 1);
    // The selected tab's text and the other tab's text use different colours.
    EXPECT_EQ(panel->SystemSettingButton()->GetTextColor(), RGB(76, 123, 144));
    EXPECT_EQ(panel->MainSettingButton()->GetTextColor(), RGB(87, 203, 219));
    // A completed read brings the main control page back to the front.
    gSidePanelTab = 0;
    panel->ShowSelectedTab();
    EXPECT_TRUE(panel->m_mainControlDlg.isVisibleTo(panel));
    EXPECT_FALSE(panel->m_systemSettingDlg.isVisibleTo(panel));
    EXPECT_EQ(panel->MainSettingButton()->GetCheck(), 1);
    // The selected tab clicked again keeps its page.
    Click(panel->MainSettingButton());
    EXPECT_TRUE(panel->m_mainControlDlg.isVisibleTo(panel));
}

TEST_F(MainWindowTest, StatusLabelGestureOffersTheAccessCode)
{
    CreatePages();
    CStaticTrans* status = dlg->SwitchChDlg()->StatusLabel();
    auto click = [status] {
        // The press is sent straight to the label at local point (5, 5), with the matching global
        // point, so no real mouse is needed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), status->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(status, &press);
    };
    click();
    // One press is not enough; the second one shows the field and its label.
    EXPECT_FALSE(dlg->AccessCodeEdit()->isVisibleTo(dlg.get()));
    click();
    EXPECT_TRUE(dlg->AccessCodeEdit()->isVisibleTo(dlg.get()));
    EXPECT_TRUE(dlg->AccessCodeLabel()->isVisibleTo(dlg.get()));
    EXPECT_EQ(dlg->AccessCodeLabel()->text(), "Hide Password");
}

TEST_F(MainWindowTest, AccessCodesRaiseTheLevel)
{
    CreatePages();
    std::vector<CPrompt::Shown> shown;
    // Each shown prompt is recorded and answered with OK, so the test can count the error boxes.
    auto old = CPrompt::SetResponder([&shown](const CPrompt::Shown& s) {
        shown.push_back(s);
        return int(CPrompt::IdOk);
    });
    QLineEdit* edit = dlg->AccessCodeEdit();
    CXPButton* aux = dlg->SwitchChDlg()->AuxButton();
    SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);

    // A wrong code shows one "Password Error" box, keeps the level at 0 and leaves the field open
    // for another try.
    edit->setText("qt731vv2046"); // another case is another code
    dlg->CheckAccessCode();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Password Error");
    EXPECT_EQ(gAccessLevel, 0);
    EXPECT_TRUE(edit->isVisibleTo(dlg.get()));

    edit->setText("314159");
    dlg->CheckAccessCode();
    // This code sets the aux flag and level 1 and shows the Aux button. The Hide button stays
    // hidden and the field closes.
    EXPECT_EQ(gAuxEnabled, 1);
    EXPECT_EQ(gAccessLevel, 1);
    EXPECT_TRUE(aux->isVisibleTo(dlg.get()));
    EXPECT_FALSE(dlg->HideButton()->isVisibleTo(dlg.get()));
    EXPECT_FALSE(edit->isVisibleTo(dlg.get()));

    SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);
    edit->setText("QT731VV2046");
    // The upper-case code, unlike the mixed-case one tried first, sets the hide flag and level 2.
    // Both the Hide and Aux buttons then show.
    dlg->CheckAccessCode();
    EXPECT_EQ(gHideEnabled, 1);
    EXPECT_EQ(gAccessLevel, 2);
    EXPECT_TRUE(dlg->HideButton()->isVisibleTo(dlg.get()));
    EXPECT_TRUE(aux->isVisibleTo(dlg.get()));

    // An empty field only drops the level; nothing is shown.
    edit->clear();
    // An empty field drops the level to 0 and shows no box, so the count of shown prompts stays at
    // 1.
    dlg->CheckAccessCode();
    EXPECT_EQ(gAccessLevel, 0);
    EXPECT_EQ(shown.size(), 1u);

    // The Hide button leads to the container, which shows its music tab.
    gAccessLevel = 2;
    // From level 2 the Hide button opens page 12 with the music tab's EQ page.
    Click(dlg->HideButton());
    EXPECT_EQ(gCurPage, 12);
    EXPECT_EQ(gCurEqPage, kEqHideMusic);
    EXPECT_TRUE(PageOf(kPageHidden)->isVisibleTo(dlg.get()));
    // The fixture's responder goes back in place, so TearDown restores the original one.
    CPrompt::SetResponder(old);
}

TEST_F(MainWindowTest, AccessCodeIsJudgedWhenTheFocusGoesToAnotherControl)
{
    CreatePages();
    std::vector<QString> shown;
    auto old = CPrompt::SetResponder([&shown](const CPrompt::Shown& s) {
        shown.push_back(s.text);
        return int(CPrompt::IdOk);
    });
    QLineEdit* edit = dlg->AccessCodeEdit();
    // A FocusOut event with a chosen reason is sent straight to the field, so each focus reason
    // can be tried without moving real focus.
    auto leave = [edit](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
    };
    SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);
    edit->setText("QT731VV2046");
    // Leaving by Tab judges the code and empties the field.
    leave(Qt::TabFocusReason);
    EXPECT_EQ(gAccessLevel, 2);
    EXPECT_TRUE(edit->text().isEmpty()); // nothing of a taken code stays behind

    // Half a code typed: the field's own context menu, or another window
    // taken to the front, is no leaving of it.
    SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);
    edit->setText("3141");
    // Popup and active-window reasons are not treated as leaving the field. The half-typed "3141"
    // is not judged and the field stays open.
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        leave(reason);
        EXPECT_TRUE(shown.empty()) << reason;
        EXPECT_EQ(gAccessLevel, 2) << reason;
        EXPECT_TRUE(edit->isVisibleTo(dlg.get())) << reason;
    }
    // The text is completed to "314159" and left by mouse. That gives level 1 with no box and an
    // emptied field.
    edit->setText(edit->text() + "59");
    leave(Qt::MouseFocusReason);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(gAccessLevel, 1);
    EXPECT_TRUE(edit->text().isEmpty());

    // Shown again, a new code is typed afresh and judged on its own.
    SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);
    edit->setText("OPERANT2057");
    leave(Qt::OtherFocusReason);
    EXPECT_EQ(gAccessLevel, 3);
    SendMessage(dlg.get(), WM_SHOW_ACCESS_CODE, 0, 0);
    edit->setText("wrong");
    leave(Qt::OtherFocusReason);
    EXPECT_EQ(shown, std::vector<QString>{"Password Error"});
    EXPECT_EQ(gAccessLevel, 0);

    // A text is judged once: the field left again unchanged (the retry
    // gesture gives it the focus back) shows no second box...
    gAccessLevel = 1; // meanwhile the Aux button
    // Leaving again with the same text "wrong" shows no second box and leaves level 1 alone.
    for (const Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::OtherFocusReason, Qt::TabFocusReason}) {
        leave(reason);
        EXPECT_EQ(shown.size(), 1u) << reason;
        EXPECT_EQ(gAccessLevel, 1) << reason;
    }
    // ...while a code typed again is judged again, the same one too.
    edit->backspace();
    edit->insert("g");
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(gAccessLevel, 0);
    CPrompt::SetResponder(old);
}

TEST_F(MainWindowTest, NothingOfTheContentAnswersWhileThePanelIsLocked)
{
    dlg->show();
    CreatePages();
    // A mode file in the side panel's list, offered for deletion.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    {
        // A zero-filled file of the mode file size is written into the temporary folder. The
        // assert on one list item below checks that the listing found it.
        QFile file(tmp.filePath("song.q9dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(CAudioData::kModeFileSize, '\0'));
    }
    CVolumeDlg* panel = dlg->VolumeDlg();
    CSystemSettingDlg& system = panel->m_systemSettingDlg;
    system.SetModeFolder(tmp.path());
    system.ListModeFiles();
    panel->SystemSettingButton()->click();
    QTreeWidget* files = system.FileList();
    ASSERT_EQ(files->topLevelItemCount(), 1);
    int nDeleteQuestions = 0;
    // Each delete question is counted and cancelled, so no file is removed.
    auto oldOkCancel = COkCancelDlg::SetResponder([&nDeleteQuestions](COkCancelDlg& d) {
        ++nDeleteQuestions;
        d.CancelButton()->click();
    });

    auto press = [](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, button, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // The system menu may not exist until first asked for, so it is checked for null before
    // visibility.
    auto menuShown = [this] { return dlg->SystemMenu() && dlg->SystemMenu()->isVisible(); };
    // Each way the main window is clicked, and whether it answered.
    struct Gesture {
        const char* name;
        std::function<void()> fnDo;
        std::function<bool()> fnAnswered;
    } const gestures[] = {
        {"two clicks on the status label",
         [&] {
             for (int n = 0; n < 2; ++n)
                 press(dlg->SwitchChDlg()->StatusLabel(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
         },
         [&] { return dlg->AccessCodeEdit()->isVisibleTo(dlg.get()); }},
        {"a click on the title strip's icon",
         [&] { press(dlg->TitleIcon(), QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton); }, menuShown},
        {"a right click on the title strip",
         [&] {
             // Point (300, 10) lies inside the 40-px title strip.
             QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(300, 10), dlg->mapToGlobal(QPoint(300, 10)));
             QApplication::sendEvent(dlg.get(), &e);
         },
         menuShown},
        {"a right double click on a mode file",
         [&] {
             // Item rectangles are in viewport coordinates, and item views take mouse input on
             // their viewport, so the double click goes there.
             const QPoint at = files->visualItemRect(files->topLevelItem(0)).center();
             press(files->viewport(), QEvent::MouseButtonDblClick, at, Qt::RightButton);
         },
         [&] { return nDeleteQuestions > 0; }},
    };
    // The effects of the previous gesture are undone, so each check only sees its own gesture.
    auto reset = [&] {
        dlg->AccessCodeEdit()->hide();
        if (dlg->SystemMenu())
            dlg->SystemMenu()->hide();
        nDeleteQuestions = 0;
    };

    // This call is followed by checks that the panel is locked and the content disabled. Every
    // gesture must then go unanswered.
    dlg->OnPanelLocked(false);
    ASSERT_TRUE(dlg->IsPanelLocked());
    ASSERT_FALSE(dlg->IsContentEnabled());
    for (const Gesture& g : gestures) {
        reset();
        g.fnDo();
        EXPECT_FALSE(g.fnAnswered()) << g.name << " while locked";
    }
    // The same gestures answer once the panel is unlocked.
    dlg->UnlockPanel();
    ASSERT_TRUE(dlg->IsContentEnabled());
    for (const Gesture& g : gestures) {
        reset();
        g.fnDo();
        EXPECT_TRUE(g.fnAnswered()) << g.name << " unlocked";
    }
    reset();
    COkCancelDlg::SetResponder(oldOkCancel);
}

TEST_F(MainWindowTest, CtrlKeysStepTheVolumesOncePerPress)
{
    CAudioData model;
    CAudioVolSettingData& vol = model.m_dataVolSetting;
    // The model is offered through theApp only while the window is built, then withdrawn. The
    // window keeps what it took at initialisation.
    theApp.m_pAudioData = &model;
    dlg = std::make_unique<CLumbraDlg>(); // takes the model at initialisation
    theApp.m_pAudioData = nullptr;
    dlg->show();
    CreatePages();
    vol.SetMaxMusicVolume(84);
    vol.SetMusicVolume(40);
    vol.SetMicVolume(0);
    vol.SetMaxEffectVolume(50);
    vol.SetEffectVolume(60);
    // The flag is cleared so the dirty state checked below can only come from the key press.
    vol.SetMusicVolumeDirty(false);
    auto press = [this](QWidget* target, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(target, &e);
    };
    // From deep inside a page: the key climbs to the window, one step only.
    CMainControlDlg& page = dlg->VolumeDlg()->m_mainControlDlg;
    // The key is sent to the mic slider but steps the music volume, 40 to 41. The window handles
    // the shortcut, not the widget that receives the key.
    press(page.LevelSlider(CMainControlDlg::VolMic), Qt::Key_Q);
    EXPECT_EQ(vol.GetMusicVolume(), 41);
    EXPECT_TRUE(vol.IsMusicVolumeDirty());
    // The main control page shows the step on that volume's slider and label.
    EXPECT_EQ(page.LevelSlider(CMainControlDlg::VolMusic)->GetPos(), 41);
    EXPECT_EQ(page.LevelLabel(CMainControlDlg::VolMusic)->text(), "41");
    // The label text and the slider both follow the new value.
    EXPECT_EQ(page.LevelLabel(CMainControlDlg::VolMusic)->GetTextColor(), RGB(109, 136, 147));
    press(dlg->MusicDlg(), Qt::Key_A);
    EXPECT_EQ(vol.GetMusicVolume(), 40);
    press(dlg->MusicDlg(), Qt::Key_S); // mic at 0 stays
    EXPECT_EQ(vol.GetMicVolume(), 0);
    // The effect volume is 60 under a maximum of 50, so a step up lands on 50, as in the
    // VolumeStep table.
    press(dlg->MusicDlg(), Qt::Key_E); // above a lowered maximum: down to it
    EXPECT_EQ(vol.GetEffectVolume(), 50);
    EXPECT_EQ(page.LevelSlider(CMainControlDlg::VolEffect)->GetPos(), 50);
    EXPECT_EQ(page.LevelLabel(CMainControlDlg::VolEffect)->text(), "50");
    // Without Ctrl the letters are just letters.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    QApplication::sendEvent(dlg->MusicDlg(), &plain);
    EXPECT_EQ(vol.GetMusicVolume(), 40);
    // The window is destroyed before the local model it was given goes out of scope.
    dlg.reset();
}

TEST_F(MainWindowTest, VolumeShortcutsAreEditingKeysInsideTextFields)
{
    CAudioData model;
    CAudioVolSettingData& vol = model.m_dataVolSetting;
    theApp.m_pAudioData = &model;
    dlg = std::make_unique<CLumbraDlg>();
    theApp.m_pAudioData = nullptr;
    dlg->show();
    dlg->activateWindow();
    CreatePages();
    // The access code field is shown so it can take focus as one of the targets.
    dlg->OnShowAccessCode();
    CVolumeDlg* panel = dlg->VolumeDlg();
    CMainControlDlg& main = panel->m_mainControlDlg;
    CSystemSettingDlg& system = panel->m_systemSettingDlg;
    struct Target {
        const char* name;
        bool systemTab; // on the side panel's second tab
        QWidget* w;
        bool field;
    } const targets[] = {
        {"access code", false, dlg->AccessCodeEdit(), true},
        {"unit address", false, main.AddressEdit(), true},
        {"port (read-only)", false, main.PortEdit(), true},
        {"music page", false, dlg->MusicDlg(), false},
        {"level slider", false, main.LevelSlider(CMainControlDlg::VolMusic), false},
        {"mode name", true, system.ModeNameEdit(), true},
        {"file name", true, system.FileNameEdit(), true},
        {"mode list", true, system.ModeCombo(), false},
    };
    // Q and A step music, W and S step mic, E and D step effect. The values are indexes into the
    // result of volumes(), each step +1 or -1.
    struct Key {
        int key;
        int which;
        int step;
    } const keys[] = {{Qt::Key_Q, 0, +1}, {Qt::Key_A, 0, -1}, {Qt::Key_W, 1, +1},
                      {Qt::Key_S, 1, -1}, {Qt::Key_E, 2, +1}, {Qt::Key_D, 2, -1}};
    auto volumes = [&vol] { return std::vector<int>{vol.GetMusicVolume(), vol.GetMicVolume(), vol.GetEffectVolume()}; };
    for (const Target& t : targets) {
        (t.systemTab ? panel->SystemSettingButton() : panel->MainSettingButton())->click();
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << t.name << " Ctrl+" << char(k.key));
            // Every key starts from 40 under a maximum of 84, so a step gives exactly 41 or 39.
            vol.SetMaxMusicVolume(84), vol.SetMaxMicVolume(84), vol.SetMaxEffectVolume(84);
            vol.SetMusicVolume(40), vol.SetMicVolume(40), vol.SetEffectVolume(40);
            // Dirty flags are cleared so NextDirtyFrame reflects only this key press.
            model.SetAllDirty(false);
            t.w->setFocus(Qt::OtherFocusReason);
            QKeyEvent e(QEvent::KeyPress, k.key, Qt::ControlModifier);
            QApplication::sendEvent(t.w, &e);
            std::vector<int> want{40, 40, 40};
            if (!t.field)
                want[k.which] += k.step;
            EXPECT_EQ(volumes(), want);
            // A text field keeps the keys for editing, so no volume changes and no frame is made
            // for the unit. Any other target steps one volume, and that step produces a frame.
            EXPECT_EQ(model.NextDirtyFrame().IsEmpty(), t.field) << "a frame for the unit";
        }
    }
    // The window is destroyed before the local model goes out of scope.
    dlg.reset();
}

TEST_F(MainWindowTest, TitleStripMenuOpensTheAboutBox)
{
    dlg->show();
    CreatePages();
    auto rightClick = [](QWidget* w, QPoint at) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &e);
    };
    auto menuShown = [this] { return dlg->SystemMenu() && dlg->SystemMenu()->isVisible(); };
    // Below the strip: no menu.
    rightClick(dlg->MusicDlg(), QPoint(100, 100));
    // Both right clicks land below the 40-px strip: one on the music page, one at y 45 on the
    // window. Neither opens a menu.
    rightClick(dlg.get(), QPoint(600, 45));
    EXPECT_FALSE(menuShown());
    // On the strip itself, on its title text, and a click on its icon.
    rightClick(dlg.get(), QPoint(600, 20));
    ASSERT_TRUE(menuShown());
    dlg->SystemMenu()->hide();
    // The first direct CStaticTrans child is taken as the title text. The assert checks that it
    // lies within the strip.
    auto* titleLabel = dlg->findChild<CStaticTrans*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(titleLabel && titleLabel->geometry().bottom() < 40);
    rightClick(titleLabel, QPoint(5, 5));
    EXPECT_TRUE(menuShown());
    dlg->SystemMenu()->hide();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), dlg->TitleIcon()->mapToGlobal(QPointF(4, 4)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dlg->TitleIcon(), &press);
    ASSERT_TRUE(menuShown());
    const QList<QAction*> entries = dlg->SystemMenu()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("关于 LUMBRA(&A)..."));

    // The entry runs the About box modally; its OK ends it.
    QString title, text;
    bool modal = false, icon = false;
    // A zero-delay shot runs inside the modal loop that trigger starts. It records the About box,
    // saves an image of it and clicks OK to end the loop.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!about)
            return;
        modal = about->isModal();
        title = about->windowTitle();
        text = about->TextLabel()->text();
        icon = !about->IconLabel()->pixmap().isNull();
        about->grab().save(TestOutDir().filePath("about.png"));
        about->OkButton()->click();
    });
    // trigger returns only after the About box has closed, so the values recorded by the shot can
    // be checked next.
    entries[0]->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("关于 LUMBRA"));
    EXPECT_EQ(text, QStringLiteral("LUMBRA 1.0 版"));
    EXPECT_TRUE(icon);
    // After OK no modal widget remains and the main window is still up.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(MainWindowTest, EnterAndEscNeverCloseTheWindow)
{
    dlg->show();
    CreatePages();
    // Escape, Return and Enter are sent to a page; none of them may close or shut down the window.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dlg->MusicDlg(), &press);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_FALSE(dlg->IsShutDown());
    }
}

TEST_F(MainWindowTest, EveryClosePathShutsTheLinksDown)
{
    // The close button.
    dlg->show();
    // The close button's command shuts the links down and hides the window.
    SendMessage(dlg.get(), WM_COMMAND, MAKEWPARAM(IDC_LUMBRA_CLOSE, 0), 0);
    EXPECT_TRUE(dlg->IsShutDown());
    EXPECT_FALSE(dlg->isVisible());

    // The window manager (or the unlock dialog) closing the window.
    dlg = std::make_unique<CLumbraDlg>();
    dlg->show();
    // Closing through close(), as the window manager would, takes the same shutdown path.
    dlg->close();
    EXPECT_TRUE(dlg->IsShutDown());

    // The modal run returns once the window has closed.
    dlg = std::make_unique<CLumbraDlg>();
    CLumbraDlg* w = dlg.get();
    // WM_CLOSE arrives 50 ms into DoModal. The modal run must return 0 with the window shut down
    // and hidden.
    QTimer::singleShot(50, w, [w] { SendMessage(w, WM_CLOSE, 0, 0); });
    EXPECT_EQ(dlg->DoModal(), 0);
    EXPECT_TRUE(dlg->IsShutDown());
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(MainWindowTest, MaximiseStretchesAndRestoreGoesBack)
{
    dlg->show();
    CreatePages();
    SendMessage(dlg.get(), WM_COMMAND, MAKEWPARAM(IDC_LUMBRA_MAXIMIZE, 0), 0);
    QCoreApplication::processEvents();
    // gWindowMaximized is 2 after maximising and 0 after restoring.
    EXPECT_EQ(gWindowMaximized, 2);
    const int w = dlg->width();
    const int h = dlg->height();
    // The stretched layout is only checked if the platform really maximised the window to a new
    // width. The side panel then sits at w - 240 and the curve takes the height below y 340.
    if (dlg->isMaximized() && w != 1200) {
        EXPECT_EQ(dlg->SwitchChDlg()->geometry(), QRect(0, 40, w - 240, 40));
        EXPECT_EQ(PageOf(kPageMainOut)->geometry(), QRect(0, 80, w - 240, 220));
        EXPECT_EQ(dlg->DrawCurve()->geometry(), QRect(0, 340, w - 240, h - 340));
        EXPECT_EQ(dlg->VolumeDlg()->geometry(), QRect(w - 240, 40, 240, h - 40));
        for (auto* b : dlg->findChildren<CXPButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (b->GetDlgCtrlID() == IDC_LUMBRA_CLOSE) {
                EXPECT_EQ(b->geometry().right(), w - 1);
            }
        }
    }
    // The same command again restores the window and the fixed 960 + 240 layout.
    SendMessage(dlg.get(), WM_COMMAND, MAKEWPARAM(IDC_LUMBRA_MAXIMIZE, 0), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(gWindowMaximized, 0);
    EXPECT_EQ(dlg->SwitchChDlg()->geometry(), QRect(0, 40, 960, 40));
    EXPECT_EQ(PageOf(kPageMainOut)->geometry(), QRect(0, 80, 960, 220));
    EXPECT_EQ(dlg->VolumeDlg()->geometry(), QRect(960, 40, 240, 567));
}

TEST_F(MainWindowTest, DraggingTheTitleStripMovesTheWindow)
{
    dlg->show();
    dlg->move(100, 100);
    const QPoint start = dlg->pos();
    auto send = [this](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        const QPoint global = dlg->mapToGlobal(local);
        QMouseEvent e(type, QPointF(local), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(dlg.get(), &e);
    };
    // Below the strip: no drag.
    send(QEvent::MouseButtonPress, QPoint(600, 45), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(620, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(620, 30), Qt::NoButton);
    EXPECT_EQ(dlg->pos(), start);

    // A press at (700, 20) and a move to (730, 30) shift the window by (30, 10).
    send(QEvent::MouseButtonPress, QPoint(700, 20), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(730, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(730, 30), Qt::NoButton);
    EXPECT_EQ(dlg->pos(), start + QPoint(30, 10));
}

TEST_F(MainWindowTest, Screenshot)
{
    // The window as it starts: with the model, before any unit answered.
    CAudioData model;
    theApp.m_pAudioData = &model;
    // Skin requests are cleared before construction, so only this window's bitmap requests are
    // checked.
    CSkin::ClearRequests();
    dlg = std::make_unique<CLumbraDlg>();
    theApp.m_pAudioData = nullptr;
    dlg->show();
    QEventLoop loop;
    // 300 ms lets the pages and the first paint settle before the grab. The prompt timer is then
    // stopped.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    dlg->KillTimer(IDT_CONNECT_PROMPT);
    QImage img = dlg->grab().toImage();
    ASSERT_EQ(img.size(), QSize(1200, 607));
    // Every skin bitmap the frame asked for exists.
    for (UINT id : CSkin::UnresolvedRequests())
        ADD_FAILURE() << "unresolved skin id " << id;
    // Title strip and page bar in the window colour, side panel in its own.
    EXPECT_EQ(QColor(img.pixel(1050, 35)), QColor(35, 61, 78));
    EXPECT_EQ(QColor(img.pixel(1195, 600)), QColor(33, 57, 72));
    const QDir out = TestOutDir();
    EXPECT_TRUE(img.save(out.filePath("mainwindow.png")));
    // Every page bar caption shows whole on its 65-px face.
    CSwitchChDlg* bar = dlg->SwitchChDlg();
    // Each page bar caption must show uncut, meaning the text shown equals the button text on a
    // 65-px face.
    for (int n = 0; n < CSwitchChDlg::kPageButtons; ++n) {
        CXPButton* b = bar->PageButton(n);
        EXPECT_EQ(b->width(), 65) << n;
        EXPECT_EQ(b->ShownCaption(), b->text()) << n;
    }
    // The Link button held off after a disconnect looks it.
    bar->ConnectButton()->setEnabled(false);
    const QImage held = bar->grab().toImage();
    EXPECT_TRUE(held.save(out.filePath("pagebar_link_disabled.png")));
    const QPoint face = bar->ConnectButton()->geometry().topLeft() + QPoint(bar->ConnectButton()->width() / 2, 5);
    EXPECT_NE(held.pixel(face), img.pixel(face + bar->geometry().topLeft()));
    dlg.reset();
}

TEST_F(MainWindowTest, KeyControlValueReachesTheMusicPageOnly)
{
    // The message arrives before the pages exist; it must change nothing and not crash.
    SendMessage(dlg.get(), WM_KEY_CONTROL_VALUE, 7, 0); // before the pages: nothing, no crash
    CreatePages();
    struct Case {
        WPARAM value;
        const char* text;
        int pos;
    } cases[] = {{7, "0", 7}, {0, "-7", 0}, {14, "7", 14}, {20, "--", 14}}; // past 14: no setting to name
    for (const Case& c : cases) {
        SendMessage(dlg.get(), WM_KEY_CONTROL_VALUE, c.value, 0);
        EXPECT_EQ(dlg->MusicDlg()->m_lblKeyControlValue->text(), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(dlg->MusicDlg()->m_sliderKeyControl->GetPos(), c.pos) << c.value;
    }
    // Handling the value must not request any skin bitmap that cannot be resolved.
    EXPECT_TRUE(CSkin::UnresolvedRequests().empty());
}
