#include "pages/hidden/hidedlg.h"

#include "controls/xpbutton.h"
#include "model/audiomoduledata.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"

namespace {
constexpr UINT IDB_TAB = 194;
constexpr UINT IDB_TAB_ON = 193;
// The chosen tab's face (bitmap 193) is dark, as the effect container's
// light captions need it: its caption is light too, where the page bar's
// dark blue would not read.
constexpr COLORREF kClrTabChosen = RGB(255, 255, 255);
constexpr COLORREF kClrTabOther = RGB(89, 212, 228);
constexpr COLORREF kClrBypassLit = RGB(100, 255, 255);
constexpr COLORREF kClrBypassUnlit = RGB(160, 160, 160);
// Caption slots of group 0, tab by tab.
constexpr int kTabTextSlot[CHideDlg::kTabs] = {0, 2, 3, 21};

const SPageRow& TabRow(int nTab)
{
    const SPageRow* row = CPageTable::Layout().TabRow(kPageHidden, nTab);
    Q_ASSERT(row);
    return *row;
}
} // namespace

CHideDlg::CHideDlg(QWidget* parent)
    : CPageDlg(parent)
    , m_hideMusicDlg(this)
    , m_hideMICADlg(this)
    , m_hideMICBDlg(this)
    , m_hideSystemSettingDlg(this)
{
    for (int t = 0; t < kTabs; ++t) {
        m_btnTab[t] = AddButton(IDC_HIDE_TAB_MUSIC + t, 5, 15 + 15 * t, IDB_TAB, IDB_TAB_ON);
        m_btnTab[t]->SetSmallFont(true); // "SystemSetting" fits the tab
        SubPage(t)->move(78, 0);
    }
    ColourTabs(0);
    ShowSubPage(0);
    SetLanguageTexts();
}

void CHideDlg::SetLanguageTexts()
{
    for (int t = 0; t < kTabs; ++t)
        m_btnTab[t]->setText(UiText(0, kTabTextSlot[t]));
}

CPageDlg* CHideDlg::SubPage(int nTab)
{
    switch (nTab) {
    case 0: return &m_hideMusicDlg;
    case 1: return &m_hideMICADlg;
    case 2: return &m_hideMICBDlg;
    case kSystemTab: return &m_hideSystemSettingDlg;
    default: return this;
    }
}

void CHideDlg::ShowSubPage(int nTab)
{
    for (int t = 0; t < kTabs; ++t) {
        SubPage(t)->setVisible(t == nTab);
        m_btnTab[t]->SetCheck(t == nTab ? 1 : 0);
    }
}

void CHideDlg::ColourTabs(int nTab)
{
    // Colour first: the check state repaints with the current colour.
    for (int t = 0; t < kTabs; ++t) {
        m_btnTab[t]->SetTextColor(t == nTab ? kClrTabChosen : kClrTabOther);
        m_btnTab[t]->SetCheck(t == nTab ? 1 : 0);
    }
}

void CHideDlg::RefreshTab(int nTab)
{
    const SPageRow& row = TabRow(nTab);
    gCurEqPage = row.nEqPage;
    // The EQ pages bind the curve view in their refresh; the system page has
    // no curve, the view only learns its page id.
    if (!row.pfnCurve)
        BindCurve(nullptr, 0, 0);
    SubPage(nTab)->UpdateControls(row.nFixedChannel);
}

void CHideDlg::ShowToolBarEq(int nTab)
{
    CXPButton* reset = gEqResetButton;
    CXPButton* bypass = gEqBypassButton;
    const SPageRow& row = TabRow(nTab);
    const CAudioModuleData* p = CPageTable::Instance(row, gAudioData);
    if (!p) {
        if (reset)
            reset->hide();
        if (bypass)
            bypass->hide();
        return;
    }
    if (bypass) {
        const int slot = p->FindSlot("EqBypass");
        const bool bBypassed = slot >= 0 && p->GetWord(slot) != 0;
        bypass->SetTextColor(bBypassed ? kClrBypassLit : kClrBypassUnlit);
        bypass->SetCheck(bBypassed ? 1 : 0);
        bypass->show();
    }
    if (reset)
        reset->show();
}

void CHideDlg::OnShowTab(int nTab)
{
    if (nTab < 0 || nTab >= kTabs)
        return;
    ShowSubPage(nTab);
    ColourTabs(nTab);
    gHideTab = nTab;
    RefreshTab(nTab);
    ShowToolBarEq(nTab);
}

void CHideDlg::UpdateControls(int nChannel)
{
    (void)nChannel;
    // The level of the code that opened the container, not gAccessLevel:
    // after the Aux button or code 1 that is 1, and the container would keep
    // stale values, every tab and a curve view bound to another page.
    if (gHideAccessLevel == 2) {
        for (CXPButton* btn : m_btnTab)
            btn->show();
        if (gHideTab < 0 || gHideTab >= kTabs)
            return;
        ShowSubPage(gHideTab);
        RefreshTab(gHideTab);
    } else if (gHideAccessLevel == 3) {
        // Only the music EQ, and it is also the tab the tool bar's EQ Reset
        // and EQ Bypass act on.
        gHideTab = 0;
        for (int t = 0; t < kTabs; ++t)
            m_btnTab[t]->setVisible(t == 0);
        ShowSubPage(0);
        ColourTabs(0);
        RefreshTab(0);
    }
}

LRESULT CHideDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = int(LOWORD(wParam));
        if (id >= IDC_HIDE_TAB_MUSIC && id < IDC_HIDE_TAB_MUSIC + kTabs)
            OnShowTab(id - IDC_HIDE_TAB_MUSIC);
        return 0;
    }
    return CPageDlg::WindowProc(message, wParam, lParam);
}
