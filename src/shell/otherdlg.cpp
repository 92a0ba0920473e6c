/*
 * Runs the tool bar above the pages: spectrum capture with its Catch freeze, the Sync, Left and
 * Right channel buttons, Manual and Auto with the two scene buttons, and EQ Reset and Bypass.
 * Every action reads the row the page table reports as shown, and its tool flags decide which
 * buttons apply. UpdateForPage has to run after a page change: it sets which buttons are visible
 * and loads the link, mode and scene words into the shared globals that the other handlers test.
 * Handlers write link, mode, scene and bypass words into the model, move the shown channel through
 * the row's pointers and reload the page editor. EQ Reset also queues reset frames on the command
 * link.
 */
#include "shell/otherdlg.h"

#include <QPainter>
#include <QPointer>
#include <vector>

#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "curve/recorder.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "pages/pagedlg.h"
#include "pages/pagetable.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "pages/okcanceldlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"

// Spectrum state as the handlers below set it: 0 off, 1 capturing, 2 frozen by Catch.
int gSpectrumState = 0;
// 1 while the left side of the main output, or of the surround output below, is the selected one;
// OnSceneButton uses it to choose the channel.
int gMainOutSideLeft = 1;
int gAroundSideLeft = 1;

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

// Reads 0 both when there is no instance and when the module has no "EqBypass" word, so such pages
// show bypass as off.
int BypassOf(const CAudioModuleData* p)
{
    if (!p)
        return 0;
    const int slot = p->FindSlot("EqBypass");
    return slot < 0 ? 0 : p->GetWord(slot);
}

void SetBypass(CAudioModuleData* p, int nValue)
{
    // Does nothing without an instance or without an "EqBypass" slot.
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
    // With a high-pass present, the last two filters are left alone, and only the parametric bands
    // before them are reset.
    int count = p->GetFilterCount();
    if (p->GetHighPassIndex() >= 0)
        count -= 2;
    for (int i = 0; i < count; ++i) {
        CFilter* f = p->GetFilter(i);
        if (!f)
            continue;
        f->SetType(kFilterPeak);
        // A band beyond the kind's default table keeps its frequency and gets only the other
        // defaults.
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
    // The curve is recomputed once after all bands have changed.
    p->RecomputeCurve();
}

// The application's table, or (a tool bar made without a main window) the
// same rows without their windows.
const CPageTable& Pages()
{
    // The fallback table is built on first use and lives for the whole program.
    static const CPageTable rowsOnly;
    return gPageTable ? *gPageTable : rowsOnly;
}

// Member pointers let the constructor and OnInitDialog walk one table: pMember names the button
// field to fill, and x is the left edge in dialog units.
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
    // Every button sits at y 3 with a size of 38x14 dialog units. The template text stays only
    // where SetLanguageTexts does not replace it.
    for (const SButtonDef& d : kButtons) {
        auto* btn = new CXPButton(QString::fromUtf8(d.pszTemplate), this);
        btn->SetDlgCtrlID(d.nId);
        btn->setGeometry(CDialogUnits::ToPixelRect(d.x, 3, 38, 14));
        this->*d.pMember = btn;
    }
    // Catch is shown only while the spectrum runs; OnSpectrumButton and SpectrumFailed show and
    // hide it.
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
        // Auto uses its own "on" bitmap, so its checked state looks different from the other tool
        // buttons.
        const UINT on = d.nId == IDC_TB_AUTO ? IDB_TOOL_AUTO_ON : IDB_TOOL_BUTTON_ON;
        btn->SetBitmaps(IDB_TOOL_BUTTON, IDB_TOOL_BUTTON, IDB_TOOL_BUTTON, on, on, on);
        SetToolLook(btn, 0, kClrUnlit);
    }
    // The hidden-settings container's tabs show and light these two themselves.
    gEqResetButton = m_btnEqReset;
    gEqBypassButton = m_btnEqBypass;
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
    // Sync, Left and Right are relabelled only for a shown row with a side text slot; the left and
    // right texts are the consecutive slots left and left+1. Otherwise the three keep their
    // previous text.
    const SPageRow* row = Pages().Shown();
    const int left = row ? row->nSideTextSlot : -1;
    if (left >= 0) {
        m_btnSync->setText(UiText(4, 6));
        m_btnLeft->setText(UiText(4, left));
        m_btnRight->setText(UiText(4, left + 1));
    }
}

