#pragma once
// The table of pages: one row per page of the page bar, one per tab of the
// two container pages (effect, hidden settings), and one for the second EQ of
// the Aux page. Everything the shell needs to know about a page is here: the
// curve page id it shows, the device modules whose curve drags it takes, its
// channel global and how an instance is found for a channel, its link flag
// and how the tool bar's channel switches act on it, which tool-bar buttons
// it offers, and what EQ reset and bypass do on it. The page bar, the tool
// bar, the curve routing and the curve model look a page up here; a new page
// is a new row.
#include <span>
#include <vector>

class CAudioData;
class CAudioModuleData;
class CDrawCurve;
class CPageDlg;
class QWidget;

// Page-bar indexes (gCurPage).
enum EPageIndex : int {
    kPageMusic = 0, kPageDynamicEQ = 1, kPageMic1 = 2, kPageMic2 = 3, kPageEffect = 4, kPageMainOut = 5,
    kPageAround = 6, kPageCen = 7, kPageSub = 8, kPageRecordScore = 9, kPageSoundEnhance = 10, kPageAux = 11,
    kPageHidden = 12, kPageCount = 13,
};

struct SPageRow
{
    // Tool-bar buttons the page offers.
    enum ETools : unsigned {
        kToolChannels = 1u << 0, // Sync, Left, Right
        kToolScene = 1u << 1,    // Manual, Auto, Sing, Disco
        kToolReset = 1u << 2,    // EQ Reset
        kToolBypass = 1u << 3,   // EQ Bypass
    };
    // What Sync, Left and Right do on the page.
    enum ELink {
        kLinkNone,
        kLinkMusic,       // two music channels; the edited one is gMusicChannel
        kLinkMic,         // two microphones, each on its own page
        kLinkOutputSides, // left and right side of each scene (channel = scene + 2 × side)
    };
    // Which instances EQ Bypass reads and writes.
    enum EBypass {
        kBypassShown,             // the shown instance
        kBypassAllChannels,       // reads channel 0, writes every channel (music)
        kBypassShownAndLinked,    // the shown one, and its partner while linked (microphones)
    };
    static constexpr int kNoTab = -1;
    static constexpr int kSecondEq = -2; // reached by curve page and module only

    // The defaults are what a row without the feature has, so a row names
    // only what it has.
    int nPage;                      // gCurPage
    int nTab = kNoTab;              // kNoTab, a container tab, or kSecondEq
    int* pTab = nullptr;            // the container's tab global (gEffectTab, gHideTab); null for other rows
    int nEqPage = -1;               // curve page id (gCurEqPage) while shown; −1: left to the page
    int nEqPart = 0;                // which band set of the instance (sound enhance: 0 music, 1 MIC)
    int nFirstModule = 0;           // curve reports of modules [first, first + count) go to this page
    int nModuleCount = 0;
    int* pChannel = nullptr;        // channel global; null: nFixedChannel
    int nFixedChannel = 0;
    int nShowChannel = -1;          // channel the page bar sets before the refresh; −1 keeps it
    int* pLink = nullptr;           // the pair's link flag; null: no partner
    ELink eLink = kLinkNone;
    CAudioModuleData* (*pfnInstance)(CAudioData& data, int nChannel) = nullptr;
    void (CDrawCurve::*pfnCurve)(int nChannel) = nullptr;
    unsigned nTools = 0;
    int nSideTextSlot = -1;         // UI text group 4 slot of the Left caption (Right: + 1); −1 keeps them
    EBypass eBypass = kBypassShown;
    int nResetTarget = -1;          // EQ-reset frame target of channel 0; −1: none
    int nResetSpan = 0;             // 0: one fixed target; 1: one per channel; 2: one per pair of scenes
    bool bResetLinkedPair = false;  // while linked, the reset covers the partner (its own target)
    CPageDlg* (*pfnCreate)(QWidget* pParent) = nullptr; // page rows only: builds the page
};

class CPageTable
{
public:
    // The application's rows.
    CPageTable();

    std::span<const SPageRow> Rows() const { return m_rows; }

    // The row of a page (a container's own row, not its tabs); null outside 0..12.
    const SPageRow* Row(int nPage) const;
    // The row the page shows now: for a container the row of its current tab.
    const SPageRow* Current(int nPage) const;
    const SPageRow* Shown() const;          // Current(gCurPage)
    const SPageRow* OfModule(int nModule) const;
    const SPageRow* OfEqPage(int nEqPage) const;
    // The row of one tab of a container page.
    const SPageRow* TabRow(int nPage, int nTab) const;
    // The rows of the application without their windows (fixed data).
    static const CPageTable& Layout();

    // The row's channel (its global, or its fixed channel) and instance.
    static int Channel(const SPageRow& row);
    static CAudioModuleData* Instance(const SPageRow& row, CAudioData* pData, int nChannel);
    static CAudioModuleData* Instance(const SPageRow& row, CAudioData* pData)
    {
        return Instance(row, pData, Channel(row));
    }

    // ---- the page windows
    // Builds one page (hidden) with the given parent, or every page not built
    // yet; the caller places them.
    CPageDlg* CreatePage(int nPage, QWidget* pParent);
    void CreatePages(QWidget* pParent);
    void SetPage(int nPage, CPageDlg* pPage);
    // The window the page bar shows for a page (a container for tabbed pages).
    CPageDlg* Page(int nPage) const;
    // The page that edits a row's instance: a container's sub-page for a tab.
    CPageDlg* Editor(const SPageRow& row) const;
    // Hands a curve report (band or Q of module nModule) to the page that
    // owns the module, with the band set the module code names; a code no
    // row names reaches no page.
    void DispatchCurveDrag(int nModule, int nBand, bool bQ) const;
    void ForgetPages();

private:
    std::vector<SPageRow> m_rows;
    CPageDlg* m_pPages[kPageCount] = {};
};

// The table of the running application, published by the main window.
extern CPageTable* gPageTable;
