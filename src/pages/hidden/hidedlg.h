#pragma once
// The hidden-settings container (page 12): a column of four tab buttons on
// its left edge and the sub page of the chosen tab: the hidden music, MIC A
// and MIC B EQs and the hidden system page. After code 2 every tab is
// offered; after code 3 only the music EQ, which is then also the tab the
// tool bar's EQ Reset and EQ Bypass act on. A tab change points the curve view at
// the tab's module, refreshes the sub page and shows, hides and lights the
// tool bar's EQ Reset and EQ Bypass.
#include "pages/hidden/hidemicadlg.h"
#include "pages/hidden/hidemicbdlg.h"
#include "pages/hidden/hidemusicdlg.h"
#include "pages/hidden/hidesystemsettingdlg.h"
#include "pages/pagedlg.h"

class CHideDlg : public CPageDlg
{
public:
    enum : int {
        IDD_HIDE = 153,
        IDC_HIDE_TAB_MUSIC = 6800,
        IDC_HIDE_TAB_MICA = 6801,
        IDC_HIDE_TAB_MICB = 6802,
        IDC_HIDE_TAB_SYSTEM = 6803,
    };
    static constexpr int kTabs = 4;
    static constexpr int kSystemTab = 3;

    explicit CHideDlg(QWidget* parent = nullptr);

    // Refresh by the level of the hidden-settings code accepted last
    // (gHideAccessLevel): level 2 every tab and the sub page of gHideTab,
    // level 3 the music EQ only; before any such code nothing changes.
    void UpdateControls(int nChannel) override;
    CPageDlg* SubPage(int nTab) override;
    void SetLanguageTexts();

    // The tab buttons.
    void OnShowTab(int nTab);
    void OnShowMusicPage() { OnShowTab(0); }
    void OnShowMicAPage() { OnShowTab(1); }
    void OnShowMicBPage() { OnShowTab(2); }
    void OnShowSystemPage() { OnShowTab(kSystemTab); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CXPButton* TabButton(int nTab) const { return m_btnTab[nTab]; }

    CHideMusicDlg m_hideMusicDlg;
    CHideMICADlg m_hideMICADlg;
    CHideMICBDlg m_hideMICBDlg;
    CHideSystemSettingDlg m_hideSystemSettingDlg;

private:
    // The tab's sub page shown and the others hidden, its button checked.
    void ShowSubPage(int nTab);
    void ColourTabs(int nTab);
    // gCurEqPage and the curve view for the tab, then the sub page's refresh.
    void RefreshTab(int nTab);
    // The tool bar's EQ Reset and EQ Bypass for the tab.
    void ShowToolBarEq(int nTab);

    CXPButton* m_btnTab[kTabs] = {};
};
