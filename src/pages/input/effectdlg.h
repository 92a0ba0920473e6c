#pragma once
// The effect container (page 4): three tab buttons at its left edge and, to
// their right, the Echo page (echo unit A or B) or the Reverb page. It edits
// nothing itself: it decides which sub-page shows, which echo unit the Echo
// page is bound to and which curve page the curve view draws (echo 3,
// reverb 4). gEffectTab keeps the tab, so leaving the page and coming back
// shows the same tab; the shell reaches the two sub-pages only through
// SubPage (the page table's tab rows) and the two pointers.
#include "pages/input/echodlg.h"
#include "pages/input/reverbdlg.h"
#include "pages/pagedlg.h"

class CXPButton;

class CEffectDlg : public CPageDlg
{
public:
    enum { IDC_ECHO_A = 2300, IDC_ECHO_B = 2301, IDC_REVERB = 2302 };
    enum ETab { kTabEchoA, kTabEchoB, kTabReverb, kTabCount };

    // Builds both sub-pages: the Echo page shown (bound to unit A), the
    // Reverb page hidden.
    explicit CEffectDlg(QWidget* parent = nullptr);

    // Shows the tab held in gEffectTab again (any other value changes nothing).
    void UpdateControls(int nChannel) override;
    CPageDlg* SubPage(int nTab) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A tab button: its sub-page shown and bound, the tab lit and kept in
    // gEffectTab, the sub-page refreshed from the model.
    void ShowTab(int nTab);

    CXPButton* m_btnTab[kTabCount] = {}; // Echo A, Echo B, Reverb
    CEchoDlg* m_pEchoDlg = nullptr;
    CReverbDlg* m_pReverbDlg = nullptr;
};
