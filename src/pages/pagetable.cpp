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

CPageTable* gPageTable = nullptr;

namespace {
using R = SPageRow;
constexpr unsigned kEqTools = R::kToolReset | R::kToolBypass;

template <class T>
CPageDlg* Make(QWidget* p)
{
    return new T(p);
}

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
    const int no = R::kNoTab;
    return {
        // page, tab, tab global, eq page, part, modules, channel global, fixed, show, link flag, link kind,
        // instance, curve selector, tools, side text, bypass, reset target, span, linked pair, factory
        {kPageMusic, no, nullptr, kEqMusic, 0, 0, 2, &gMusicChannel, 0, -1, &gMusicLink, R::kLinkMusic,
         Music, &CDrawCurve::SetMusicChannel, R::kToolChannels | kEqTools, 7, R::kBypassAllChannels, 0, 1, false,
         Make<CMusicDlg>},
        {kPageDynamicEQ, no, nullptr, kEqDynamic, 0, 2, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         Dynamic, &CDrawCurve::SetDynamicEQChannel, R::kToolReset, -1, R::kBypassShown, 2, 0, false,
         Make<CDynamicEQDlg>},
        {kPageMic1, no, nullptr, kEqMic, 0, 3, 1, &gMicChannel, 0, 0, &gMicLink, R::kLinkMic,
         Mic, &CDrawCurve::SetMICChannel, R::kToolChannels | kEqTools, 9, R::kBypassShownAndLinked, 3, 1, true,
         Make<CMicADlg>},
        {kPageMic2, no, nullptr, kEqMic, 0, 4, 1, &gMicChannel, 1, 1, &gMicLink, R::kLinkMic,
         Mic, &CDrawCurve::SetMICChannel, R::kToolChannels | kEqTools, 9, R::kBypassShownAndLinked, 3, 1, true,
         Make<CMicBDlg>},
        // The effect container chooses its curve page from its tab.
        {kPageEffect, no, nullptr, -1, 0, 0, 0, nullptr, 0, -1, nullptr, R::kLinkNone,
         nullptr, nullptr, kEqTools, -1, R::kBypassShown, -1, 0, false, Make<CEffectDlg>},
        {kPageEffect, 0, &gEffectTab, kEqEcho, 0, 5, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         Echo, &CDrawCurve::SetEchoChannel, kEqTools, -1, R::kBypassShown, 5, 0, false, nullptr},
        {kPageEffect, 1, &gEffectTab, kEqEcho, 0, 6, 1, nullptr, 1, -1, nullptr, R::kLinkNone,
         Echo, &CDrawCurve::SetEchoChannel, kEqTools, -1, R::kBypassShown, 6, 0, false, nullptr},
        {kPageEffect, 2, &gEffectTab, kEqReverb, 0, 7, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         Reverb, &CDrawCurve::SetReverbChannel, kEqTools, -1, R::kBypassShown, 7, 0, false, nullptr},
        {kPageMainOut, no, nullptr, kEqMainOut, 0, 8, 4, &gMainOutChannel, 0, -1, &gMainOutLink,
         R::kLinkOutputSides, MainOut, &CDrawCurve::SetMainOutChannel,
         R::kToolChannels | R::kToolScene | kEqTools, 11, R::kBypassShown, 8, 2, false, Make<CMainOutDlg>},
        {kPageAround, no, nullptr, kEqAround, 0, 12, 4, &gAroundChannel, 0, -1, &gAroundLink,
         R::kLinkOutputSides, Around, &CDrawCurve::SetAroundChannel,
         R::kToolChannels | R::kToolScene | kEqTools, 13, R::kBypassShown, 10, 2, false, Make<CAroundDlg>},
        {kPageCen, no, nullptr, kEqCen, 0, 16, 2, &gCenChannel, 0, -1, nullptr, R::kLinkNone,
         Cen, &CDrawCurve::SetCenChannel, R::kToolScene | kEqTools, -1, R::kBypassShown, 12, 0, false,
         Make<CCenDlg>},
        {kPageSub, no, nullptr, kEqSub, 0, 18, 2, &gSubChannel, 0, -1, nullptr, R::kLinkNone,
         Sub, &CDrawCurve::SetSubChannel, R::kToolScene | kEqTools, -1, R::kBypassShown, 13, 0, false,
         Make<CSubDlg>},
        {kPageRecordScore, no, nullptr, kEqRecordScore, 0, 20, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         RecordScore, &CDrawCurve::SetRecordScoreChannel, kEqTools, -1, R::kBypassShown, 14, 0, false,
         Make<CRecordScoreDlg>},
        // The curve view ignores drags on the sound-enhance page: no module routes here.
        {kPageSoundEnhance, no, nullptr, kEqSoundEnhanceMusic, 0, 0, 0, nullptr, 0, -1, nullptr, R::kLinkNone,
         SoundEnhance, &CDrawCurve::SetSoundEnhanceMusicChannel, 0, -1, R::kBypassShown, -1, 0, false,
         Make<CSoundEnhanceDlg>},
        {kPageAux, no, nullptr, kEqSoundEnhanceMusic, 0, 21, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         SoundEnhance, &CDrawCurve::SetSoundEnhanceMusicChannel, 0, -1, R::kBypassShown, -1, 0, false,
         Make<CHideOneDlg>},
        // The Aux page's microphone EQ: drags on it reach the Aux page too.
        {kPageAux, R::kSecondEq, nullptr, kEqSoundEnhanceMic, 1, CDrawCurve::kSoundEnhanceMicRoute, 1, nullptr, 0,
         -1, nullptr, R::kLinkNone, SoundEnhance, &CDrawCurve::SetSoundEnhanceMicChannel, 0, -1, R::kBypassShown,
         -1, 0, false, nullptr},
        // The hidden-settings container chooses its curve page from its tab;
        // EQ Reset asks on every tab, and the system tab resets nothing.
        {kPageHidden, no, nullptr, 16, 0, 0, 0, nullptr, 0, -1, nullptr, R::kLinkNone,
         nullptr, nullptr, kEqTools, -1, R::kBypassShown, -1, 0, false, Make<CHideDlg>},
        {kPageHidden, 0, &gHideTab, kEqHideMusic, 0, 22, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         HideMusic, &CDrawCurve::SetHideMusicChannel, kEqTools, -1, R::kBypassShown, 15, 0, false, nullptr},
        {kPageHidden, 1, &gHideTab, kEqHideMic, 0, 23, 1, nullptr, 0, -1, nullptr, R::kLinkNone,
         HideMic, &CDrawCurve::SetHideMICChannel, kEqTools, -1, R::kBypassShown, 16, 0, false, nullptr},
        {kPageHidden, 2, &gHideTab, kEqHideMic, 0, 24, 1, nullptr, 1, -1, nullptr, R::kLinkNone,
         HideMic, &CDrawCurve::SetHideMICChannel, kEqTools, -1, R::kBypassShown, 17, 0, false, nullptr},
        {kPageHidden, 3, &gHideTab, CDrawCurve::kPageHiddenSystem, 0, 0, 0, nullptr, 0, -1, nullptr,
         R::kLinkNone, nullptr, nullptr, 0, -1, R::kBypassShown, -1, 0, false, nullptr},
    };
}
// clang-format on
} // namespace

