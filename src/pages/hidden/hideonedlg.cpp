/*
 * Builds a page with two three-band EQ editors over the sound-enhance record and a settings block.
 * The music editor is the base's editor; the MIC editor is held beside it. The settings block has
 * three volume rows on the volume-setting record, an HPF type list and frequency row on music
 * channel 0, and two switches for left/right link and mode-alone volume. Base routing reaches the
 * music editor and the volume rows. The MIC editor, the HPF controls and the switches are reached
 * through the OnPage hooks and the curve-drag override. A refresh re-binds both editors, then
 * fills the volume rows, then the settings block.
 */
#include "pages/hidden/hideonedlg.h"

#include <QLabel>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/datadefine.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"

namespace {
constexpr UINT IDB_SCALE_STRIP = 237;
constexpr UINT IDB_SWITCH = 277;
constexpr UINT IDB_SWITCH_ON = 278;
constexpr COLORREF kClrNote = RGB(255, 0, 0);
constexpr COLORREF kClrSwitchText = RGB(76, 123, 144);
// Volume rows run from 0 to 84 in integer steps.
constexpr int kVolumeMax = 84;

// The columns of one EQ: every control kind is a run of three ids after
// the band buttons. The template's gain sliders do not stand at one fixed
// step from their columns.
struct SEqColumns
{
    // First band-button id; every other control kind of the EQ follows it as a run of three ids.
    int nBandButton;
    // X positions are in dialog units; ToPixelX converts them.
    int xColumn0;
    int xGainSlider[CHideOneEqEditor::kBands];
};
constexpr SEqColumns kMusicColumns{CHideOneDlg::IDC_HO_MUSIC_BAND, 39, {52, 92, 130}};
// The MIC columns stand 130 units right of the music ones: 169−39, 182−52, 222−92 and 260−130 are
// all 130.
constexpr SEqColumns kMicColumns{CHideOneDlg::IDC_HO_MIC_BAND, 169, {182, 222, 260}};

// For band-button id b, gain fields are b+3..b+5, sliders b+9..b+11 and type controls start at
// b+24. nEqPart 0 is the music EQ and 1 the MIC EQ.
SBandEditorConfig EqConfig(const SEqColumns& cols, int nEqPart)
{
    SBandEditorConfig k;
    k.nBands = CHideOneEqEditor::kBands;
    k.nColumns = CHideOneEqEditor::kBands;
    k.nEqPart = nEqPart;
    const int b = cols.nBandButton;
    k.nBandButtonFirst = b;
    k.nGainFieldFirst = b + 3;
    k.nGainSpinFirst = b + 6;
    k.nGainSliderFirst = b + 9;
    k.nFreqFieldFirst = b + 12;
    k.nFreqSpinFirst = b + 15;
    k.nQFieldFirst = b + 18;
    k.nQSpinFirst = b + 21;
    k.nTypeFirst = b + 24;
    // Only the music editor gets row-label ids.
    if (nEqPart == 0) {
        // One set of row labels, beside the music columns.
        k.nTypeLabel = CHideOneDlg::IDC_HO_TYPE_LABEL;
        k.nGainLabel = CHideOneDlg::IDC_HO_GAIN_LABEL;
        k.nFreqLabel = CHideOneDlg::IDC_HO_FREQ_LABEL;
        k.nQLabel = CHideOneDlg::IDC_HO_Q_LABEL;
    }
    k.xColumn0 = cols.xColumn0;
    k.yGainField = 17;
    k.yBandButton = 30;
    k.yGainSlider = 30;
    k.yType[0] = 53;
    k.yType[1] = 62;
    k.yType[2] = 72;
    k.yType[3] = 82;
    k.yFreqField = 92;
    k.yQField = 103;
    k.yGainLabel = 17;
    k.yTypeLabel = 69;
    k.yFreqLabel = 93;
    k.yQLabel = 104;
    k.bCheckFollowsSelection = false;
    return k;
}

std::unique_ptr<CHideOneEqEditor> MakeEditor(CPageDlg* pPage, const SEqColumns& cols, int nEqPart)
{
    const bool bMusic = nEqPart == 0;
    // The music editor gets kEqSoundEnhanceMusic first and the MIC id second, and the MIC editor
    // the reverse; each gets the curve channel setter of its own side.
    auto editor = std::make_unique<CHideOneEqEditor>(
        pPage, EqConfig(cols, nEqPart), bMusic ? kEqSoundEnhanceMusic : kEqSoundEnhanceMic,
        bMusic ? kEqSoundEnhanceMic : kEqSoundEnhanceMusic,
        bMusic ? &CDrawCurve::SetSoundEnhanceMusicChannel : &CDrawCurve::SetSoundEnhanceMicChannel);
    for (int c = 0; c < CHideOneEqEditor::kBands; ++c)
        editor->m_sldGain[c]->move(CDialogUnits::ToPixelX(cols.xGainSlider[c]), editor->m_sldGain[c]->y());
    return editor;
}

// Each volume row puts its caption and slider at x 297 and its value at x 380. The caption and
// value share y, while the slider has its own ySlider. The captions come from text group 12.
SValueRowSpec VolumeRow(int nCaption, int nValue, int nSlider, int nSlot, int nTextSlot, int y, int ySlider)
{
    return SValueRowSpec{.nCaptionId = nCaption,
                         .nValueId = nValue,
                         .nSliderId = nSlider,
                         .nSlot = nSlot,
                         .nMin = 0,
                         .nMax = kVolumeMax,
                         .format = {.eKind = SValueFormat::kIntStep},
                         .nTextGroup = 12,
                         .nTextSlot = nTextSlot,
                         .xCaption = 297,
                         .yCaption = y,
                         .cxCaption = 75,
                         .xValue = 380,
                         .yValue = y,
                         .cxValue = 19,
                         .xSlider = 297,
                         .ySlider = ySlider,
                         .nChannel = 280,
                         .nActive = 279,
                         .nThumb = 282,
                         .nThumbActive = 281};
}
} // namespace

