/*
 * Builds the application's page table from a list of rows and answers lookups over it: by page, by
 * shown tab, by device module, by curve page and by container tab. Each lookup is a linear scan
 * that returns the first matching row, so the order of the rows decides ties. The table also holds
 * one window pointer per page-bar index, filled by CreatePage from a page row's factory or by
 * SetPage. Curve drags travel from a module code through the owning row to the page or container
 * sub-page that edits it.
 */
#include "pages/pagetable.h"

#include "curve/drawcurve.h"
#include "model/audiodata.h"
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
#include "pages/pagedlg.h"
#include "pages/pageglobals.h"

// Null until a table is published; Layout gives the same rows without windows.
CPageTable* gPageTable = nullptr;

namespace {
using R = SPageRow;
// Both EQ buttons; the dynamic EQ row takes kToolReset alone instead.
constexpr unsigned kEqTools = R::kToolReset | R::kToolBypass;

// The factory stored in a row's pfnCreate: one instantiation per page class, each building its
// page with the given parent.
template <class T>
CPageDlg* Make(QWidget* p)
{
    return new T(p);
}

// Instance lookups for pfnInstance. Dynamic, Reverb, RecordScore, SoundEnhance and HideMusic
// ignore the channel and return the one model member whatever channel the row reports.
CAudioModuleData* Music(CAudioData& d, int c) { return d.GetMusicData(c); }
CAudioModuleData* Dynamic(CAudioData& d, int) { return &d.m_dataDynamicEQ; }
CAudioModuleData* Mic(CAudioData& d, int c) { return d.GetMICData(c); }
CAudioModuleData* Echo(CAudioData& d, int c) { return d.GetEchoData(c); }
CAudioModuleData* Reverb(CAudioData& d, int) { return &d.m_dataReverb; }
CAudioModuleData* MainOut(CAudioData& d, int c) { return d.GetMainOutData(c); }
CAudioModuleData* Around(CAudioData& d, int c) { return d.GetAroundData(c); }
CAudioModuleData* Cen(CAudioData& d, int c) { return d.GetCenData(c); }
CAudioModuleData* Sub(CAudioData& d, int c) { return d.GetSubData(c); }
CAudioModuleData* RecordScore(CAudioData& d, int) { return &d.m_dataRecordScore; }
CAudioModuleData* SoundEnhance(CAudioData& d, int) { return &d.m_dataSoundEnhance; }
CAudioModuleData* HideMusic(CAudioData& d, int) { return &d.m_dataHideMusic; }
CAudioModuleData* HideMic(CAudioData& d, int c) { return d.GetHideMICData(c); }

// clang-format off
std::vector<SPageRow> ApplicationRows()
{
    // Module codes run from 0 to 24 without gaps: music 0–1, dynamic EQ 2, MIC 1 3, MIC 2 4, echo
    // A 5, echo B 6, reverb 7, main out 8–11, Around 12–15, Cen 16–17, Sub 18–19, record score 20,
    // Aux 21, hidden music 22, hidden MICs 23 and 24; the Aux microphone EQ uses a curve-view
    // code. Lookups return the first match, so OfEqPage gives the sound-enhance row for
    // kEqSoundEnhanceMusic rather than the Aux row, and the MIC 1 row for kEqMic.
    return {
        {.nPage = kPageMusic,
         .nEqPage = kEqMusic, .nFirstModule = 0, .nModuleCount = 2,
         .pChannel = &gMusicChannel, .pLink = &gMusicLink, .eLink = R::kLinkMusic,
         .pfnInstance = Music, .pfnCurve = &CDrawCurve::SetMusicChannel,
         .nTools = R::kToolChannels | kEqTools, .nSideTextSlot = 7,
         .eBypass = R::kBypassAllChannels, .nResetTarget = 0, .nResetSpan = 1,
         .pfnCreate = Make<CMusicDlg>},
        {.nPage = kPageDynamicEQ,
         .nEqPage = kEqDynamic, .nFirstModule = 2, .nModuleCount = 1,
         .pfnInstance = Dynamic, .pfnCurve = &CDrawCurve::SetDynamicEQChannel,
         .nTools = R::kToolReset,
         .nResetTarget = 2,
         .pfnCreate = Make<CDynamicEQDlg>},
        {.nPage = kPageMic1,
         .nEqPage = kEqMic, .nFirstModule = 3, .nModuleCount = 1,
         .pChannel = &gMicChannel, .nShowChannel = 0, .pLink = &gMicLink, .eLink = R::kLinkMic,
         .pfnInstance = Mic, .pfnCurve = &CDrawCurve::SetMICChannel,
         .nTools = R::kToolChannels | kEqTools, .nSideTextSlot = 9,
         .eBypass = R::kBypassShownAndLinked, .nResetTarget = 3, .nResetSpan = 1, .bResetLinkedPair = true,
         .pfnCreate = Make<CMicADlg>},
        {.nPage = kPageMic2,
         .nEqPage = kEqMic, .nFirstModule = 4, .nModuleCount = 1,
         .pChannel = &gMicChannel, .nFixedChannel = 1, .nShowChannel = 1, .pLink = &gMicLink, .eLink = R::kLinkMic,
         .pfnInstance = Mic, .pfnCurve = &CDrawCurve::SetMICChannel,
         .nTools = R::kToolChannels | kEqTools, .nSideTextSlot = 9,
         .eBypass = R::kBypassShownAndLinked, .nResetTarget = 3, .nResetSpan = 1, .bResetLinkedPair = true,
         .pfnCreate = Make<CMicBDlg>},
        // The effect container chooses its curve page from its tab.
        {.nPage = kPageEffect,
         .nTools = kEqTools,
         .pfnCreate = Make<CEffectDlg>},
        {.nPage = kPageEffect, .nTab = 0, .pTab = &gEffectTab,
         .nEqPage = kEqEcho, .nFirstModule = 5, .nModuleCount = 1,
         .pfnInstance = Echo, .pfnCurve = &CDrawCurve::SetEchoChannel,
         .nTools = kEqTools,
         .nResetTarget = 5},
        {.nPage = kPageEffect, .nTab = 1, .pTab = &gEffectTab,
         .nEqPage = kEqEcho, .nFirstModule = 6, .nModuleCount = 1,
         .nFixedChannel = 1,
         .pfnInstance = Echo, .pfnCurve = &CDrawCurve::SetEchoChannel,
         .nTools = kEqTools,
         .nResetTarget = 6},
        {.nPage = kPageEffect, .nTab = 2, .pTab = &gEffectTab,
         .nEqPage = kEqReverb, .nFirstModule = 7, .nModuleCount = 1,
         .pfnInstance = Reverb, .pfnCurve = &CDrawCurve::SetReverbChannel,
         .nTools = kEqTools,
         .nResetTarget = 7},
        {.nPage = kPageMainOut,
         .nEqPage = kEqMainOut, .nFirstModule = 8, .nModuleCount = 4,
         .pChannel = &gMainOutChannel, .pLink = &gMainOutLink, .eLink = R::kLinkOutputSides,
         .pfnInstance = MainOut, .pfnCurve = &CDrawCurve::SetMainOutChannel,
         .nTools = R::kToolChannels | R::kToolScene | kEqTools, .nSideTextSlot = 11,
         .nResetTarget = 8, .nResetSpan = 2,
         .pfnCreate = Make<CMainOutDlg>},
        {.nPage = kPageAround,
         .nEqPage = kEqAround, .nFirstModule = 12, .nModuleCount = 4,
         .pChannel = &gAroundChannel, .pLink = &gAroundLink, .eLink = R::kLinkOutputSides,
         .pfnInstance = Around, .pfnCurve = &CDrawCurve::SetAroundChannel,
         .nTools = R::kToolChannels | R::kToolScene | kEqTools, .nSideTextSlot = 13,
         .nResetTarget = 10, .nResetSpan = 2,
         .pfnCreate = Make<CAroundDlg>},
        {.nPage = kPageCen,
         .nEqPage = kEqCen, .nFirstModule = 16, .nModuleCount = 2,
         .pChannel = &gCenChannel,
         .pfnInstance = Cen, .pfnCurve = &CDrawCurve::SetCenChannel,
         .nTools = R::kToolScene | kEqTools,
         .nResetTarget = 12,
         .pfnCreate = Make<CCenDlg>},
        {.nPage = kPageSub,
         .nEqPage = kEqSub, .nFirstModule = 18, .nModuleCount = 2,
         .pChannel = &gSubChannel,
         .pfnInstance = Sub, .pfnCurve = &CDrawCurve::SetSubChannel,
         .nTools = R::kToolScene | kEqTools,
         .nResetTarget = 13,
         .pfnCreate = Make<CSubDlg>},
        {.nPage = kPageRecordScore,
         .nEqPage = kEqRecordScore, .nFirstModule = 20, .nModuleCount = 1,
         .pfnInstance = RecordScore, .pfnCurve = &CDrawCurve::SetRecordScoreChannel,
         .nTools = kEqTools,
         .nResetTarget = 14,
         .pfnCreate = Make<CRecordScoreDlg>},
        // The curve view ignores drags on the sound-enhance page: no module routes here.
        {.nPage = kPageSoundEnhance,
         .nEqPage = kEqSoundEnhanceMusic,
         .pfnInstance = SoundEnhance, .pfnCurve = &CDrawCurve::SetSoundEnhanceMusicChannel,
         .pfnCreate = Make<CSoundEnhanceDlg>},
        {.nPage = kPageAux,
         .nEqPage = kEqSoundEnhanceMusic, .nFirstModule = 21, .nModuleCount = 1,
         .pfnInstance = SoundEnhance, .pfnCurve = &CDrawCurve::SetSoundEnhanceMusicChannel,
         .pfnCreate = Make<CHideOneDlg>},
        // The Aux page's microphone EQ: drags on it reach the Aux page too.
        {.nPage = kPageAux, .nTab = R::kSecondEq,
         .nEqPage = kEqSoundEnhanceMic, .nEqPart = 1, .nFirstModule = CDrawCurve::kSoundEnhanceMicRoute,
         .nModuleCount = 1,
         .pfnInstance = SoundEnhance, .pfnCurve = &CDrawCurve::SetSoundEnhanceMicChannel},
        // The hidden-settings container chooses its curve page from its tab;
        // EQ Reset asks on every tab, and the system tab resets nothing.
        {.nPage = kPageHidden,
         .nEqPage = 16,
         .nTools = kEqTools,
         .pfnCreate = Make<CHideDlg>},
        {.nPage = kPageHidden, .nTab = 0, .pTab = &gHideTab,
         .nEqPage = kEqHideMusic, .nFirstModule = 22, .nModuleCount = 1,
         .pfnInstance = HideMusic, .pfnCurve = &CDrawCurve::SetHideMusicChannel,
         .nTools = kEqTools,
         .nResetTarget = 15},
        {.nPage = kPageHidden, .nTab = 1, .pTab = &gHideTab,
         .nEqPage = kEqHideMic, .nFirstModule = 23, .nModuleCount = 1,
         .pfnInstance = HideMic, .pfnCurve = &CDrawCurve::SetHideMICChannel,
         .nTools = kEqTools,
         .nResetTarget = 16},
        {.nPage = kPageHidden, .nTab = 2, .pTab = &gHideTab,
         .nEqPage = kEqHideMic, .nFirstModule = 24, .nModuleCount = 1,
         .nFixedChannel = 1,
         .pfnInstance = HideMic, .pfnCurve = &CDrawCurve::SetHideMICChannel,
         .nTools = kEqTools,
         .nResetTarget = 17},
        {.nPage = kPageHidden, .nTab = 3, .pTab = &gHideTab,
         .nEqPage = CDrawCurve::kPageHiddenSystem},
    };
}
// clang-format on
} // namespace

