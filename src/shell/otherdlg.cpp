#include "shell/otherdlg.h"

#include <QPainter>
#include <QPointer>
#include <vector>

#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "curve/recorder.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "pages/hidden/hidedlg.h"
#include "pages/input/dynamiceqdlg.h"
#include "pages/input/effectdlg.h"
#include "pages/input/micadlg.h"
#include "pages/input/micbdlg.h"
#include "pages/input/musicdlg.h"
#include "pages/output/arounddlg.h"
#include "pages/output/cendlg.h"
#include "pages/output/mainoutdlg.h"
#include "pages/output/recordscoredlg.h"
#include "pages/output/subdlg.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/okcanceldlg.h"
#include "shell/pageglobals.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "shell/uitext.h"

int gSpectrumState = 0;
int gMainOutSideLeft = 1;
int gAroundSideLeft = 1;
int gHideTab = 0;

namespace {
constexpr COLORREF kClrBar = RGB(35, 61, 78);
constexpr COLORREF kClrLit = RGB(100, 255, 255);
constexpr COLORREF kClrUnlit = RGB(160, 160, 160);
constexpr COLORREF kClrDead = RGB(80, 80, 80);
constexpr COLORREF kClrAutoLit = RGB(255, 0, 0);
constexpr COLORREF kClrResetDim = RGB(100, 100, 100);
constexpr COLORREF kClrCatchReady = RGB(89, 212, 228);
constexpr COLORREF kClrCatchFrozen = RGB(16, 94, 135);

void Lit(CXPButton* b) { SetToolLook(b, 1, kClrLit); }
void Unlit(CXPButton* b) { SetToolLook(b, 0, kClrUnlit); }
void Dead(CXPButton* b) { SetToolLook(b, 0, kClrDead); }
void DeadText(CXPButton* b)
{
    b->SetTextColor(kClrDead);
    b->update();
}

int BypassOf(const CAudioModuleData* p)
{
    if (!p)
        return 0;
    const int slot = p->FindSlot("EqBypass");
    return slot < 0 ? 0 : p->GetWord(slot);
}

void SetBypass(CAudioModuleData* p, int nValue)
{
    const int slot = p ? p->FindSlot("EqBypass") : -1;
    if (slot >= 0)
        p->SetWord(slot, static_cast<std::int16_t>(nValue));
}

// Every parametric band of p back to its default (peak, 0 dB, Q 1.0, slope
// 1.0, the kind's default frequency), without marking a word changed: the
// unit resets its own bands on the one reset frame.
void ResetBands(CAudioModuleData* p, int nKind)
{
    if (!p)
        return;
    const CEqDefaultFreqs* defaults = EqDefaultFreqsOfKind(nKind);
    int count = p->GetFilterCount();
    if (p->GetHighPassIndex() >= 0)
        count -= 2;
    for (int i = 0; i < count; ++i) {
        CFilter* f = p->GetFilter(i);
        if (!f)
            continue;
        f->SetType(kFilterPeak);
        if (defaults && i < defaults->nCount)
            f->SetFreqIndex(static_cast<std::int16_t>(FreqToIndex(defaults->pFreqs[i])));
        f->SetGainIndex(120);
        f->SetQIndex(16);
        f->SetSlopeIndex(16);
        f->SetAllDirty(false);
        f->UpdateType();
        f->UpdateFreq();
        f->UpdateGain();
        f->UpdateQ();
        f->UpdateSlope();
    }
    p->RecomputeCurve();
}

struct SButtonDef {
    CXPButton* COtherDlg::*pMember;
    int nId;
    int x;
    const char* pszTemplate;
};
const SButtonDef kButtons[] = {
    {&COtherDlg::m_btnSpectrum, IDC_TB_SPECTRUM, 8, "频谱"},     {&COtherDlg::m_btnCatch, IDC_TB_CATCH, 47, "捕捉"},
    {&COtherDlg::m_btnSync, IDC_TB_SYNC, 96, "同步"},            {&COtherDlg::m_btnLeft, IDC_TB_LEFT, 135, "左"},
    {&COtherDlg::m_btnRight, IDC_TB_RIGHT, 173, "右"},           {&COtherDlg::m_btnManual, IDC_TB_MANUAL, 271, "手动"},
    {&COtherDlg::m_btnAuto, IDC_TB_AUTO, 310, "自动"},           {&COtherDlg::m_btnSing, IDC_TB_SING, 351, "唱歌"},
    {&COtherDlg::m_btnDisco, IDC_TB_DISCO, 390, "热舞"},         {&COtherDlg::m_btnEqReset, IDC_TB_EQ_RESET, 465, "EQ重置"},
    {&COtherDlg::m_btnEqBypass, IDC_TB_EQ_BYPASS, 505, "EQ Pass"},
};
} // namespace