CHideOneDlg::CHideOneDlg(QWidget* parent)
    : CEqPageDlg(parent)
{
    // Without a model these record pointers are not assigned here; RefreshSettings and the toggles
    // test them before use.
    if (m_pAudioData) {
        m_pMusicData = m_pAudioData->GetMusicData(0);
        m_pVolSetting = &m_pAudioData->m_dataVolSetting;
        m_pSoundEnhance = &m_pAudioData->m_dataSoundEnhance;
        m_pSystemData = &m_pAudioData->m_dataSystem;
    }
    AddLabel(IDC_HO_MUSIC_HEAD, 78, 5, 35, 8, kClrCaption, Qt::AlignCenter)->setText(UiText(14, 4));
    AddLabel(IDC_HO_MIC_HEAD, 208, 5, 35, 8, kClrCaption, Qt::AlignCenter)->setText(UiText(14, 5));
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("picture%1").arg(IDC_HO_SCALE));
    strip->setPixmap(CSkin::LoadBitmap(IDB_SCALE_STRIP));
    strip->move(CDialogUnits::ToPixelX(28), CDialogUnits::ToPixelY(17));
    strip->adjustSize();

    // Given to the base, the music editor is reached by the base's message routing; the MIC editor
    // stays in m_pMicEditor and is reached only through this page's hooks.
    SetEditor(MakeEditor(this, kMusicColumns, 0));
    m_pMicEditor = MakeEditor(this, kMicColumns, 1);
    for (CBandEditor* e : {static_cast<CBandEditor*>(MusicEditor()), static_cast<CBandEditor*>(MicEditor())}) {
        // Both editors edit the same record on channel 0; only nEqPart in their configs tells them
        // apart.
        e->Bind(m_pSoundEnhance, 0);
        e->SetLanguageTexts();
    }
    CreateSettings();
}

CHideOneDlg::~CHideOneDlg() = default;

CHideOneEqEditor* CHideOneDlg::MusicEditor() const
{
    return static_cast<CHideOneEqEditor*>(Editor());
}

// The volume rows read and write the volume-setting record rather than the editor's bound record.
// No partner is set on this page, so CommitRow never copies.
CAudioModuleData* CHideOneDlg::RowData() const
{
    return m_pVolSetting;
}