// ---- the shown page -------------------------------------------------------

CAudioModuleData* COtherDlg::ShownEqInstance() const
{
    const SPageRow* row = Pages().Shown();
    return row ? CPageTable::Instance(*row, m_pAudioData) : nullptr;
}

// ---- looks ---------------------------------------------------------------

void COtherDlg::LightTriple(CXPButton* pLit)
{
    // Exactly one of the three is lit when pLit is one of them; passing null unlights all three.
    for (CXPButton* b : {m_btnSync, m_btnLeft, m_btnRight}) {
        if (b == pLit)
            Lit(b);
        else
            Unlit(b);
    }
}

void COtherDlg::ShowBypassLook(const CAudioModuleData* p)
{
    // While bypass is on, Reset is drawn dimmed, matching ResetEQ, which refuses to reset a
    // bypassed instance.
    if (BypassOf(p) != 0) {
        Lit(m_btnEqBypass);
        SetToolLook(m_btnEqReset, 0, kClrResetDim);
    } else {
        Unlit(m_btnEqBypass);
        Unlit(m_btnEqReset);
    }
}

void COtherDlg::LightBypass(const CAudioModuleData* p)
{
    if (BypassOf(p) != 0)
        Lit(m_btnEqBypass);
    else
        Unlit(m_btnEqBypass);
}

// The instance whose bypass word the page shows: the left music channel
// stands for both (EQ Bypass keeps them equal).
CAudioModuleData* COtherDlg::BypassShown(const SPageRow& row) const
{
    // Rows whose bypass applies to all channels read channel 0; the others read the channel the
    // row is showing.
    const int ch = row.eBypass == SPageRow::kBypassAllChannels ? 0 : CPageTable::Channel(row);
    return CPageTable::Instance(row, m_pAudioData, ch);
}

void COtherDlg::SetOutputEdit(const SPageRow& row, bool bEnable)
{
    // Turns off both the page widget and output editing on the curve, so neither can change the
    // output in automatic mode.
    if (QWidget* page = Pages().Page(row.nPage))
        page->setEnabled(bEnable);
    if (m_pDrawCurve)
        m_pDrawCurve->SetOutputEditEnabled(bEnable ? 1 : 0);
}

void COtherDlg::RefreshPage(const SPageRow& row)
{
    if (CPageDlg* page = Pages().Editor(row))
        page->UpdateControls(CPageTable::Channel(row));
}

// An output page (the scene buttons' pages) in manual or automatic mode, as
// UpdateForPage, Manual and Auto show it.
void COtherDlg::ShowOutputPage(const SPageRow& row, bool bManual)
{
    // On output-side pages, channels 0 and 1 are the left side's two scenes and 2 and 3 the right
    // side's, so Channel < 2 lights Left.
    const bool bSides = row.eLink == SPageRow::kLinkOutputSides;
    if (bManual) {
        if (bSides)
            LightTriple(*row.pLink == 1 ? m_btnSync : CPageTable::Channel(row) < 2 ? m_btnLeft : m_btnRight);
        Lit(m_btnManual);
        Unlit(m_btnAuto);
        if (CurrentScene() == 0) {
            Lit(m_btnSing);
            Unlit(m_btnDisco);
        } else {
            Unlit(m_btnSing);
            Lit(m_btnDisco);
        }
        SetOutputEdit(row, true);
    } else {
        if (bSides) {
            for (CXPButton* b : {m_btnSync, m_btnLeft, m_btnRight})
                Dead(b);
        }
        Unlit(m_btnManual);
        SetToolLook(m_btnAuto, 1, kClrAutoLit);
        // Auto mode does not refresh the page here; callers do so after this.
        gCurEqPage = row.nEqPage;
        SetOutputEdit(row, false);
    }
}