void SetToolLook(CXPButton* btn, int nCheck, COLORREF clrText)
{
    if (!btn)
        return;
    btn->SetTextColor(clrText);
    btn->SetCheck(nCheck);
    btn->update();
}

COtherDlg::COtherDlg(QWidget* parent)
    : QWidget(parent)
    , CWndBase(this)
{
    resize(CDialogUnits::ToPixelX(774), CDialogUnits::ToPixelY(25));
    for (const SButtonDef& d : kButtons) {
        auto* btn = new CXPButton(QString::fromUtf8(d.pszTemplate), this);
        btn->SetDlgCtrlID(d.nId);
        btn->setGeometry(CDialogUnits::ToPixelRect(d.x, 3, 38, 14));
        this->*d.pMember = btn;
    }
    m_btnCatch->hide();
    OnInitDialog();
}

COtherDlg::~COtherDlg() = default;

bool COtherDlg::OnInitDialog()
{
    m_pAudioData = theApp.m_pAudioData;
    m_pCommand = theApp.m_pCommand;
    m_pDrawCurve = gDrawCurve;
    for (const SButtonDef& d : kButtons) {
        CXPButton* btn = this->*d.pMember;
        const UINT on = d.nId == IDC_TB_AUTO ? IDB_TOOL_AUTO_ON : IDB_TOOL_BUTTON_ON;
        btn->SetBitmaps(IDB_TOOL_BUTTON, IDB_TOOL_BUTTON, IDB_TOOL_BUTTON, on, on, on);
        SetToolLook(btn, 0, kClrUnlit);
    }
    SetLanguageTexts();
    return true;
}

void COtherDlg::SetLanguageTexts()
{
    m_btnSpectrum->setText(UiText(4, 4));
    m_btnCatch->setText(UiText(4, 5));
    m_btnManual->setText(UiText(4, 0));
    m_btnAuto->setText(UiText(4, 1));
    m_btnSing->setText(UiText(4, 2));
    m_btnDisco->setText(UiText(4, 3));
    m_btnEqReset->setText(UiText(4, 15));
    m_btnEqBypass->setText(UiText(4, 16));
    int left = -1;
    switch (gCurPage) {
    case 0: left = 7; break;
    case 2:
    case 3: left = 9; break;
    case 5: left = 11; break;
    case 6: left = 13; break;
    default: break;
    }
    if (left >= 0) {
        m_btnSync->setText(UiText(4, 6));
        m_btnLeft->setText(UiText(4, left));
        m_btnRight->setText(UiText(4, left + 1));
    }
}

// ---- which instance the shown page edits ---------------------------------

CAudioModuleData* COtherDlg::OutputData(int nPage, int nChannel) const
{
    switch (nPage) {
    case 5: return m_pAudioData->GetMainOutData(nChannel);
    case 6: return m_pAudioData->GetAroundData(nChannel);
    case 7: return m_pAudioData->GetCenData(nChannel);
    case 8: return m_pAudioData->GetSubData(nChannel);
    default: return nullptr;
    }
}

int COtherDlg::OutputChannel(int nPage) const
{
    switch (nPage) {
    case 5: return gMainOutChannel;
    case 6: return gAroundChannel;
    case 7: return gCenChannel;
    case 8: return gSubChannel;
    default: return 0;
    }
}

CAudioModuleData* COtherDlg::ShownEqInstance() const
{
    if (!m_pAudioData)
        return nullptr;
    switch (gCurPage) {
    case 0: return m_pAudioData->GetMusicData(gMusicChannel);
    case 2:
    case 3: return m_pAudioData->GetMICData(gMicChannel);
    case 4:
        if (gEffectTab == 2)
            return &m_pAudioData->m_dataReverb;
        return m_pAudioData->GetEchoData(gEffectTab);
    case 5:
    case 6:
    case 7:
    case 8: return OutputData(gCurPage, OutputChannel(gCurPage));
    case 9: return &m_pAudioData->m_dataRecordScore;
    case 12:
        if (gHideTab == 0)
            return &m_pAudioData->m_dataHideMusic;
        if (gHideTab == 1 || gHideTab == 2)
            return m_pAudioData->GetHideMICData(gHideTab - 1);
        return nullptr;
    default: return nullptr;
    }
}