void CHideOneDlg::CreateSettings()
{
    using V = CAudioVolSettingData;
    AddLabel(IDC_HO_VOLUME_HEAD, 291, 6, 100, 10)->setText(UiText(12, 0));
    AddValueRow(VolumeRow(IDC_HO_MUSIC_VOLUME_LABEL, IDC_HO_MUSIC_VOLUME_VALUE, IDC_HO_MUSIC_VOLUME,
                          V::InitMusicVolume, 1, 19, 29));
    AddValueRow(VolumeRow(IDC_HO_MIC_VOLUME_LABEL, IDC_HO_MIC_VOLUME_VALUE, IDC_HO_MIC_VOLUME, V::InitMicVolume, 2,
                          43, 52));
    AddValueRow(VolumeRow(IDC_HO_EFFECT_VOLUME_LABEL, IDC_HO_EFFECT_VOLUME_VALUE, IDC_HO_EFFECT_VOLUME,
                          V::InitEffectVolume, 3, 67, 76));

    // The wide face stands a little left of the narrow one's place, to end
    // inside the page; the caption ends where it begins.
    AddLabel(IDC_HO_HPF_TYPE_LABEL, 407, 5, 70, 8, kClrValue)->setText(UiText(12, 4));
    // The list reports choices under kHpfTypeNotify, the id OnPageDropList accepts.
    m_cmbHpfType = AddWideDropList(IDC_HO_HPF_TYPE, 477, 3, kHpfTypeNotify, XoverTypeNames());
    const SValueFormat hz{
        .eKind = SValueFormat::kTable, .pTable = gFreqTable, .nTableCount = kFreqCount, .pszUnit = "Hz"};
    const SValueRowSpec hpf{.nCaptionId = IDC_HO_HPF_FREQ_LABEL,
                            .nValueId = IDC_HO_HPF_FREQ_VALUE,
                            .nSliderId = IDC_HO_HPF_FREQ,
                            .nSlot = CAudioMusicData::ToMainOutHPFFreq,
                            .nMin = 0,
                            .nMax = kMaxFreqIndex,
                            .format = hz,
                            .nTextGroup = 12,
                            .nTextSlot = 5,
                            .xCaption = 407,
                            .yCaption = 19,
                            .cxCaption = 71,
                            .xValue = 500,
                            .yValue = 19,
                            .cxValue = 36,
                            .xSlider = 407,
                            .ySlider = 29,
                            .nChannel = 169,
                            .nActive = 170,
                            .nThumb = 171,
                            .nThumbActive = 168};
    // Held apart from the base's rows, the HPF row is neither found by RowOfSlider nor refreshed
    // by RefreshRows. It is refreshed in RefreshSettings and committed in OnPageSlider, both
    // against music channel 0.
    m_pHpfRow = std::make_unique<CValueRow>(this, hpf);
    m_pHpfRow->m_lblCaption->SetTextColor(kClrValue);
    // Template text and position, shown until RefreshSettings runs with all records present.
    m_pHpfRow->m_lblValue->setText(QStringLiteral("20"));
    m_pHpfRow->m_sldValue->SetPos(100);

    // The two switches, each with its caption, red note and state text.
    struct SSwitchRow
    {
        int nSwitch, nLabel, nNote, nState;
        int y, yNote, cyNote, nLabelSlot, nNoteSlot;
        const char* pszState; // the template's state text, until the first refresh
    };
    const SSwitchRow rows[2] = {
        {.nSwitch = IDC_HO_LR_ALONE, .nLabel = IDC_HO_LR_ALONE_LABEL, .nNote = IDC_HO_LR_ALONE_NOTE,
         .nState = IDC_HO_LR_ALONE_STATE,
         .y = 40, .yNote = 56, .cyNote = 17, .nLabelSlot = 8, .nNoteSlot = 9,
         .pszState = "off"},
        {.nSwitch = IDC_HO_MODE_ALONE, .nLabel = IDC_HO_MODE_ALONE_LABEL, .nNote = IDC_HO_MODE_ALONE_NOTE,
         .nState = IDC_HO_MODE_ALONE_STATE,
         .y = 76, .yNote = 91, .cyNote = 25, .nLabelSlot = 10, .nNoteSlot = 11,
         .pszState = "on"},
    };
    CXPButton* switches[2] = {};
    CStaticTrans* states[2] = {};
    for (int i = 0; i < 2; ++i) {
        const SSwitchRow& r = rows[i];
        switches[i] = AddButton(r.nSwitch, 480, r.y, IDB_SWITCH, IDB_SWITCH_ON, QString(), kClrSwitchText);
        // The switches start unchecked; RefreshSettings sets their real states.
        switches[i]->SetCheck(0);
        AddLabel(r.nLabel, 407, r.y + 2, 71, 8)->setText(UiText(12, r.nLabelSlot));
        CStaticTrans* note = AddLabel(r.nNote, 407, r.yNote, 121, r.cyNote, kClrNote, Qt::AlignLeft | Qt::AlignTop);
        note->setWordWrap(true);
        note->setText(UiText(12, r.nNoteSlot));
        states[i] = AddLabel(r.nState, 519, r.y + 2, 22, 8, kClrCaption, Qt::AlignCenter);
        states[i]->setText(QString::fromLatin1(r.pszState));
    }
    m_btnLeftRight = switches[0];
    m_lblLeftRightState = states[0];
    m_btnModeVolume = switches[1];
    m_lblModeVolumeState = states[1];
}

