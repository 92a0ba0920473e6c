/*
 * Runs the page bar: eleven page buttons, a status label, and Connect, Aux and Language buttons.
 * Button ids reach WindowProc as WM_COMMAND and go to OnPageButton or the other handlers.
 * SelectPage lights one button and hides the other page windows. It then shows the chosen window,
 * sets the Hide and Aux buttons and the two hidden pages for the access level, updates the page
 * globals, and finally asks the tool bar to refresh. Page changes are ignored until the main
 * window has published its pointer.
 */
#include "shell/switchchdlg.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "link/codec/linkstate.h"
#include "link/linksession.h"
#include "model/datadefine.h"
#include "pages/pagedlg.h"
#include "pages/pagetable.h"
#include "platform/dialogunits.h"
#include "shell/lumbra.h"
#include "shell/otherdlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "pages/uitext.h"

namespace {
// The same colour as the pages' own background, so the bar and the pages read as one strip.
constexpr COLORREF kClrBar = RGB(35, 61, 78);
constexpr COLORREF kClrNormalText = RGB(89, 212, 228);
constexpr COLORREF kClrSelectedText = RGB(16, 94, 135);

// Template places (dialog units) and caption slots of group 0 of the eleven page buttons.
struct PageButtonSpec {
    int x;
    int nTextSlot;
};
// Indexed by button number; caption slots 5 to 7 are skipped, so button 5 (main output) takes text
// slot 8.
constexpr PageButtonSpec kPageButtonSpecs[CSwitchChDlg::kPageButtons] = {
    {4, 0}, {41, 1}, {79, 2}, {116, 3}, {153, 4}, {191, 8}, {228, 9}, {265, 10}, {302, 11}, {340, 12}, {378, 13},
};

// A selected button gets the darker text and the checked bitmaps; null is ignored, so gHideButton
// can be passed before the title strip sets it.
void SetLook(CXPButton* btn, bool bSelected)
{
    if (!btn)
        return;
    btn->SetTextColor(bSelected ? kClrSelectedText : kClrNormalText);
    btn->SetCheck(bSelected ? 1 : 0);
}

void ShowWithLook(CXPButton* btn, bool bSelected)
{
    if (!btn)
        return;
    SetLook(btn, bSelected);
    btn->show();
}

void Hide(QWidget* w)
{
    if (w)
        w->hide();
}

void Show(QWidget* w)
{
    if (w)
        w->show();
}

// The window of page n, as the main window built it (null before).
QWidget* PageWindow(int n)
{
    // Before the page table exists every window is null, and Hide and Show then do nothing.
    return gPageTable ? gPageTable->Page(n) : nullptr;
}

// The remaining pages are published together with the main window's pointer;
// before that a click has nothing to show.
bool PagesReady()
{
    return gMainDlg != nullptr;
}
} // namespace

CSwitchChDlg::CSwitchChDlg(QWidget* parent)
    : QWidget(parent)
    , CWndBase(this)
{
    OnInitDialog();
}

CSwitchChDlg::~CSwitchChDlg()
{
    // The label is deleted with the widget's children after this body runs, so its filter is
    // removed first and its later events no longer reach this object.
    if (m_lblStatus)
        m_lblStatus->removeEventFilter(this);
    // The global is cleared only while it still points at this bar's button.
    if (gAuxButton == m_btnAux)
        gAuxButton = nullptr;
}