// ---- looks ---------------------------------------------------------------

void COtherDlg::LightTriple(CXPButton* pLit)
{
    for (CXPButton* b : {m_btnSync, m_btnLeft, m_btnRight}) {
        if (b == pLit)
            Lit(b);
        else
            Unlit(b);
    }
}

void COtherDlg::ShowBypassLook(const CAudioModuleData* p)
{
    if (BypassOf(p) != 0) {
        Lit(m_btnEqBypass);
        SetToolLook(m_btnEqReset, 0, kClrResetDim);
    } else {
        Unlit(m_btnEqBypass);
        Unlit(m_btnEqReset);
    }
}

void COtherDlg::SetOutputEdit(int nPage, bool bEnable)
{
    QWidget* pages[] = {gMainOutDlg, gAroundDlg, gCenDlg, gSubDlg};
    if (nPage >= 5 && nPage <= 8 && pages[nPage - 5])
        pages[nPage - 5]->setEnabled(bEnable);
    if (m_pDrawCurve)
        m_pDrawCurve->SetOutputEditEnabled(bEnable ? 1 : 0);
}

void COtherDlg::RefreshOutputPage(int nPage)
{
    const int ch = OutputChannel(nPage);
    switch (nPage) {
    case 5:
        if (gMainOutDlg)
            gMainOutDlg->UpdateControls(ch);
        break;
    case 6:
        if (gAroundDlg)
            gAroundDlg->UpdateControls(ch);
        break;
    case 7:
        if (gCenDlg)
            gCenDlg->UpdateControls(ch);
        break;
    case 8:
        if (gSubDlg)
            gSubDlg->UpdateControls(ch);
        break;
    default: break;
    }
}

// Output page nPage (5..8) in manual or automatic mode, as UpdateForPage,
// Manual and Auto show it.
void COtherDlg::ShowOutputPage(int nPage, bool bManual)
{
    const bool bPair = nPage == 5 || nPage == 6;
    if (bManual) {
        if (bPair) {
            const int link = nPage == 5 ? gMainOutLink : gAroundLink;
            const int ch = OutputChannel(nPage);
            LightTriple(link == 1 ? m_btnSync : ch < 2 ? m_btnLeft : m_btnRight);
        }
        Lit(m_btnManual);
        Unlit(m_btnAuto);
        if (gSceneMode == 0) {
            Lit(m_btnSing);
            Unlit(m_btnDisco);
        } else {
            Unlit(m_btnSing);
            Lit(m_btnDisco);
        }
        SetOutputEdit(nPage, true);
    } else {
        if (bPair) {
            for (CXPButton* b : {m_btnSync, m_btnLeft, m_btnRight})
                Dead(b);
        }
        Unlit(m_btnManual);
        SetToolLook(m_btnAuto, 1, kClrAutoLit);
        gCurEqPage = nPage;
        SetOutputEdit(nPage, false);
    }
}