// ---- refresh -----------------------------------------------------------------

void CHideOneDlg::UpdateControls(int nChannel)
{
    (void)nChannel;
    // The page bar shows the page on its music EQ; a refresh while the MIC
    // EQ is in use (the end of an upload) keeps the view on that one, so the
    // page id and the EQ bound never disagree.
    const CHideOneEqEditor* inUse = gCurEqPage == kEqSoundEnhanceMic ? MicEditor() : MusicEditor();
    // The curve view follows the editor in use, with channel 0 and that editor's selected band.
    BindCurve(inUse->Selector(), 0, inUse->SelBand());
    for (CBandEditor* e : {static_cast<CBandEditor*>(MusicEditor()), static_cast<CBandEditor*>(MicEditor())}) {
        e->Bind(m_pSoundEnhance, 0);
        e->RefreshColumns();
    }
    // Volume rows are filled from m_pVolSetting through the RowData override.
    RefreshRows();
    RefreshSettings();
}

void CHideOneDlg::RefreshSettings()
{
    // If any of the three records is missing, the whole settings block keeps its previous or
    // template values.
    if (!m_pMusicData || !m_pSystemData || !m_pVolSetting)
        return;
    m_pHpfRow->Refresh(*m_pMusicData);
    const int type = m_pMusicData->GetToMainOutHPFType();
    // A stored type outside 0..kXoverTypeCount−1 is shown as unknown text rather than selected.
    if (type >= 0 && type < kXoverTypeCount)
        m_cmbHpfType->SetCurSel(type);
    else
        m_cmbHpfType->setText(UnknownValueText());
    // The left/right switch shows on when the link word is 0, meaning the sides stand alone; the
    // mode switch shows on for any non-zero word.
    ShowSwitch(m_btnLeftRight, m_lblLeftRightState, m_pSystemData->GetLRLink() == 0);
    ShowSwitch(m_btnModeVolume, m_lblModeVolumeState, m_pVolSetting->GetModeAloneVolume() != 0);
}

void CHideOneDlg::ShowSwitch(CXPButton* pSwitch, CStaticTrans* pState, bool bOn)
{
    pSwitch->SetCheck(bOn ? 1 : 0);
    // State text is slot 12 for on and 13 for off in group 12, always in the value colour.
    pState->setText(UiText(12, bOn ? 12 : 13));
    pState->SetTextColor(kClrValue);
}

// ---- curve reports ----------------------------------------------------------------

void CHideOneDlg::OnCurveDragEq(int nEqPart, int nBand, bool bQ)
{
    // Only part 1, the MIC EQ, is handled here; every other part goes to the base handler.
    if (nEqPart != 1) {
        CEqPageDlg::OnCurveDragEq(nEqPart, nBand, bQ);
        return;
    }
    // bQ picks a Q drag over a band drag.
    if (bQ)
        m_pMicEditor->OnCurveDragQ(nBand);
    else
        m_pMicEditor->OnCurveDragBand(nBand);
}

