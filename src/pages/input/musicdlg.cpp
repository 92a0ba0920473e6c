/*
 * Builds and runs the Music page: a CMusicBandEditor made from MusicBandConfig holds the band
 * columns and crossover, and an input section holds the source list, five stacked volume rows and
 * the key-control row. UpdateControls and ReloadBands map the requested side through
 * CMusicBandEditor::ShownChannel and rebind both the curve and the editor to that side.
 * UpdateControls then reloads the input section. Every read and write in the input section goes to
 * music module 0, whichever channel the band columns show.
 */
#include "pages/input/musicdlg.h"

#include <QStringList>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/droplist.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audiomusicdata.h"
#include "model/audiosystemdata.h"
#include "pages/input/musicbandeditor.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"

namespace {
constexpr COLORREF kClrAutoGrey = RGB(80, 80, 80);
// The stored word is the spin index. With the field's 0.5 step and offset of 10, index 20 reads as
// 0 dB and index 21 as +0.5 dB.
constexpr int kMaxVolumeIndex = 40;   // −10 … +10 dB in 0.5 dB steps
// The key-control slider index runs from 0 to 14. The row's format subtracts 7 for display, so
// index 10 shows 3.
constexpr int kMaxKeyControl = 14;    // −7 … +7
// This is the index of "Auto" in kSourceNames. For it, ShowInputRows greys and locks every volume
// row instead of picking one.
constexpr int kAutoSource = 0;

// Layout, dialog units. The band columns stand where the microphone pages
// have theirs; right of the separator the input section (x 361) and the
// crossover (x 448), whose rows line up: the input source beside the
// high-pass type, the shown volume beside the high-pass frequency, the key
// control beside the low-pass frequency.
constexpr int kInputX = 361, kInputControlX = 401;
constexpr int kXoverX = 448, kXoverControlX = 496, kXoverDropX = 464;
constexpr int kRowTypeHp = 8, kRowFreqHp = 27, kRowTypeLp = 62, kRowFreqLp = 81;
constexpr int kSliderBelow = 9; // a slider under its caption row

// Indexed by the source word. Index 0 is Auto, and index s ≥ 1 names the input whose volume row is
// kVolumeSpecs[s − 1], so from index 1 on this order must follow kVolumeSpecs.
const char* const kSourceNames[CMusicDlg::kInputSources] = {"Auto", "IN1", "IN2", "OPTI", "Bluetooth", "USB"};

// Copies the page's control ids into the editor config. Each ...First id opens a run of kColumns
// ids, one per column, and the enum leaves room for each run: band buttons take 1104…1111 and the
// gain fields start at 1112.
SBandEditorConfig MusicBandConfig()
{
    using D = CMusicDlg;
    SBandEditorConfig k;
    k.nBands = D::kBands;
    k.nColumns = D::kColumns;
    k.nTypeLabel = D::IDC_TYPE_LABEL;
    k.nGainLabel = D::IDC_GAIN_LABEL;
    k.nFreqLabel = D::IDC_FREQ_LABEL;
    k.nQLabel = D::IDC_Q_LABEL;
    k.nBandButtonFirst = D::IDC_BAND_BUTTON;
    k.nGainFieldFirst = D::IDC_GAIN_FIELD;
    k.nGainSpinFirst = D::IDC_GAIN_SPIN;
    k.nGainSliderFirst = D::IDC_GAIN_SLIDER;
    k.nFreqFieldFirst = D::IDC_FREQ_FIELD;
    k.nFreqSpinFirst = D::IDC_FREQ_SPIN;
    k.nQFieldFirst = D::IDC_Q_FIELD;
    k.nQSpinFirst = D::IDC_Q_SPIN;
    k.nTypeFirst = D::IDC_TYPE;
    k.nScrollSlider = D::IDC_BAND_SCROLL;
    k.nGainSliderStart = 0;
    k.nScrollChannel = 198;
    k.nScrollActive = 197;
    k.bXover = true;
    k.nXoverSliderStart = 100;
    k.nXoverChannel = 169;
    k.nXoverActive = 170;
    k.nXoverThumb = 171;
    k.nXoverThumbActive = 168;
    // Builds one crossover side. The frequency value and slider take the two ids that follow the
    // frequency caption, as the enum numbers them (1223, 1224, 1225 for high-pass). The type
    // caption sits one unit below its drop list.
    const auto side = [](int caption, int drop, int notify, int freqCaption, int yType, int yFreq) {
        return SBandEditorConfig::SXoverSide{
            .nTypeCaption = caption, .nDrop = drop, .nNotify = notify,
            .nFreqCaption = freqCaption, .nFreqLabel = freqCaption + 1, .nSlider = freqCaption + 2,
            .xTypeCaption = kXoverX, .yTypeCaption = yType + 1, .xDrop = kXoverDropX, .yDrop = yType,
            .xFreqCaption = kXoverX, .yFreqCaption = yFreq, .xFreqLabel = kXoverControlX, .yFreqLabel = yFreq,
            .xSlider = kXoverX, .ySlider = yFreq + kSliderBelow};
    };
    k.hp = side(D::IDC_HP_TYPE_LABEL, D::IDC_HP_TYPE, D::IDC_HP_TYPE_LIST, D::IDC_HP_FREQ_LABEL, kRowTypeHp,
                kRowFreqHp);
    k.lp = side(D::IDC_LP_TYPE_LABEL, D::IDC_LP_TYPE, D::IDC_LP_TYPE_LIST, D::IDC_LP_FREQ_LABEL, kRowTypeLp,
                kRowFreqLp);
    return k;
}

// The volume rows in source order, with their caption texts (UI text group 5).
struct SVolumeSpec
{
    // nSlot is the music word that the row's spin reads and writes. nTextSlot picks the caption in
    // UI text group 5, where slot 0 is the input caption and slot 5 the key control, which
    // explains the jump from 4 to 6.
    int nCaption, nField, nSpin, nSlot, nTextSlot;
};
using D = CMusicDlg;
using M = CAudioMusicData;
// clang-format off
const SVolumeSpec kVolumeSpecs[CMusicDlg::kVolumeRows] = {
    // caption               field                    spin                   word                text
    {D::IDC_IN1_LABEL,       D::IDC_IN1_VOLUME,       D::IDC_IN1_SPIN,       M::In1Volume,       2},
    {D::IDC_IN2_LABEL,       D::IDC_IN2_VOLUME,       D::IDC_IN2_SPIN,       M::In2Volume,       3},
    {D::IDC_OPTI_LABEL,      D::IDC_OPTI_VOLUME,      D::IDC_OPTI_SPIN,      M::OptiVolume,      4},
    {D::IDC_BLUETOOTH_LABEL, D::IDC_BLUETOOTH_VOLUME, D::IDC_BLUETOOTH_SPIN, M::BluetoothVolume, 6},
    {D::IDC_USB_LABEL,       D::IDC_USB_VOLUME,       D::IDC_USB_SPIN,       M::UsbVolume,       7},
};
// clang-format on

} // namespace