void COtherDlg::UpdateForPage()
{
    SetLanguageTexts();
    m_btnSpectrum->show();
    m_btnCatch->show();
    const int page = gCurPage;
    if (page < 0 || page > 12)
        return;

    bool bTriple = false, bMode = false, bReset = false, bBypass = false;
    switch (page) {
    case 0:
    case 2:
    case 3: bTriple = bReset = bBypass = true; break;
    case 1: bReset = true; break;
    case 4:
    case 9: bReset = bBypass = true; break;
    case 5:
    case 6: bTriple = bMode = bReset = bBypass = true; break;
    case 7:
    case 8: bMode = bReset = bBypass = true; break;
    default: break;
    }
    if (gLRLink != 0)
        bTriple = page == 2 || page == 3;
    for (CXPButton* b : {m_btnSync, m_btnLeft, m_btnRight})
        b->setVisible(bTriple);
    for (CXPButton* b : {m_btnManual, m_btnAuto, m_btnSing, m_btnDisco})
        b->setVisible(bMode);
    m_btnEqReset->setVisible(bReset);
    m_btnEqBypass->setVisible(bBypass);

    if (!m_pAudioData)
        return;
    CAudioMusicData* music0 = m_pAudioData->GetMusicData(0);
    // The words are the unit's raw values; the flags the pages read are 0 or 1.
    gMusicLink = music0->GetLink() != 0;
    gMainOutLink = music0->GetMainOutLink() != 0;
    gAroundLink = music0->GetAroundLink() != 0;
    gManualMode = music0->GetManualMode() != 0;
    gSceneMode = music0->GetScene() != 0;
    gMicLink = m_pAudioData->GetMICData(0)->GetLink() != 0;

    switch (page) {
    case 0:
        LightTriple(gMusicLink == 1 ? m_btnSync : gMusicChannel == 0 ? m_btnLeft : m_btnRight);
        ShowBypassLook(music0);
        break;
    case 1: m_btnEqReset->SetTextColor(kClrUnlit); m_btnEqReset->update(); break;
    case 2:
    case 3:
        LightTriple(gMicLink == 1 ? m_btnSync : gMicChannel == 0 ? m_btnLeft : m_btnRight);
        ShowBypassLook(m_pAudioData->GetMICData(gMicChannel));
        break;
    case 4:
    case 9: ShowBypassLook(ShownEqInstance()); break;
    case 5:
    case 6:
    case 7:
    case 8:
        if (gManualMode == 1) {
            ShowOutputPage(page, true);
            ShowBypassLook(ShownEqInstance());
        } else {
            ShowOutputPage(page, false);
            if (page <= 6) {
                for (CXPButton* b : {m_btnSing, m_btnDisco, m_btnEqReset, m_btnEqBypass})
                    Dead(b);
            } else {
                // Centre and sub keep their check states in automatic mode.
                for (CXPButton* b : {m_btnSing, m_btnDisco, m_btnEqReset, m_btnEqBypass})
                    DeadText(b);
            }
        }
        break;
    case 12: {
        const bool bEq = gHideTab >= 0 && gHideTab <= 2;
        m_btnEqReset->setVisible(bEq);
        m_btnEqBypass->setVisible(bEq);
        if (bEq)
            ShowBypassLook(ShownEqInstance());
        break;
    }
    default: break;
    }
}

// ---- Sync, Left, Right -----------------------------------------------------

void COtherDlg::OnChannelButton(int nWhich)
{
    const int page = gCurPage;
    if (page >= 5 && page <= 8 && gManualMode == 0)
        return;
    CXPButton* pressed[] = {m_btnSync, m_btnLeft, m_btnRight};
    LightTriple(pressed[nWhich]);
    if (!m_pAudioData)
        return;
    CAudioMusicData* music0 = m_pAudioData->GetMusicData(0);
    switch (page) {
    case 0:
        if (nWhich == 0) {
            gMusicLink = 1;
            CAudioMusicData* music1 = m_pAudioData->GetMusicData(1);
            music1->CopyFrom(music0);
            music1->RecomputeCurve();
            gCurEqPage = kEqMusic;
            if (gMusicDlg)
                gMusicDlg->UpdateControls(gMusicChannel);
            music0->SetLink(1);
        } else {
            gMusicLink = 0;
            gMusicChannel = nWhich - 1;
            gCurEqPage = kEqMusic;
            if (gMusicDlg)
                gMusicDlg->UpdateControls(gMusicChannel);
            music0->SetLink(0);
            if (BypassOf(music0) != 0)
                Lit(m_btnEqBypass);
            else
                Unlit(m_btnEqBypass);
        }
        break;
    case 2:
    case 3: {
        CAudioMICData* mic0 = m_pAudioData->GetMICData(0);
        if (nWhich == 0) {
            gMicLink = 1;
            CAudioMICData* mic1 = m_pAudioData->GetMICData(1);
            mic1->CopyFrom(mic0);
            mic1->RecomputeCurve();
            mic0->SetLink(1);
            SendMessage(gSwitchChDlg, WM_SELECT_MIC_PAGE, 0, 0);
        } else {
            gMicLink = 0;
            gMicChannel = nWhich - 1;
            mic0->SetLink(0);
            SendMessage(gSwitchChDlg, WM_SELECT_MIC_PAGE, WPARAM(nWhich - 1), 0);
        }
        break;
    }
    case 5:
    case 6: {
        const bool bMain = page == 5;
        int& channel = bMain ? gMainOutChannel : gAroundChannel;
        const bool bScene = gSceneMode == 0 || gSceneMode == 1;
        if (nWhich == 0) {
            (bMain ? gMainOutLink : gAroundLink) = 1;
            if (bMain) {
                m_pAudioData->GetMainOutData(2)->CopyFrom(m_pAudioData->GetMainOutData(0));
                m_pAudioData->GetMainOutData(3)->CopyFrom(m_pAudioData->GetMainOutData(1));
            } else {
                m_pAudioData->GetAroundData(2)->CopyFrom(m_pAudioData->GetAroundData(0));
                m_pAudioData->GetAroundData(3)->CopyFrom(m_pAudioData->GetAroundData(1));
            }
            OutputData(page, 2)->RecomputeCurve();
            OutputData(page, 3)->RecomputeCurve();
            if (bScene)
                channel = gSceneMode;
            gCurEqPage = page;
            RefreshOutputPage(page);
            if (bMain)
                music0->SetMainOutLink(1);
            else
                music0->SetAroundLink(1);
        } else {
            (bMain ? gMainOutLink : gAroundLink) = 0;
            (bMain ? gMainOutSideLeft : gAroundSideLeft) = nWhich == 1 ? 1 : 0;
            if (bScene)
                channel = gSceneMode + (nWhich == 1 ? 0 : 2);
            gCurEqPage = page;
            RefreshOutputPage(page);
            if (bMain)
                music0->SetMainOutLink(0);
            else
                music0->SetAroundLink(0);
            if (BypassOf(OutputData(page, channel)) != 0)
                Lit(m_btnEqBypass);
            else
                Unlit(m_btnEqBypass);
        }
        break;
    }
    default: break;
    }
}