bool CSwitchChDlg::OnInitDialog()
{
    // Ids run on from IDC_PAGE_MUSIC, which lets WindowProc map an id back to its button index.
    for (int n = 0; n < kPageButtons; ++n) {
        auto* btn = new CXPButton(this);
        btn->SetDlgCtrlID(IDC_PAGE_MUSIC + n);
        btn->move(CDialogUnits::ToPixelX(kPageButtonSpecs[n].x), CDialogUnits::ToPixelY(2));
        btn->SetBitmaps(IDB_PAGE_BUTTON, IDB_PAGE_BUTTON, IDB_PAGE_BUTTON, IDB_PAGE_BUTTON_ON, IDB_PAGE_BUTTON_ON,
                        IDB_PAGE_BUTTON_ON);
        SetLook(btn, n == 0);
        m_btnPage[n] = btn;
    }

    m_lblStatus = new CStaticTrans(this);
    m_lblStatus->SetDlgCtrlID(IDC_PAGE_STATUS);
    m_lblStatus->setGeometry(CDialogUnits::ToPixelRect(418, 6, 36, 10));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->SetTextColor(RGB(255, 0, 0));
    m_lblStatus->SetBkColor(kClrBar);
    m_lblStatus->installEventFilter(this);

    m_btnConnect = new CXPButton(this);
    m_btnConnect->SetDlgCtrlID(IDC_PAGE_CONNECT);
    m_btnConnect->move(CDialogUnits::ToPixelX(456), CDialogUnits::ToPixelY(4));
    m_btnConnect->SetBitmaps(IDB_CONNECT_BUTTON, IDB_CONNECT_BUTTON, IDB_CONNECT_BUTTON, IDB_CONNECT_BUTTON_ON,
                             IDB_CONNECT_BUTTON_ON, IDB_CONNECT_BUTTON_ON);
    m_btnConnect->SetTextColor(RGB(0, 0, 0));
    m_btnConnect->SetCheck(0);

    m_btnAux = new CXPButton(this);
    m_btnAux->SetDlgCtrlID(IDC_PAGE_AUX);
    m_btnAux->move(CDialogUnits::ToPixelX(490), CDialogUnits::ToPixelY(4));
    m_btnAux->SetBitmaps(IDB_AUX_BUTTON, IDB_AUX_BUTTON, IDB_AUX_BUTTON, IDB_AUX_BUTTON_ON, IDB_AUX_BUTTON_ON,
                         IDB_AUX_BUTTON_ON);
    m_btnAux->SetCheck(0);
    // Aux starts hidden; ApplyAccessButtons or OnAccessLevel1 shows it once the access level
    // allows.
    m_btnAux->hide();

    m_btnLanguage = new CXPButton(this);
    m_btnLanguage->SetDlgCtrlID(IDC_PAGE_LANGUAGE);
    m_btnLanguage->move(CDialogUnits::ToPixelX(518), CDialogUnits::ToPixelY(4));
    m_btnLanguage->SetBitmaps(IDB_LANGUAGE_BUTTON, IDB_LANGUAGE_BUTTON, IDB_LANGUAGE_BUTTON, IDB_LANGUAGE_BUTTON,
                              IDB_LANGUAGE_BUTTON, IDB_LANGUAGE_BUTTON);
    m_btnLanguage->SetTextColor(RGB(200, 200, 200));
    m_btnLanguage->SetCheck(0);

    // Only the pointer held at construction is kept; a curve view created later is not seen here.
    m_pDrawCurve = gDrawCurve;
    m_nStatusClicks = 0;
    m_nConnectTicks = 0;
    gAuxButton = m_btnAux;
    SetTexts();
    return true;
}

void CSwitchChDlg::SetTexts()
{
    // Every caption comes from group 0 of the current text table, so SetTexts can be called again
    // after a language change.
    for (int n = 0; n < kPageButtons; ++n)
        m_btnPage[n]->setText(gUiTextCurrent[0][kPageButtonSpecs[n].nTextSlot]);
    m_lblStatus->setText(gUiTextCurrent[0][15]);
    m_btnConnect->setText(gUiTextCurrent[0][17]);
    m_btnAux->setText(gUiTextCurrent[0][16]);
    m_btnLanguage->setText(gUiTextCurrent[0][18]);
}

void CSwitchChDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kClrBar));
}