// Takes the fixed rows; the page pointers start null until CreatePage or SetPage fills them.
CPageTable::CPageTable()
    : m_rows(ApplicationRows())
{
}

// Only rows with no tab match, so container tab rows and the Aux second-EQ row (tab kSecondEq) are
// never returned here; a page index no row names gives null.
const SPageRow* CPageTable::Row(int nPage) const
{
    for (const SPageRow& r : m_rows)
        if (r.nPage == nPage && r.nTab == SPageRow::kNoTab)
            return &r;
    return nullptr;
}

// A tab row matches only while its container's tab global equals its tab, e.g. gEffectTab 2 gives
// the reverb row. A tab value no row names falls back to the container's own row, and pages
// without tabs go straight to Row.
const SPageRow* CPageTable::Current(int nPage) const
{
    for (const SPageRow& r : m_rows)
        if (r.nPage == nPage && r.pTab && r.nTab == *r.pTab)
            return &r;
    return Row(nPage);
}

const SPageRow* CPageTable::Shown() const
{
    return Current(gCurPage);
}

// Ranges are half-open and rows with no modules never match, so the sound-enhance page takes no
// drags; e.g. module 10 falls in main out's 8..11 and module 21 in the Aux row.
const SPageRow* CPageTable::OfModule(int nModule) const
{
    for (const SPageRow& r : m_rows)
        if (r.nModuleCount > 0 && nModule >= r.nFirstModule && nModule < r.nFirstModule + r.nModuleCount)
            return &r;
    return nullptr;
}