CPageTable::CPageTable()
    : m_rows(ApplicationRows())
{
}

const SPageRow* CPageTable::Row(int nPage) const
{
    for (const SPageRow& r : m_rows)
        if (r.nPage == nPage && r.nTab == SPageRow::kNoTab)
            return &r;
    return nullptr;
}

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

const SPageRow* CPageTable::OfModule(int nModule) const
{
    for (const SPageRow& r : m_rows)
        if (r.nModuleCount > 0 && nModule >= r.nFirstModule && nModule < r.nFirstModule + r.nModuleCount)
            return &r;
    return nullptr;
}

const SPageRow* CPageTable::OfEqPage(int nEqPage) const
{
    for (const SPageRow& r : m_rows)
        if (r.nEqPage == nEqPage && r.pfnInstance)
            return &r;
    return nullptr;
}

const SPageRow* CPageTable::TabRow(int nPage, int nTab) const
{
    for (const SPageRow& r : m_rows)
        if (r.nPage == nPage && r.pTab && r.nTab == nTab)
            return &r;
    return nullptr;
}

const CPageTable& CPageTable::Layout()
{
    static const CPageTable rows;
    return rows;
}

int CPageTable::Channel(const SPageRow& row)
{
    return row.pChannel ? *row.pChannel : row.nFixedChannel;
}

CAudioModuleData* CPageTable::Instance(const SPageRow& row, CAudioData* pData, int nChannel)
{
    if (!pData || !row.pfnInstance)
        return nullptr;
    return row.pfnInstance(*pData, nChannel);
}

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

void CPageTable::CreatePages(QWidget* pParent)
{
    for (int n = 0; n < kPageCount; ++n)
        CreatePage(n, pParent);
}

void CPageTable::SetPage(int nPage, CPageDlg* pPage)
{
    if (nPage >= 0 && nPage < kPageCount)
        m_pPages[nPage] = pPage;
}

CPageDlg* CPageTable::Page(int nPage) const
{
    return nPage >= 0 && nPage < kPageCount ? m_pPages[nPage] : nullptr;
}

CPageDlg* CPageTable::Editor(const SPageRow& row) const
{
    CPageDlg* page = Page(row.nPage);
    if (!page || row.nTab < 0)
        return page;
    return page->SubPage(row.nTab);
}

void CPageTable::DispatchCurveDrag(int nModule, int nBand, bool bQ) const
{
    const SPageRow* row = OfModule(nModule);
    if (CPageDlg* page = row ? Editor(*row) : nullptr)
        page->OnCurveDragEq(row->nEqPart, nBand, bQ);
}

void CPageTable::ForgetPages()
{
    for (CPageDlg*& p : m_pPages)
        p = nullptr;
}