bool CSwitchChDlg::eventFilter(QObject* watched, QEvent* e)
{
    // The filter also sees presses on the label while the bar is disabled
    // (a busy popup, a locked panel): those are no clicks.
    if (watched == m_lblStatus && e->type() == QEvent::MouseButtonPress && m_lblStatus->isEnabled()
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        OnStatusClick();
        // The press is consumed, so the label itself does nothing further with it.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

LRESULT CSwitchChDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_COMMAND: {
        const int id = int(LOWORD(wParam));
        // Ids outside these ranges, the language button included, fall through and return 0.
        if (id >= IDC_PAGE_MUSIC && id < IDC_PAGE_MUSIC + kPageButtons)
            OnPageButton(id - IDC_PAGE_MUSIC);
        else if (id == IDC_PAGE_AUX)
            OnAuxButton();
        else if (id == IDC_PAGE_STATUS)
            OnStatusClick();
        else if (id == IDC_PAGE_CONNECT)
            OnConnectButton();
        // The language button has no action.
        return 0;
    }
    case WM_SELECT_MIC_PAGE: return OnSelectMicPage(wParam);
    case WM_ACCESS_LEVEL1: return OnAccessLevel1();
    case WM_SHOW_HIDDEN_PAGE: return OnShowHiddenPage();
    default: return 0;
    }
}

void CSwitchChDlg::OnPageButton(int n)
{
    if (!PagesReady())
        return;
    gCurPage = n;
    SelectPage(n);
    // Only page 10 sets the sound-enhance flag; every other page button clears it.
    gSoundEnhanceShown = n == 10 ? 1 : 0;
}

void CSwitchChDlg::OnMusicButton() { OnPageButton(0); }
void CSwitchChDlg::OnDynamicEQButton() { OnPageButton(1); }
void CSwitchChDlg::OnMic1Button() { OnPageButton(2); }
void CSwitchChDlg::OnMic2Button() { OnPageButton(3); }
void CSwitchChDlg::OnEffectButton() { OnPageButton(4); }
void CSwitchChDlg::OnMainOutButton() { OnPageButton(5); }
void CSwitchChDlg::OnSurroundButton() { OnPageButton(6); }
void CSwitchChDlg::OnCenterButton() { OnPageButton(7); }
void CSwitchChDlg::OnSubButton() { OnPageButton(8); }
void CSwitchChDlg::OnRecordButton() { OnPageButton(9); }
void CSwitchChDlg::OnSoundEnhanceButton() { OnPageButton(10); }

void CSwitchChDlg::OnAuxButton()
{
    if (!PagesReady())
        return;
    // Level 1 is set before the selection, so ApplyAccessButtons and ShowPage treat page 11 as the
    // aux page.
    gAccessLevel = 1;
    gCurPage = 11;
    SelectPage(11);
    gSoundEnhanceShown = 0;
}

LRESULT CSwitchChDlg::OnSelectMicPage(WPARAM wParam)
{
    if (!PagesReady())
        return 0;
    // wParam 1 selects page 3 (second mic), and any other value selects page 2; the sound-enhance
    // flag is left as it was.
    const int n = wParam == 1 ? 3 : 2;
    gCurPage = n;
    SelectPage(n);
    return 0;
}

LRESULT CSwitchChDlg::OnShowHiddenPage()
{
    if (!PagesReady())
        return 0;
    gCurPage = 12;
    SelectPage(12);
    return 0;
}

void CSwitchChDlg::SelectPage(int n)
{
    // An index outside 0..12 changes nothing here, but the tool bar is still refreshed.
    if (n >= 0 && n <= 12) {
        for (int i = 0; i < kPageButtons; ++i)
            SetLook(m_btnPage[i], i == n);
        // Only the windows behind the page buttons are hidden here; the two hidden pages are
        // handled by ApplyAccessButtons.
        for (int i = 0; i < kPageButtons; ++i) {
            if (i != n)
                Hide(PageWindow(i));
        }
        if (n <= 10)
            Show(PageWindow(n));
        ApplyAccessButtons(n);
        ShowPage(n);
    }
    if (gOtherDlg)
        gOtherDlg->UpdateForPage();
}