// Rows without an instance lookup are skipped, so container rows and the hidden system tab never
// match even when their curve page id does.
const SPageRow* CPageTable::OfEqPage(int nEqPage) const
{
    for (const SPageRow& r : m_rows)
        if (r.nEqPage == nEqPage && r.pfnInstance)
            return &r;
    return nullptr;
}

// Unlike Current this ignores the tab global's value; rows without a tab global, including the Aux
// second-EQ row, never match.
const SPageRow* CPageTable::TabRow(int nPage, int nTab) const
{
    for (const SPageRow& r : m_rows)
        if (r.nPage == nPage && r.pTab && r.nTab == nTab)
            return &r;
    return nullptr;
}

// Built on first call and shared; it is returned const, so CreatePage can never fill its page
// pointers and they stay null.
const CPageTable& CPageTable::Layout()
{
    static const CPageTable rows;
    return rows;
}

// A channel global wins over the fixed channel: the MIC 2 row reads gMicChannel, so its fixed 1 is
// not used here, while the echo B row has no global and gives 1.
int CPageTable::Channel(const SPageRow& row)
{
    return row.pChannel ? *row.pChannel : row.nFixedChannel;
}

// Null for a missing model or a row without lookup, such as a container's own row or the hidden
// system tab; otherwise the row's lookup decides what the channel selects.
CAudioModuleData* CPageTable::Instance(const SPageRow& row, CAudioData* pData, int nChannel)
{
    if (!pData || !row.pfnInstance)
        return nullptr;
    return row.pfnInstance(*pData, nChannel);
}