// The editor must exist before its texts are set and before MusicEditor() is used. Binding channel
// 0 last leaves the left channel in the columns until the first update.
CMusicDlg::CMusicDlg(QWidget* parent)
    : CEqPageDlg(parent)
{
    // Scale strip beside the rows and the separator before the input section.
    AddPicture(IDC_PICTURE_SCALE, 237, 28, 6);
    AddPicture(IDC_PICTURE_SEPARATOR, 244, 353, 9);

    SetEditor(std::make_unique<CMusicBandEditor>(this, MusicBandConfig(), m_pAudioData));
    CreateInputSection();
    Editor()->SetLanguageTexts();
    MusicEditor()->BindChannel(0);
}

CMusicBandEditor* CMusicDlg::MusicEditor() const
{
    return static_cast<CMusicBandEditor*>(Editor());
}

void CMusicDlg::CreateInputSection()
{
    m_lblInput = AddLabel(IDC_INPUT_LABEL, kInputX, kRowTypeHp + 1, 38, 8);
    m_lblInput->setText(UiText(5, 0));
    QStringList sources;
    for (const char* name : kSourceNames)
        sources << QString::fromLatin1(name);
    // The narrow face, clear of the crossover captions beside it; "Bluetooth"
    // is drawn a size smaller there to read whole, and whole in the list.
    m_cmbInput = AddDropList(IDC_INPUT_SELECT, kInputControlX, kRowTypeHp, IDC_INPUT_LIST, sources);

    // Five rows in one place; the IN1 row is shown at start.
    for (int r = 0; r < kVolumeRows; ++r) {
        const SVolumeSpec& k = kVolumeSpecs[r];
        SVolumeRow& row = m_volume[r];
        row.nSlot = k.nSlot;
        row.m_lblCaption = AddLabel(k.nCaption, kInputX, kRowFreqHp + 1, 38, 8);
        row.m_lblCaption->setText(UiText(5, k.nTextSlot));
        row.m_editVolume = AddNumField(k.nField, kInputControlX, kRowFreqHp, 40, 10);
        row.m_editVolume->SetStep(0.5);
        row.m_editVolume->SetOffset(10.0);
        row.m_editVolume->SetUnit(QStringLiteral("dB"));
        row.m_editVolume->SetMode(CNumEdit::MODE_STEP_UNIT);
        row.m_spinVolume = AddSpin(k.nSpin, row.m_editVolume, 0, kMaxVolumeIndex);
        row.m_lblCaption->setVisible(r == 0);
        row.m_editVolume->setVisible(r == 0);
    }

    // Places the key-control row on the low-pass frequency row. The slider runs 0..14 and dOffset
    // 7 makes 0 read −7 and 14 read 7. The caption comes from text group 5, slot 5.
    SValueRowSpec key{};
    key.nCaptionId = IDC_KEY_CONTROL_LABEL;
    key.nValueId = IDC_KEY_CONTROL_VALUE;
    key.nSliderId = IDC_KEY_CONTROL_SLIDER;
    key.nSlot = CAudioMusicData::KeyControl;
    key.nMin = 0;
    key.nMax = kMaxKeyControl;
    key.format = SValueFormat{.eKind = SValueFormat::kIntStep, .dOffset = 7.0};
    key.nTextGroup = 5;
    key.nTextSlot = 5;
    key.xCaption = kInputX;
    key.yCaption = kRowFreqLp;
    key.cxCaption = 40;
    key.xValue = kInputControlX;
    key.yValue = kRowFreqLp;
    key.cxValue = 40;
    key.xSlider = kInputX;
    key.ySlider = kRowFreqLp + kSliderBelow;
    key.nChannel = 267;
    key.nActive = 268;
    key.nThumb = 171;
    key.nThumbActive = 168;
    m_pKeyRow = AddValueRow(key);
    m_lblKeyControlValue = m_pKeyRow->m_lblValue;
    m_sliderKeyControl = m_pKeyRow->m_sldValue;
    m_pKeyRow->Show(0);
}