void COtherDlg::OnSyncButton() { OnChannelButton(0); }
void COtherDlg::OnLeftButton() { OnChannelButton(1); }
void COtherDlg::OnRightButton() { OnChannelButton(2); }

// ---- Manual, Auto, Sing, Disco --------------------------------------------

void COtherDlg::OnManualButton()
{
    const int page = gCurPage;
    if (page < 5 || page > 8 || !m_pAudioData)
        return;
    gManualMode = 1;
    m_pAudioData->GetMusicData(0)->SetManualMode(1);
    for (CXPButton* b : {m_btnEqReset, m_btnEqBypass}) {
        b->SetTextColor(kClrUnlit);
        b->update();
    }
    ShowOutputPage(page, true);
    SetToolLook(m_btnEqReset, 0, kClrUnlit);
    SetToolLook(m_btnEqBypass, BypassOf(OutputData(page, OutputChannel(page))) != 0 ? 1 : 0, kClrUnlit);
    gCurEqPage = page;
    RefreshOutputPage(page);
}

void COtherDlg::OnAutoButton()
{
    const int page = gCurPage;
    if (page < 5 || page > 8 || !m_pAudioData)
        return;
    gManualMode = 0;
    m_pAudioData->GetMusicData(0)->SetManualMode(0);
    ShowOutputPage(page, false);
    for (CXPButton* b : {m_btnSing, m_btnDisco, m_btnEqReset, m_btnEqBypass})
        Dead(b);
    RefreshOutputPage(page);
}

void COtherDlg::OnSceneButton(int nScene)
{
    if (gManualMode == 0)
        return;
    if (nScene == 0) {
        Lit(m_btnSing);
        Unlit(m_btnDisco);
    } else {
        Unlit(m_btnSing);
        Lit(m_btnDisco);
    }
    const int page = gCurPage;
    if (page < 5 || page > 8 || !m_pAudioData)
        return;
    gSceneMode = nScene;
    m_pAudioData->GetMusicData(0)->SetScene(static_cast<std::int16_t>(nScene));
    switch (page) {
    case 5: gMainOutChannel = gMainOutLink == 1 || gMainOutSideLeft ? nScene : nScene + 2; break;
    case 6: gAroundChannel = gAroundLink == 1 || gAroundSideLeft ? nScene : nScene + 2; break;
    case 7:
    case 8:
        (page == 7 ? gCenChannel : gSubChannel) = nScene;
        if (gMainOutLink == 1)
            gMainOutChannel = nScene;
        if (gAroundLink == 1)
            gAroundChannel = nScene;
        break;
    default: break;
    }
    gCurEqPage = page;
    SetOutputEdit(page, true);
    RefreshOutputPage(page);
    if (BypassOf(OutputData(page, OutputChannel(page))) != 0)
        Lit(m_btnEqBypass);
    else
        Unlit(m_btnEqBypass);
}