void COtherDlg::UpdateForPage()
{
    SetLanguageTexts();
    m_btnSpectrum->show();
    m_btnCatch->show();
    const int page = gCurPage;
    const SPageRow* row = Pages().Shown();
    // Visibility is not changed for an out-of-range page or when no row is shown, though Spectrum
    // and Catch have already been shown.
    if (!row || page < 0 || page >= kPageCount)
        return;

    const unsigned tools = row->nTools;
    bool bTriple = (tools & SPageRow::kToolChannels) != 0;
    // When gLRLink is set, the three channel buttons appear only on the mic page, whatever the
    // row's tool flags say.
    if (gLRLink != 0)
        bTriple = row->eLink == SPageRow::kLinkMic;
    for (CXPButton* b : {m_btnSync, m_btnLeft, m_btnRight})
        b->setVisible(bTriple);
    for (CXPButton* b : {m_btnManual, m_btnAuto, m_btnSing, m_btnDisco})
        b->setVisible((tools & SPageRow::kToolScene) != 0);
    m_btnEqReset->setVisible((tools & SPageRow::kToolReset) != 0);
    m_btnEqBypass->setVisible((tools & SPageRow::kToolBypass) != 0);

    if (!m_pAudioData)
        return;
    // music0 carries the link, mode and scene words for the whole unit, so all flags below are
    // read from it.
    CAudioMusicData* music0 = m_pAudioData->GetMusicData(0);
    // The words are the unit's raw values; the flags the pages read are 0 or 1.
    gMusicLink = music0->GetLink() != 0;
    gMainOutLink = music0->GetMainOutLink() != 0;
    gAroundLink = music0->GetAroundLink() != 0;
    gManualMode = music0->GetManualMode() != 0;
    // The scene as the unit sent it; one outside 0..1 counts as Sing (CurrentScene).
    gSceneMode = music0->GetScene();
    gMicLink = m_pAudioData->GetMICData(0)->GetLink() != 0;

    if (tools & SPageRow::kToolScene) {
        // The mode flag is 0 or 1 after the conversion above, so == 1 means manual.
        ShowOutputPage(*row, gManualMode == 1);
        if (gManualMode == 1) {
            ShowBypassLook(BypassShown(*row));
        } else if (row->eLink == SPageRow::kLinkOutputSides) {
            for (CXPButton* b : {m_btnSing, m_btnDisco, m_btnEqReset, m_btnEqBypass})
                Dead(b);
        } else {
            // Centre and sub keep their check states in automatic mode.
            for (CXPButton* b : {m_btnSing, m_btnDisco, m_btnEqReset, m_btnEqBypass})
                DeadText(b);
        }
        return;
    }
    if (row->eLink == SPageRow::kLinkMusic || row->eLink == SPageRow::kLinkMic)
        LightTriple(*row->pLink == 1 ? m_btnSync : CPageTable::Channel(*row) == 0 ? m_btnLeft : m_btnRight);
    if (tools & SPageRow::kToolBypass)
        ShowBypassLook(BypassShown(*row));
    else if (tools & SPageRow::kToolReset) {
        m_btnEqReset->SetTextColor(kClrUnlit);
        m_btnEqReset->update();
    }
}

// ---- Sync, Left, Right -----------------------------------------------------