CAudioModuleData* CMusicDlg::RowData() const
{
    return m_pAudioData ? m_pAudioData->GetMusicData(0) : nullptr;
}

void CMusicDlg::UpdateControls(int nSide)
{
    // Any side other than 1 counts as 0. While the channels are linked, ShownChannel turns either
    // side into the left channel.
    const int side = CMusicBandEditor::ShownChannel(nSide == 1 ? 1 : 0);
    CBandEditor& e = *Editor();
    // The curve and then the editor are bound before the refreshes, so RefreshColumns and
    // RefreshXover read the newly bound channel.
    BindCurve(&CDrawCurve::SetMusicChannel, side, e.SelBand());
    MusicEditor()->BindChannel(side);
    e.RefreshColumns();
    e.RefreshXover();

    // Without model data only the band part is refreshed, and the input section keeps its last
    // state.
    const CAudioMusicData* left = m_pAudioData ? m_pAudioData->GetMusicData(0) : nullptr;
    if (!left)
        return;
    // Every spin is loaded, hidden rows included, so a later change of source shows a current
    // value without another read.
    for (const SVolumeRow& row : m_volume)
        ShowInSpin(row.m_spinVolume, left->GetWord(row.nSlot));
    RefreshRows();
    RefreshInputSource();
}

// Sides other than 0 or 1 are ignored, whereas UpdateControls falls back to 0 for them. Unlike
// UpdateControls, this leaves the crossover and the input section alone and shows the band window
// from the editor's first band.
void CMusicDlg::ReloadBands(int nSide)
{
    if (nSide != 0 && nSide != 1)
        return;
    const int side = CMusicBandEditor::ShownChannel(nSide);
    BindCurve(&CDrawCurve::SetMusicChannel, side, Editor()->SelBand());
    MusicEditor()->BindChannel(side);
    Editor()->ShowBandWindow(Editor()->FirstBand());
}