// Only rows found by Row are built, so tab rows never are, and an index outside 0..12 returns
// before m_pPages is indexed. A page is built at most once: later calls return it and ignore
// pParent. New pages start hidden so the page bar decides which one shows.
CPageDlg* CPageTable::CreatePage(int nPage, QWidget* pParent)
{
    const SPageRow* row = Row(nPage);
    if (!row || !row->pfnCreate)
        return nullptr;
    if (!m_pPages[nPage]) {
        m_pPages[nPage] = row->pfnCreate(pParent);
        m_pPages[nPage]->hide();
    }
    return m_pPages[nPage];
}

// Asks for every index; pages already built or set keep their windows.
void CPageTable::CreatePages(QWidget* pParent)
{
    for (int n = 0; n < kPageCount; ++n)
        CreatePage(n, pParent);
}

// Replaces the slot without destroying what it held; out-of-range indexes are ignored.
void CPageTable::SetPage(int nPage, CPageDlg* pPage)
{
    if (nPage >= 0 && nPage < kPageCount)
        m_pPages[nPage] = pPage;
}

CPageDlg* CPageTable::Page(int nPage) const
{
    return nPage >= 0 && nPage < kPageCount ? m_pPages[nPage] : nullptr;
}

// A negative tab means the row edits on the page-bar window itself: page rows (kNoTab) and the Aux
// second EQ (kSecondEq). Tab rows go through the container's SubPage. An unbuilt page gives null.
CPageDlg* CPageTable::Editor(const SPageRow& row) const
{
    CPageDlg* page = Page(row.nPage);
    if (!page || row.nTab < 0)
        return page;
    return page->SubPage(row.nTab);
}

// Module to row, row to editor, then the row's band set: module 6 finds echo B (tab 1), the effect
// container's SubPage(1) receives OnCurveDragEq(0, band, bQ), and set 0 reaches OnCurveDragBand or
// OnCurveDragQ. An unknown module or an unbuilt page does nothing.
void CPageTable::DispatchCurveDrag(int nModule, int nBand, bool bQ) const
{
    const SPageRow* row = OfModule(nModule);
    if (CPageDlg* page = row ? Editor(*row) : nullptr)
        page->OnCurveDragEq(row->nEqPart, nBand, bQ);
}

// Clears the pointers only; the windows are not destroyed here, and a later CreatePage builds new
// ones.
void CPageTable::ForgetPages()
{
    for (CPageDlg*& p : m_pPages)
        p = nullptr;
}