void COtherDlg::OnChannelButton(int nWhich)
{
    const SPageRow* row = Pages().Shown();
    if (!row)
        return;
    // On scene pages the channel buttons work only in manual mode.
    if ((row->nTools & SPageRow::kToolScene) && gManualMode == 0)
        return;
    CXPButton* pressed[] = {m_btnSync, m_btnLeft, m_btnRight};
    LightTriple(pressed[nWhich]);
    // The button is lit even when the row has no link or there is no model; only the model work is
    // skipped.
    if (!m_pAudioData || row->eLink == SPageRow::kLinkNone)
        return;
    CAudioMusicData* music0 = m_pAudioData->GetMusicData(0);
    const bool bSync = nWhich == 0;
    // nWhich is 0 Sync, 1 Left or 2 Right, so side is -1 for Sync and is used only when bSync is
    // false.
    const int side = nWhich - 1; // Left 0, Right 1
    switch (row->eLink) {
    case SPageRow::kLinkMusic:
        if (bSync) {
            gMusicLink = 1;
            CAudioMusicData* music1 = m_pAudioData->GetMusicData(1);
            // Syncing copies channel 0 over channel 1 and recomputes channel 1's curve. On sync
            // gMusicChannel keeps its previous value, and that channel's bands are reloaded.
            music1->CopyFrom(music0);
            music1->RecomputeCurve();
        } else {
            gMusicLink = 0;
            gMusicChannel = side;
        }
        gCurEqPage = row->nEqPage;
        if (CPageDlg* page = Pages().Editor(*row))
            page->ReloadBands(gMusicChannel);
        music0->SetLink(bSync ? 1 : 0);
        if (!bSync)
            LightBypass(music0);
        break;
    case SPageRow::kLinkMic: {
        CAudioMICData* mic0 = m_pAudioData->GetMICData(0);
        if (bSync) {
            gMicLink = 1;
            CAudioMICData* mic1 = m_pAudioData->GetMICData(1);
            mic1->CopyFrom(mic0);
            mic1->RecomputeCurve();
            mic0->SetLink(1);
        } else {
            gMicLink = 0;
            gMicChannel = side;
            mic0->SetLink(0);
        }
        // The channel dialog receives 0 for Sync and the side otherwise, and picks the mic page
        // itself.
        SendMessage(gSwitchChDlg, WM_SELECT_MIC_PAGE, WPARAM(bSync ? 0 : side), 0);
        break;
    }
    case SPageRow::kLinkOutputSides: {
        // The row's link pointer decides whether this is the main output or the surround output,
        // and so which type the instances are cast to.
        const bool bMain = row->pLink == &gMainOutLink;
        *row->pLink = bSync ? 1 : 0;
        if (bSync) {
            // The right side takes the left one whole, on the PC only.
            for (int scene = 0; scene < 2; ++scene) {
                // For each scene, the left instance (channel scene) is copied onto the right one
                // (channel scene+2).
                CAudioModuleData* left = CPageTable::Instance(*row, m_pAudioData, scene);
                CAudioModuleData* right = CPageTable::Instance(*row, m_pAudioData, scene + 2);
                if (bMain)
                    static_cast<CAudioMainOutData*>(right)->CopyFrom(static_cast<CAudioMainOutData*>(left));
                else
                    static_cast<CAudioAroundData*>(right)->CopyFrom(static_cast<CAudioAroundData*>(left));
                right->RecomputeCurve();
            }
        } else {
            (bMain ? gMainOutSideLeft : gAroundSideLeft) = side == 0 ? 1 : 0;
        }
        *row->pChannel = CurrentScene() + (bSync || side == 0 ? 0 : 2);
        gCurEqPage = row->nEqPage;
        RefreshPage(*row);
        if (bMain)
            music0->SetMainOutLink(bSync ? 1 : 0);
        else
            music0->SetAroundLink(bSync ? 1 : 0);
        if (!bSync)
            LightBypass(BypassShown(*row));
        break;
    }
    case SPageRow::kLinkNone: break;
    }
}

void COtherDlg::OnSyncButton() { OnChannelButton(0); }
void COtherDlg::OnLeftButton() { OnChannelButton(1); }
void COtherDlg::OnRightButton() { OnChannelButton(2); }

// ---- Manual, Auto, Sing, Disco --------------------------------------------

const SPageRow* COtherDlg::ScenePage() const
{
    const SPageRow* row = Pages().Shown();
    // Returns null unless the shown row offers the scene tools and the model is attached, so
    // callers can dereference m_pAudioData afterwards.
    return row && (row->nTools & SPageRow::kToolScene) && m_pAudioData ? row : nullptr;
}

void COtherDlg::OnManualButton()
{
    const SPageRow* row = ScenePage();
    if (!row)
        return;
    gManualMode = 1;
    m_pAudioData->GetMusicData(0)->SetManualMode(1);
    // Reset and Bypass get their plain text colour back after the dimming that Auto applied.
    for (CXPButton* b : {m_btnEqReset, m_btnEqBypass}) {
        b->SetTextColor(kClrUnlit);
        b->update();
    }
    ShowOutputPage(*row, true);
    SetToolLook(m_btnEqReset, 0, kClrUnlit);
    // Bypass is shown checked from the shown instance's word, while its text stays in the plain
    // colour.
    SetToolLook(m_btnEqBypass, BypassOf(BypassShown(*row)) != 0 ? 1 : 0, kClrUnlit);
    gCurEqPage = row->nEqPage;
    RefreshPage(*row);
}

void COtherDlg::OnAutoButton()
{
    const SPageRow* row = ScenePage();
    if (!row)
        return;
    gManualMode = 0;
    m_pAudioData->GetMusicData(0)->SetManualMode(0);
    ShowOutputPage(*row, false);
    for (CXPButton* b : {m_btnSing, m_btnDisco, m_btnEqReset, m_btnEqBypass})
        Dead(b);
    RefreshPage(*row);
}