void COtherDlg::OnSingButton() { OnSceneButton(0); }
void COtherDlg::OnDiscoButton() { OnSceneButton(1); }

// ---- Spectrum and Catch ----------------------------------------------------

void COtherDlg::InvalidateCurve()
{
    if (m_pDrawCurve)
        m_pDrawCurve->update();
}

bool COtherDlg::OpenRecorder()
{
    if (!gRecorder)
        return false;
    if (!gRecorder->IsOpen())
        gRecorder->Open(CRecorder::kWaveMapper);
    gRecorderOpen = gRecorder->IsOpen() ? 1 : 0;
    return gRecorderOpen != 0;
}

bool COtherDlg::StartRecorder()
{
    // A capture that fails while it runs (the audio server went away) ends
    // the spectrum as one that could not start.
    QPointer<COtherDlg> self(this);
    gRecorder->SetFailureHandler([self] {
        if (self)
            self->OnCaptureFailed();
    });
    return gRecorder->Start() == CRecorder::kNoError;
}

void COtherDlg::OnCaptureFailed()
{
    if (gRecorder && gRecorder->IsOpen())
        gRecorder->Close();
    gRecorderOpen = 0;
    SpectrumFailed();
}

void COtherDlg::SpectrumFailed()
{
    CPrompt::MessageBox(this, UiText(13, 19), UiText(13, 3), CPrompt::Ok);
    Unlit(m_btnSpectrum);
    gRecorderRunning = 0;
    gSpectrumState = 0;
    if (m_pDrawCurve) {
        m_pDrawCurve->SetSpectrumOn(0);
        m_pDrawCurve->ClearSpectrum();
    }
    InvalidateCurve();
    SetToolLook(m_btnCatch, 0, kClrCatchReady);
    m_btnCatch->hide();
}

void COtherDlg::OnSpectrumButton()
{
    if (!OpenRecorder()) {
        SpectrumFailed();
        return;
    }
    gRecorderRunning = gRecorder->IsRecording() ? 1 : 0;
    if (gRecorderRunning || gSpectrumState == 2) {
        gRecorder->Stop();
        gRecorder->Close();
        gRecorderOpen = 0;
        Unlit(m_btnSpectrum);
        gRecorderRunning = 0;
        if (m_pDrawCurve) {
            m_pDrawCurve->SetSpectrumOn(0);
            m_pDrawCurve->ClearSpectrum();
        }
        InvalidateCurve();
        gSpectrumState = 0;
        SetToolLook(m_btnCatch, 0, kClrCatchReady);
        m_btnCatch->hide();
        return;
    }
    if (!StartRecorder()) {
        gRecorder->Close();
        gRecorderOpen = 0;
        SpectrumFailed();
        return;
    }
    Lit(m_btnSpectrum);
    gRecorderRunning = 1;
    if (m_pDrawCurve)
        m_pDrawCurve->SetSpectrumOn(1);
    InvalidateCurve();
    gSpectrumState = 1;
    SetToolLook(m_btnCatch, 0, kClrCatchReady);
    m_btnCatch->show();
}

void COtherDlg::OnCatchButton()
{
    if (!gRecorderRunning || !gRecorder)
        return;
    if (gSpectrumState != 2) {
        // Freeze: the capture ends, the last bars stay on screen.
        gRecorder->Stop();
        gRecorder->Close();
        gRecorderOpen = 0;
        SetToolLook(m_btnCatch, 1, kClrCatchFrozen);
        gSpectrumState = 2;
        if (m_pDrawCurve)
            m_pDrawCurve->SetSpectrumOn(1);
        return;
    }
    // Resume; a device that no longer opens or starts ends the spectrum.
    if (!OpenRecorder() || !StartRecorder()) {
        if (gRecorder->IsOpen())
            gRecorder->Close();
        gRecorderOpen = 0;
        SpectrumFailed();
        return;
    }
    SetToolLook(m_btnCatch, 1, kClrCatchReady);
    gSpectrumState = 1;
    if (m_pDrawCurve)
        m_pDrawCurve->SetSpectrumOn(1);
    InvalidateCurve();
}

// ---- EQ bypass and reset -----------------------------------------------------

