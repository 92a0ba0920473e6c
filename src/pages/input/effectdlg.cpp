#include "pages/input/effectdlg.h"

#include "controls/xpbutton.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"
#include "platform/messages.h"

namespace {
constexpr UINT IDB_TAB = 194, IDB_TAB_LIT = 193;
constexpr int kSubPageX = 78;
constexpr int kSubPageWidth = 945;
constexpr int kSubPageHeight = 220;
} // namespace

CEffectDlg::CEffectDlg(QWidget* parent)
    : CPageDlg(parent)
{
    for (int t = 0; t < kTabCount; ++t) {
        m_btnTab[t] = AddButton(IDC_ECHO_A + t, 5, 15 + 15 * t, IDB_TAB, IDB_TAB_LIT, UiText(0, 5 + t));
        m_btnTab[t]->SetCheck(t == kTabEchoA ? 1 : 0);
    }
    m_pEchoDlg = new CEchoDlg(this);
    m_pEchoDlg->setGeometry(kSubPageX, 0, kSubPageWidth, kSubPageHeight);
    m_pReverbDlg = new CReverbDlg(this);
    m_pReverbDlg->setGeometry(kSubPageX, 0, kSubPageWidth, kSubPageHeight);
    m_pReverbDlg->hide();
}

CPageDlg* CEffectDlg::SubPage(int nTab)
{
    return nTab == kTabReverb ? static_cast<CPageDlg*>(m_pReverbDlg) : m_pEchoDlg;
}

void CEffectDlg::ShowTab(int nTab)
{
    if (nTab < 0 || nTab >= kTabCount)
        return;
    const bool bReverb = nTab == kTabReverb;
    m_pEchoDlg->setVisible(!bReverb);
    m_pReverbDlg->setVisible(bReverb);
    for (int t = 0; t < kTabCount; ++t)
        m_btnTab[t]->SetCheck(t == nTab ? 1 : 0);
    gEffectTab = nTab;
    // The curve page follows the tab only while the user sees it; a refresh
    // of the hidden container must not change what the shown page draws.
    if (IsOnScreen())
        gCurEqPage = bReverb ? kEqReverb : kEqEcho;
    // The sub-page binds its unit and, when on screen, the curve view.
    SubPage(nTab)->UpdateControls(nTab);
}

void CEffectDlg::UpdateControls(int nChannel)
{
    (void)nChannel;
    ShowTab(gEffectTab);
}

LRESULT CEffectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = int(LOWORD(wParam));
        if (id >= IDC_ECHO_A && id < int(IDC_ECHO_A) + int(kTabCount))
            ShowTab(id - IDC_ECHO_A);
        return 0;
    }
    return CPageDlg::WindowProc(message, wParam, lParam);
}