// ---- the settings block ----------------------------------------------------------

bool CHideOneDlg::OnPageCommand(int nId, int nCode)
{
    // Only notification code 0 is handled, and the MIC editor's columns are tried before the
    // switches.
    if (nCode != 0)
        return false;
    if (m_pMicEditor->OnCommand(nId))
        return true;
    if (nId == IDC_HO_LR_ALONE)
        OnLeftRightIndependentToggle();
    else if (nId == IDC_HO_MODE_ALONE)
        OnModeIndependentVolumeToggle();
    else
        return false;
    return true;
}

bool CHideOneDlg::OnPageSlider(int nId)
{
    // MIC editor sliders first, then the HPF row. The HPF commit writes music channel 0 only, with
    // no partner copy.
    if (m_pMicEditor->OnSliderChanged(nId))
        return true;
    if (!m_pHpfRow->OwnsSlider(nId) || !m_pMusicData)
        return false;
    m_pHpfRow->Commit(*m_pMusicData);
    return true;
}

bool CHideOneDlg::OnPageDropList(int nNotifyId, int nIndex)
{
    // Out-of-range indexes and other lists fall through as unhandled.
    if (nNotifyId != kHpfTypeNotify || nIndex < 0 || nIndex >= kXoverTypeCount || !m_pMusicData)
        return false;
    m_pMusicData->SetToMainOutHPFType(static_cast<std::int16_t>(nIndex));
    return true;
}

void CHideOneDlg::OnLeftRightIndependentToggle()
{
    if (!m_pSystemData)
        return;
    // Only a stored 1 counts as linked; anything else is turned into a link.
    int v = m_pSystemData->GetLRLink();
    // A stored 1 becomes 0, and the switch shows on with nothing copied. Any other value becomes
    // 1: the switch shows off and LinkChannels runs before the new word is stored.
    if (v == 1) {
        v = 0;
        ShowSwitch(m_btnLeftRight, m_lblLeftRightState, true);
    } else {
        v = 1;
        ShowSwitch(m_btnLeftRight, m_lblLeftRightState, false);
        LinkChannels();
    }
    m_pSystemData->SetLRLink(static_cast<std::int16_t>(v));
    // gLRLink mirrors the stored word.
    gLRLink = v;
}

void CHideOneDlg::LinkChannels()
{
    // Music channel 1 takes a copy of channel 0, and its curve is recomputed from the copied
    // values.
    CAudioMusicData* music1 = m_pAudioData->GetMusicData(1);
    music1->CopyFrom(m_pMusicData);
    music1->RecomputeCurve();
    gMusicLink = 1;
    m_pMusicData->SetLink(1);
    // The scene's left side into its right one (channel = scene + 2 × side).
    const int left = gSceneMode == 0 ? 0 : 1;
    CAudioMainOutData* mainOut = m_pAudioData->GetMainOutData(left + 2);
    mainOut->CopyFrom(m_pAudioData->GetMainOutData(left));
    mainOut->RecomputeCurve();
    CAudioAroundData* around = m_pAudioData->GetAroundData(left + 2);
    around->CopyFrom(m_pAudioData->GetAroundData(left));
    around->RecomputeCurve();
    gMainOutLink = 1;
    gAroundLink = 1;
    // The link flags are set both in the globals and on music channel 0's record.
    m_pMusicData->SetMainOutLink(1);
    m_pMusicData->SetAroundLink(1);
}

void CHideOneDlg::OnModeIndependentVolumeToggle()
{
    if (!m_pVolSetting)
        return;
    // Only a stored 1 counts as on here; anything else is turned on.
    const int v = m_pVolSetting->GetModeAloneVolume() == 1 ? 0 : 1;
    // The switch shows on exactly when 1 is about to be stored.
    ShowSwitch(m_btnModeVolume, m_lblModeVolumeState, v == 1);
    m_pVolSetting->SetModeAloneVolume(static_cast<std::int16_t>(v));
}