void COtherDlg::OnEqBypassButton()
{
    if (!m_pAudioData)
        return;
    const int page = gCurPage;
    CAudioModuleData* read = nullptr;
    switch (page) {
    case 0: read = m_pAudioData->GetMusicData(0); break;
    case 1:
    case 10:
    case 11: return;
    default: read = ShownEqInstance(); break;
    }
    if (!read)
        return;
    const int value = BypassOf(read) != 0 ? 0 : 1;
    if (value == 0) {
        Unlit(m_btnEqBypass);
        SetToolLook(m_btnEqReset, 0, kClrUnlit);
    } else {
        Lit(m_btnEqBypass);
        SetToolLook(m_btnEqReset, 0, kClrResetDim);
    }
    switch (page) {
    case 0:
        SetBypass(m_pAudioData->GetMusicData(0), value);
        SetBypass(m_pAudioData->GetMusicData(1), value);
        gCurEqPage = kEqMusic;
        if (gMusicDlg)
            gMusicDlg->UpdateControls(gMusicChannel);
        break;
    case 2:
    case 3:
        SetBypass(read, value);
        if (gMicLink == 1)
            SetBypass(m_pAudioData->GetMICData(1 - gMicChannel), value);
        gCurEqPage = kEqMic;
        if (page == 2 && gMicADlg)
            gMicADlg->UpdateControls();
        else if (page == 3 && gMicBDlg)
            gMicBDlg->UpdateControls();
        break;
    case 4:
        SetBypass(read, value);
        if (gEffectTab == 2) {
            gCurEqPage = kEqReverb;
            if (gEffectDlg && gEffectDlg->m_pReverbDlg)
                gEffectDlg->m_pReverbDlg->UpdateControls();
        } else {
            gCurEqPage = kEqEcho;
            if (gEffectDlg && gEffectDlg->m_pEchoDlg)
                gEffectDlg->m_pEchoDlg->UpdateControls(gEffectTab);
        }
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        SetBypass(read, value);
        gCurEqPage = page;
        RefreshOutputPage(page);
        break;
    case 9:
        SetBypass(read, value);
        gCurEqPage = kEqRecordScore;
        if (gRecordScoreDlg)
            gRecordScoreDlg->UpdateControls();
        break;
    case 12:
        SetBypass(read, value);
        if (gHideTab == 0) {
            gCurEqPage = kEqHideMusic;
            if (gHideDlg)
                gHideDlg->m_hideMusicDlg.UpdateControls();
        } else {
            gCurEqPage = kEqHideMic;
            if (gHideDlg && gHideTab == 1)
                gHideDlg->m_hideMICADlg.UpdateControls();
            else if (gHideDlg)
                gHideDlg->m_hideMICBDlg.UpdateControls();
        }
        break;
    default: break;
    }
}