void COtherDlg::OnSceneButton(int nScene)
{
    // In automatic mode the scene buttons do nothing, not even change their looks.
    if (gManualMode == 0)
        return;
    // The looks change before the ScenePage check, so a press on a row without scene tools still
    // moves the lit button.
    if (nScene == 0) {
        Lit(m_btnSing);
        Unlit(m_btnDisco);
    } else {
        Unlit(m_btnSing);
        Lit(m_btnDisco);
    }
    const SPageRow* row = ScenePage();
    if (!row)
        return;
    gSceneMode = nScene;
    m_pAudioData->GetMusicData(0)->SetScene(static_cast<std::int16_t>(nScene));
    if (row->eLink == SPageRow::kLinkOutputSides) {
        // The channel stays on the left side when the sides are linked or the left side is
        // selected: Disco with an unlinked right side gives channel 3, otherwise 1.
        const int sideLeft = row->pLink == &gMainOutLink ? gMainOutSideLeft : gAroundSideLeft;
        *row->pChannel = *row->pLink == 1 || sideLeft ? nScene : nScene + 2;
    } else {
        // One set per scene; the linked side pairs follow the scene too.
        *row->pChannel = nScene;
        // Linked output sides follow the scene from every scene page, so they show the right scene
        // when opened next.
        if (gMainOutLink == 1)
            gMainOutChannel = nScene;
        if (gAroundLink == 1)
            gAroundChannel = nScene;
    }
    gCurEqPage = row->nEqPage;
    SetOutputEdit(*row, true);
    RefreshPage(*row);
    LightBypass(BypassShown(*row));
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
    // Opens the default device only when the recorder is not already open; gRecorderOpen mirrors
    // the result.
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
    // The QPointer makes a failure that is reported after this tool bar is gone do nothing.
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
    // Off before the message: while it is up the button and the bars
    // already say so.
    Unlit(m_btnSpectrum);
    // Clears the same state as a deliberate stop, so the next press of Spectrum starts from the
    // off state.
    gRecorderRunning = 0;
    gSpectrumState = 0;
    if (m_pDrawCurve) {
        m_pDrawCurve->SetSpectrumOn(0);
        m_pDrawCurve->ClearSpectrum();
    }
    InvalidateCurve();
    SetToolLook(m_btnCatch, 0, kClrCatchReady);
    m_btnCatch->hide();
    CPrompt::MessageBox(this, UiText(13, 19), UiText(13, 3), CPrompt::Ok);
}