void CMusicDlg::ShowKeyControl(int nValue)
{
    m_pKeyRow->Show(nValue);
}

void CMusicDlg::RefreshInputSource()
{
    // A count n in 0..5 rebuilds the list as Auto plus the first n inputs. For example, n = 2
    // gives Auto, IN1 and IN2, and n = 5 gives all six. A negative count also keeps the list as
    // built.
    const int count = gMusicInputCount;
    // Counts above the five inputs keep the list as it was built.
    if (count >= 0 && count < kInputSources) {
        m_cmbInput->ResetContent();
        for (int i = 0; i <= count; ++i)
            m_cmbInput->AddString(QString::fromLatin1(kSourceNames[i]));
    }
    const int source = m_pAudioData->GetMusicData(0)->GetInputSelect();
    CDropList* list = m_cmbInput->GetList();
    // Worked case: with n = 2 and a stored source of 4, the list holds three entries. The else
    // branch then names Bluetooth on the button and leaves the list without a selection, while the
    // rows below still follow source 4.
    if (list && source >= 0 && source < list->GetCount()) {
        m_cmbInput->SetCurSel(source);
    } else {
        // A source the list does not offer (the unit counts fewer inputs, or
        // sent a word outside the sources): named as it is, nothing selected
        // in the list, nothing written back.
        const bool bKnown = source >= 0 && source < kInputSources;
        m_cmbInput->setText(bKnown ? QString::fromLatin1(kSourceNames[source]) : UnknownValueText());
        m_cmbInput->update();
        if (list) {
            list->setCurrentItem(nullptr);
            list->clearSelection();
        }
    }
    ShowInputRows(source);
}

// For Auto, visibility stays as it is and the rows are only greyed and disabled. A source from 1
// to 5 shows row s − 1 alone (3 shows the OPTI row) and restores the colours and editing. Any
// other value changes nothing.
void CMusicDlg::ShowInputRows(int nSource)
{
    if (nSource == kAutoSource) {
        // The unit picks the input: every row greyed and locked, the shown one stays.
        for (const SVolumeRow& row : m_volume) {
            row.m_lblCaption->SetTextColor(kClrAutoGrey);
            row.m_editVolume->SetTextColor(kClrAutoGrey);
            row.m_editVolume->setEnabled(false);
            row.m_spinVolume->setEnabled(false);
        }
        return;
    }
    if (nSource < 1 || nSource > kVolumeRows)
        return;
    for (int r = 0; r < kVolumeRows; ++r) {
        const SVolumeRow& row = m_volume[r];
        const bool bShown = r == nSource - 1;
        row.m_lblCaption->setVisible(bShown);
        row.m_editVolume->setVisible(bShown);
        row.m_lblCaption->SetTextColor(kClrCaption);
        row.m_editVolume->SetTextColor(kClrValue);
        row.m_editVolume->setEnabled(true);
        row.m_spinVolume->setEnabled(true);
    }
}

// Only notification code 0 is handled, and only when a model exists. A change in a row's field or
// spin stores that spin's index (0..40) as the row's word in the left channel.
bool CMusicDlg::OnPageCommand(int nId, int nCode)
{
    if (nCode != 0 || !m_pAudioData)
        return false;
    for (const SVolumeRow& row : m_volume) {
        if (nId == row.m_editVolume->GetDlgCtrlID() || nId == row.m_spinVolume->GetDlgCtrlID()) {
            m_pAudioData->GetMusicData(0)->SetWord(row.nSlot,
                                                   static_cast<std::int16_t>(row.m_spinVolume->GetPos32()));
            return true;
        }
    }
    return false;
}

bool CMusicDlg::OnPageDropList(int nNotifyId, int nIndex)
{
    // The index is checked against all six sources, not the list's current length. It is written
    // as the source word before the rows are made to follow it.
    if (nNotifyId != IDC_INPUT_LIST || nIndex < 0 || nIndex >= kInputSources || !m_pAudioData)
        return false;
    m_pAudioData->GetMusicData(0)->SetInputSelect(static_cast<std::int16_t>(nIndex));
    ShowInputRows(nIndex);
    return true;
}