void COtherDlg::ResetEQ()
{
    if (!m_pAudioData)
        return;
    const int page = gCurPage;
    if (page == 10 || page == 11 || page < 0 || page > 12)
        return;
    if (page >= 5 && page <= 8 && gManualMode != 1)
        return;
    if (page == 12 && (gHideTab < 0 || gHideTab > 2))
        return;
    if (BypassOf(ShownEqInstance()) != 0)
        return;

    COkCancelDlg dlg(window());
    dlg.SetText(UiText(13, 23), UiText(13, 22));
    dlg.DoModal();
    if (gConfirmReset != 1)
        return;

    std::vector<int> targets;
    // Binds the curve view to the reset instance; bind selects the channel.
    auto bindCurve = [this](int nPage, auto bind) {
        if (!m_pDrawCurve)
            return;
        m_pDrawCurve->SetPageID(nPage);
        bind(*m_pDrawCurve);
        m_pDrawCurve->UpdateCurve(0);
    };
    switch (page) {
    case 0:
        ResetBands(m_pAudioData->GetMusicData(gMusicChannel), kEqMusic);
        if (gMusicDlg)
            gMusicDlg->UpdateControls(gMusicChannel);
        bindCurve(kEqMusic, [](CDrawCurve& c) { c.SetMusicChannel(gMusicChannel); });
        targets = {gMusicChannel};
        break;
    case 1:
        ResetBands(&m_pAudioData->m_dataDynamicEQ, kEqDynamic);
        gCurEqPage = kEqDynamic;
        if (gDynamicEQDlg)
            gDynamicEQDlg->UpdateControls();
        targets = {2};
        break;
    case 2:
    case 3:
        if (gMicLink != 0) {
            ResetBands(m_pAudioData->GetMICData(0), kEqMic);
            ResetBands(m_pAudioData->GetMICData(1), kEqMic);
            targets = {3, 4};
        } else {
            ResetBands(m_pAudioData->GetMICData(gMicChannel), kEqMic);
            targets = {3 + gMicChannel};
        }
        if (gMicChannel == 0 && gMicADlg)
            gMicADlg->UpdateControls();
        else if (gMicChannel != 0 && gMicBDlg)
            gMicBDlg->UpdateControls();
        bindCurve(kEqMic, [](CDrawCurve& c) { c.SetMICChannel(gMicChannel); });
        break;
    case 4:
        if (gEffectTab == 2)
            ResetBands(&m_pAudioData->m_dataReverb, kEqReverb);
        else
            ResetBands(m_pAudioData->GetEchoData(gEffectTab), kEqEcho);
        if (gEffectDlg)
            gEffectDlg->UpdateControls();
        targets = {5 + gEffectTab};
        break;
    case 5:
    case 6: {
        const int ch = OutputChannel(page);
        const int first = ch < 2 ? 0 : 2;
        const int kind = page == 5 ? kEqMainOut : kEqAround;
        ResetBands(OutputData(page, first), kind);
        ResetBands(OutputData(page, first + 1), kind);
        RefreshOutputPage(page);
        bindCurve(page, [page, ch](CDrawCurve& c) {
            if (page == 5)
                c.SetMainOutChannel(ch);
            else
                c.SetAroundChannel(ch);
        });
        targets = {(page == 5 ? 8 : 10) + (first == 0 ? 0 : 1)};
        break;
    }
    case 7:
    case 8: {
        const int ch = OutputChannel(page);
        ResetBands(OutputData(page, ch), page == 7 ? kEqCen : kEqSub);
        RefreshOutputPage(page);
        bindCurve(page, [page, ch](CDrawCurve& c) {
            if (page == 7)
                c.SetCenChannel(ch);
            else
                c.SetSubChannel(ch);
        });
        targets = {page == 7 ? 12 : 13};
        break;
    }
    case 9:
        ResetBands(&m_pAudioData->m_dataRecordScore, kEqRecordScore);
        if (gRecordScoreDlg)
            gRecordScoreDlg->UpdateControls();
        bindCurve(kEqRecordScore, [](CDrawCurve& c) { c.SetRecordScoreChannel(0); });
        targets = {14};
        break;
    case 12:
        if (gHideTab == 0) {
            ResetBands(&m_pAudioData->m_dataHideMusic, kEqHideMusic);
            if (gHideDlg)
                gHideDlg->UpdateControls();
            bindCurve(kEqHideMusic, [](CDrawCurve& c) { c.SetHideMusicChannel(0); });
            targets = {15};
        } else {
            ResetBands(m_pAudioData->GetHideMICData(gHideTab - 1), kEqHideMic);
            if (gHideDlg)
                gHideDlg->UpdateControls();
            bindCurve(kEqHideMic, [](CDrawCurve& c) { c.SetHideMICChannel(gHideTab - 1); });
            targets = {15 + gHideTab};
        }
        break;
    default: return;
    }
    if (!m_pCommand)
        return;
    for (int target : targets)
        m_pCommand->Enqueue(m_pAudioData->BuildResetEqFrame(static_cast<std::uint8_t>(target)));
}

// ---- messages ------------------------------------------------------------------

LRESULT COtherDlg::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return 0;
    switch (int(LOWORD(wParam))) {
    case IDC_TB_SPECTRUM: OnSpectrumButton(); break;
    case IDC_TB_CATCH: OnCatchButton(); break;
    case IDC_TB_SYNC: OnSyncButton(); break;
    case IDC_TB_LEFT: OnLeftButton(); break;
    case IDC_TB_RIGHT: OnRightButton(); break;
    case IDC_TB_MANUAL: OnManualButton(); break;
    case IDC_TB_AUTO: OnAutoButton(); break;
    case IDC_TB_SING: OnSingButton(); break;
    case IDC_TB_DISCO: OnDiscoButton(); break;
    case IDC_TB_EQ_RESET: ResetEQ(); break;
    case IDC_TB_EQ_BYPASS: OnEqBypassButton(); break;
    default: break;
    }
    return 0;
}

void COtherDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kClrBar));
}