void COtherDlg::OnSpectrumButton()
{
    // A recorder that cannot be opened ends in SpectrumFailed, whichever way the button would have
    // toggled.
    if (!OpenRecorder()) {
        SpectrumFailed();
        return;
    }
    gRecorderRunning = gRecorder->IsRecording() ? 1 : 0;
    // A running capture or a frozen one (state 2) is stopped, so Spectrum also ends a Catch
    // freeze.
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
    // When Start fails, the recorder is closed before SpectrumFailed, so it is not left open.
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
    // gRecorderRunning stays 1 while frozen, which lets the same button resume the capture.
    if (!gRecorderRunning || !gRecorder)
        return;
    if (gSpectrumState != 2) {
        // Freeze: the capture ends, the last bars stay on screen.
        gRecorder->Stop();
        gRecorder->Close();
        gRecorderOpen = 0;
        SetToolLook(m_btnCatch, 1, kClrCatchFrozen);
        gSpectrumState = 2;
        // The spectrum stays on, so the last bars remain drawn while nothing is captured.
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
    // Resuming leaves Catch checked, in the ready colour, and returns to state 1.
    SetToolLook(m_btnCatch, 1, kClrCatchReady);
    gSpectrumState = 1;
    if (m_pDrawCurve)
        m_pDrawCurve->SetSpectrumOn(1);
    InvalidateCurve();
}

// ---- EQ bypass and reset -----------------------------------------------------

void COtherDlg::OnEqBypassButton()
{
    const SPageRow* row = Pages().Shown();
    if (!m_pAudioData || !row || !(row->nTools & SPageRow::kToolBypass))
        return;
    CAudioModuleData* read = BypassShown(*row);
    if (!read)
        return;
    // The new value is the opposite of the shown instance's word, and the looks change before the
    // model is written.
    const int value = BypassOf(read) != 0 ? 0 : 1;
    if (value == 0) {
        Unlit(m_btnEqBypass);
        SetToolLook(m_btnEqReset, 0, kClrUnlit);
    } else {
        Lit(m_btnEqBypass);
        SetToolLook(m_btnEqReset, 0, kClrResetDim);
    }
    const int ch = CPageTable::Channel(*row);
    switch (row->eBypass) {
    case SPageRow::kBypassAllChannels:
        // Walks channels from 0 until the table returns no instance.
        for (int c = 0; CAudioModuleData* p = CPageTable::Instance(*row, m_pAudioData, c); ++c)
            SetBypass(p, value);
        break;
    case SPageRow::kBypassShownAndLinked:
        SetBypass(read, value);
        if (row->pLink && *row->pLink == 1)
            SetBypass(CPageTable::Instance(*row, m_pAudioData, 1 - ch), value);
        break;
    case SPageRow::kBypassShown: SetBypass(read, value); break;
    }
    gCurEqPage = row->nEqPage;
    if (CPageDlg* page = Pages().Editor(*row))
        page->ReloadBands(ch);
}

void COtherDlg::ResetEQ()
{
    // A page that offers EQ Reset asks on each of its tabs; a tab without an
    // EQ (the hidden system page) then resets nothing.
    const SPageRow* page = Pages().Row(gCurPage);
    const SPageRow* row = Pages().Shown();
    if (!m_pAudioData || !page || !row || !(page->nTools & SPageRow::kToolReset))
        return;
    if ((row->nTools & SPageRow::kToolScene) && gManualMode != 1)
        return;
    const int ch = CPageTable::Channel(*row);
    CAudioModuleData* shown = CPageTable::Instance(*row, m_pAudioData, ch);
    // A bypassed instance is not reset, and no message is shown.
    if (BypassOf(shown) != 0)
        return;

    COkCancelDlg dlg(window());
    dlg.SetText(UiText(13, 23), UiText(13, 22));
    dlg.DoModal();
    // The tool flag is checked again after the modal dialog, in case the shown tab changed while
    // it was open.
    if (gConfirmReset != 1 || !(row->nTools & SPageRow::kToolReset))
        return;

    // The instances reset and the unit's reset targets: the shown channel,
    // both scenes of an output side, and the partner of a linked pair that
    // resets together.
    std::vector<int> channels;
    std::vector<int> targets;
    // Span 2 resets both scenes of one output side: channel 3 gives channels {2,3} and the target
    // nResetTarget+1, while channel 0 or 1 gives {0,1} and nResetTarget.
    if (row->nResetSpan == 2) {
        const int first = ch < 2 ? 0 : 2;
        channels = {first, first + 1};
        targets = {row->nResetTarget + first / 2};
    } else if (row->bResetLinkedPair && row->pLink && *row->pLink != 0) {
        channels = {0, 1};
        targets = {row->nResetTarget, row->nResetTarget + 1};
    } else {
        channels = {ch};
        // Span 1 targets one reset per channel (nResetTarget+ch); any other span uses the row's
        // single target.
        targets = {row->nResetTarget + (row->nResetSpan == 1 ? ch : 0)};
    }
    for (int c : channels)
        ResetBands(CPageTable::Instance(*row, m_pAudioData, c), row->nEqPage);

    gCurEqPage = row->nEqPage;
    if (CPageDlg* page = Pages().Editor(*row))
        page->ReloadBands(ch);
    if (m_pDrawCurve && row->pfnCurve) {
        m_pDrawCurve->SetPageID(row->nEqPage);
        (m_pDrawCurve->*row->pfnCurve)(ch);
        m_pDrawCurve->UpdateCurve(0);
    }
    // Without a command link the reset is local only, and the unit gets no frame.
    if (!m_pCommand)
        return;
    for (int target : targets)
        m_pCommand->Enqueue(m_pAudioData->BuildResetEqFrame(static_cast<std::uint8_t>(target)));
}

// ---- messages ------------------------------------------------------------------

LRESULT COtherDlg::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    // Only WM_COMMAND is handled; the control id is in the low word of wParam.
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
    // The bar is only filled with its background colour; the buttons draw themselves.
    p.fillRect(rect(), ColorFromRef(kClrBar));
}