// Hide and Aux buttons and the two hidden pages for page n.
void CSwitchChDlg::ApplyAccessButtons(int n)
{
    CXPButton* hide = gHideButton;
    CXPButton* aux = m_btnAux;
    const bool bBoth = gAuxEnabled && gHideEnabled;
    const int level = gAccessLevel;
    const bool bHigh = level == 2 || level == 3;

    // At level 0 without both codes, no branch matches and both buttons keep their current state;
    // the two hidden pages are still hidden.
    if (n <= 10) {
        if (bBoth) {
            ShowWithLook(hide, false);
            ShowWithLook(aux, false);
        } else if (bHigh) {
            ShowWithLook(hide, false);
            Hide(aux);
        } else if (level == 1) {
            Hide(hide);
            ShowWithLook(aux, false);
        }
        Hide(PageWindow(kPageAux));
        Hide(PageWindow(kPageHidden));
        return;
    }

    if (level == 0) {
        Hide(hide);
        Hide(aux);
        Hide(PageWindow(kPageAux));
        Hide(PageWindow(kPageHidden));
        return;
    }
    // Page 11 counts as the aux page only at level 1. At level 2 with n = 11, for example,
    // bAuxPage is false, Hide is lit and the hidden page is shown.
    const bool bAuxPage = n == 11 && level == 1;
    if (bBoth) {
        // Both codes given: whichever page is up, the other button stays offered.
        ShowWithLook(hide, !bAuxPage);
        ShowWithLook(aux, bAuxPage);
    } else if (level == 1) {
        Hide(hide);
        ShowWithLook(aux, true);
    } else {
        ShowWithLook(hide, true);
        Hide(aux);
    }
    if (bAuxPage) {
        Hide(PageWindow(kPageHidden));
        Show(PageWindow(kPageAux));
    } else {
        Hide(PageWindow(kPageAux));
        Show(PageWindow(kPageHidden));
    }
}

// Page globals and the refresh of the page now shown.
void CSwitchChDlg::ShowPage(int n)
{
    if (!gPageTable)
        return;
    int page = n;
    if (n == kPageAux || n == kPageHidden) {
        if (gAccessLevel == 0)
            return; // no page is shown
        // This repeats the mapping in ApplyAccessButtons: kPageAux at level 1, kPageHidden for any
        // other case.
        page = n == kPageAux && gAccessLevel == 1 ? kPageAux : kPageHidden;
    }
    const SPageRow* row = gPageTable->Row(page);
    CPageDlg* window = gPageTable->Page(page);
    if (!row)
        return;
    // A container picks its curve page from its own tab.
    if (row->nEqPage >= 0)
        gCurEqPage = row->nEqPage;
    // A page with a channel global has it reset to its shown channel each time it appears.
    if (row->pChannel && row->nShowChannel >= 0)
        *row->pChannel = row->nShowChannel;
    // With no window built yet, the globals are still set.
    if (window)
        window->UpdateControls(CPageTable::Channel(*row));
}

void CSwitchChDlg::OnStatusClick()
{
    // Every second click, however far apart, offers the access-code field.
    if (++m_nStatusClicks >= 2) {
        m_nStatusClicks = 0;
        SendToParent(WM_SHOW_ACCESS_CODE, 0, 0);
    }
}

LRESULT CSwitchChDlg::OnAccessLevel1()
{
    gAccessLevel = 1;
    // With Hide enabled, both buttons are offered and Aux is lit; Hide is shown without changing
    // its look.
    if (gHideEnabled) {
        Show(gHideButton);
        ShowWithLook(m_btnAux, true);
    } else {
        Hide(gHideButton);
        ShowWithLook(m_btnAux, false);
    }
    return 0;
}

void CSwitchChDlg::OnConnectButton()
{
    if (!PagesReady())
        return;
    CLinkSession* session = theApp.m_pLinkSession;
    // While online the button is disabled and a one-second timer is started; OnTimer enables it
    // again.
    if (gOnline) {
        // Ask the unit to end the session; no second request for six seconds.
        if (session)
            session->OnDisconnect();
        m_nConnectTicks = 0;
        SetTimer(IDT_CONNECT_BUTTON, 1000);
        m_btnConnect->setEnabled(false);
        return;
    }
    // The unit is looked for on USB again, then the search runs.
    if (session)
        session->Reconnect();
}

void CSwitchChDlg::OnTimer(unsigned id)
{
    if (id != IDT_CONNECT_BUTTON)
        return;
    // The counter starts at 0, so the button comes back on tick kConnectHoldTicks + 1, and the
    // timer stops then.
    if (++m_nConnectTicks > kConnectHoldTicks) {
        m_nConnectTicks = 0;
        m_btnConnect->setEnabled(true);
        KillTimer(IDT_CONNECT_BUTTON);
    }
}
