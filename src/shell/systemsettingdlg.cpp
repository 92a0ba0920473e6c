/*
 * Builds the side-panel page that edits the unit's three maximum volumes, chooses and names its
 * stored user modes, and handles PC mode files. CreateControls lays out the labels, sliders,
 * combo, name field and buttons, and hands the file list to a CModeFileBlock. OnInitDialog then
 * binds the page to the application's CAudioData and to its system and volume-setting parts; while
 * these are null, most handlers return early. UpdateControls copies the model into the controls
 * and sets gCurMode, and the combo changes gCurMode too; recall and store both read it. Slider
 * moves and button commands arrive through WindowProc, and recall and upload are passed on to the
 * main window as messages.
 */
#include "shell/systemsettingdlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>

#include "controls/bitmapslider.h"
#include "controls/limitinputedit.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/deviceparamimage.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/maincontroldlg.h"
#include "pages/okcanceldlg.h"
#include "shell/otherdlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "pages/stringutil.h"
#include "pages/uitext.h"

namespace {
constexpr COLORREF kClrPage = RGB(33, 57, 72);
constexpr COLORREF kClrHeadBk = RGB(44, 72, 91);
constexpr COLORREF kClrHeadText = RGB(83, 193, 209);
constexpr COLORREF kClrLabel = RGB(109, 136, 147);
constexpr COLORREF kClrValue = RGB(131, 166, 180);
constexpr COLORREF kClrButtonText = RGB(76, 123, 144);

// One row of the maximum-volume block: the control ids of its label, value and slider, the y of
// the label and the y shared by slider and value in dialog units, and the UiText slot in table 11
// that holds the label text.
struct SMaxRow {
    int nLabel, nValue, nSlider, y, ySlider, nSlot;
};
// clang-format off
constexpr SMaxRow kMaxRows[3] = {
    // label                  value                    slider             y   ySlider text
    {IDC_SS_MAX_MUSIC_LABEL,  IDC_SS_MAX_MUSIC_VALUE,  IDC_SS_MAX_MUSIC,  15, 25,     17},
    {IDC_SS_MAX_MIC_LABEL,    IDC_SS_MAX_MIC_VALUE,    IDC_SS_MAX_MIC,    39, 48,     18},
    {IDC_SS_MAX_EFFECT_LABEL, IDC_SS_MAX_EFFECT_VALUE, IDC_SS_MAX_EFFECT, 63, 72,     19},
};
// clang-format on

// A user mode's name as the combo, the name field and the questions show it.
QString ModeEntryName(int i) { return CharsToShownText(gModeNames[i], image::kModeNameLen); }
} // namespace

CSystemSettingDlg::CSystemSettingDlg(QWidget* parent)
    : CPageDlg(parent, 240, 533, kClrPage)
{
    setFocusPolicy(Qt::ClickFocus);
    // CreateControls must run first, because OnInitDialog configures the sliders and the name
    // field it creates.
    CreateControls();
    OnInitDialog();
}

CSystemSettingDlg::~CSystemSettingDlg() = default;

void CSystemSettingDlg::CreateControls()
{
    // Creates a transparent label whose dialog-unit rectangle is converted to pixels.
    auto label = [this](int id, int x, int y, int w, int h, COLORREF clr) {
        auto* lbl = new CStaticTrans(this);
        lbl->SetDlgCtrlID(id);
        lbl->setGeometry(CDialogUnits::ToPixelRect(x, y, w, h));
        lbl->SetTextColor(clr);
        return lbl;
    };
    // Every button is 48x14 dialog units and starts unchecked; bmp0 fills the first three bitmap
    // slots and bmp1 the last three.
    auto button = [this](int id, int x, int y, UINT bmp0, UINT bmp1) {
        auto* btn = new CXPButton(this);
        btn->SetDlgCtrlID(id);
        btn->setGeometry(CDialogUnits::ToPixelRect(x, y, 48, 14));
        btn->SetBitmaps(bmp0, bmp0, bmp0, bmp1, bmp1, bmp1);
        btn->SetTextColor(kClrButtonText);
        btn->SetCheck(0);
        return btn;
    };
    m_lblMaxHead = label(IDC_SS_MAX_HEAD, 3, 2, 120, 10, kClrHeadText);
    m_lblMaxHead->SetBkColor(kClrHeadBk);
    // The three rows share one layout: label and slider at x 16, value label at x 106 on the
    // slider's row.
    for (int i = 0; i < 3; ++i) {
        const SMaxRow& r = kMaxRows[i];
        m_lblMax[i] = label(r.nLabel, 16, r.y, 80, 8, kClrLabel);
        m_lblMaxValue[i] = label(r.nValue, 106, r.ySlider, 19, 8, kClrValue);
        auto* sld = new CBitmapSlider(this);
        sld->SetDlgCtrlID(r.nSlider);
        sld->move(CDialogUnits::ToPixelX(16), CDialogUnits::ToPixelY(r.ySlider));
        m_sldMax[i] = sld;
    }
    m_lblModeHead = label(IDC_SS_MODE_HEAD, 6, 88, 120, 10, kClrHeadText);
    m_lblModeHead->SetBkColor(kClrHeadBk);
    m_lblMode = label(IDC_SS_MODE_LABEL, 14, 104, 32, 8, kClrLabel);
    m_cmbMode = new QComboBox(this);
    m_cmbMode->setGeometry(CDialogUnits::ToPixelRect(50, 103, 70, 12));
    m_cmbMode->setMaxVisibleItems(8);
    m_lblName = label(IDC_SS_NAME_LABEL, 14, 119, 32, 8, kClrLabel);
    m_editModeName = new CLimitInputEdit(this, IDC_SS_MODE_NAME);
    m_editModeName->setGeometry(CDialogUnits::ToPixelRect(50, 118, 70, 12));
    m_btnLoadMode = button(IDC_SS_LOAD_MODE, 13, 134, IDB_MODE_LOAD_BUTTON, IDB_MODE_LOAD_BUTTON_ON);
    m_btnSaveMode = button(IDC_SS_SAVE_MODE, 70, 134, IDB_MODE_LOAD_BUTTON, IDB_MODE_LOAD_BUTTON_ON);

    // The block owns the file list, the file-name field and their two buttons; it takes ".q9dat"
    // files of exactly CAudioData::kModeFileSize bytes and lists at most kMaxFiles of them.
    m_pFiles = std::make_unique<CModeFileBlock>(
        this, SModeFileBlockConfig{
                  .kind = {QStringLiteral(".q9dat"), CAudioData::kModeFileSize, kMaxFiles, false},
                  .nLabelId = IDC_SS_FILE_LABEL, .nLoadId = IDC_SS_LOAD_FILE, .nSaveId = IDC_SS_SAVE_FILE,
                  .rcList = QRect(8, 155, 120, 91), .rcLabel = QRect(8, 252, 45, 8), .rcName = QRect(61, 250, 60, 12),
                  .ptLoad = QPoint(13, 266), .ptSave = QPoint(70, 266),
                  .nButtonBitmap0 = IDB_FILE_BUTTON, .nButtonBitmap1 = IDB_FILE_BUTTON_ON, .clrButtonText = kClrButtonText,
                  .pszNameField = "fileName", .bDeleteChoosesRow = false});

    // activated is emitted only for a choice the user makes, so filling the combo from code does
    // not change gCurMode.
    connect(m_cmbMode, &QComboBox::activated, this, [this](int i) { OnModeSelChange(i); });
}

bool CSystemSettingDlg::OnInitDialog()
{
    // If theApp holds no audio data yet, all three pointers stay null, and updates and edits do
    // nothing.
    m_pAudioData = theApp.m_pAudioData;
    m_pSystemData = m_pAudioData ? &m_pAudioData->m_dataSystem : nullptr;
    m_pVolSetting = m_pAudioData ? &m_pAudioData->m_dataVolSetting : nullptr;
    for (CBitmapSlider* sld : m_sldMax) {
        sld->SetChannelBitmaps(IDB_SIDE_LEVEL_CHANNEL, IDB_SIDE_LEVEL_ACTIVE);
        sld->SetThumbBitmaps(IDB_SIDE_LEVEL_THUMB, IDB_SIDE_LEVEL_THUMB_ON);
        sld->SetMargins(0, 0, 0, 0);
        sld->SetVertical(false);
        // Range 0..84, so the position fits the int16 that OnSliderChanged stores; positions stay
        // 0 until UpdateControls loads the model.
        sld->SetRange(0, 84);
        sld->SetPos(0);
    }
    // SaveDeviceMode gives up if CStringToField rejects the typed text for the image::kModeNameLen
    // field.
    m_editModeName->SetLimitText(kNameLen);
    m_editModeName->SetTextColor(RGB(0, 0, 0));
    m_editModeName->SetBkColor(RGB(255, 255, 255));
    SetLanguageTexts();
    ListModeFiles();
    return true;
}

void CSystemSettingDlg::SetLanguageTexts()
{
    // Texts come from UiText table 11: slot 16 for the head, 17..19 through kMaxRows, then 20..24.
    m_lblMaxHead->setText(UiText(11, 16));
    for (int i = 0; i < 3; ++i)
        m_lblMax[i]->setText(UiText(11, kMaxRows[i].nSlot));
    m_lblModeHead->setText(UiText(11, 20));
    m_lblMode->setText(UiText(11, 21));
    m_lblName->setText(UiText(11, 22));
    m_btnLoadMode->setText(UiText(11, 23));
    m_btnSaveMode->setText(UiText(11, 24));
    m_pFiles->SetLanguageTexts();
}

QObject* CSystemSettingDlg::MainWnd() const
{
    // A window set by SetMainWnd takes priority; otherwise the global main dialog receives recall
    // and upload messages.
    return m_pMainWnd ? m_pMainWnd : static_cast<QObject*>(gMainDlg);
}

void CSystemSettingDlg::UpdateMaxVolumeLabels()
{
    if (!m_pVolSetting)
        return;
    // The labels show the model's limits, not the slider positions.
    const int limit[3] = {m_pVolSetting->GetMaxMusicVolume(), m_pVolSetting->GetMaxMicVolume(),
                          m_pVolSetting->GetMaxEffectVolume()};
    for (int i = 0; i < 3; ++i) {
        m_lblMaxValue[i]->setText(QString::number(limit[i]));
        m_lblMaxValue[i]->SetTextColor(kClrValue);
    }
}

void CSystemSettingDlg::FillModeCombo()
{
    // The blocker keeps clear, addItem and setCurrentIndex from emitting signals while the list is
    // rebuilt.
    const QSignalBlocker block(m_cmbMode);
    m_cmbMode->clear();
    for (int i = 0; i < image::kModeCount; ++i)
        m_cmbMode->addItem(QString::number(i + 1) + QLatin1Char('-') + ModeEntryName(i));
    // Index -1 leaves the combo with no selection.
    m_cmbMode->setCurrentIndex(image::IsModeIndex(gCurMode) ? gCurMode : -1);
}

void CSystemSettingDlg::UpdateControls()
{
    if (!m_pVolSetting || !m_pSystemData)
        return;
    UpdateMaxVolumeLabels();
    m_sldMax[0]->SetPos(m_pVolSetting->GetMaxMusicVolume());
    m_sldMax[1]->SetPos(m_pVolSetting->GetMaxMicVolume());
    m_sldMax[2]->SetPos(m_pVolSetting->GetMaxEffectVolume());
    // gCurMode is taken from the unit's data, so after an update the combo, the name field and the
    // recall and store commands all follow the unit's current mode.
    gCurMode = m_pSystemData->GetCurMode();
    FillModeCombo();
    // A current mode the unit reports outside 0..15 selects nothing.
    m_editModeName->SetText(image::IsModeIndex(gCurMode) ? ModeEntryName(gCurMode) : QString());
}

void CSystemSettingDlg::OnSliderChanged(int nId, int)
{
    if (!m_pVolSetting)
        return;
    // Finds the row whose slider id matches; any other id changes nothing. The slider's own
    // position is read and nPos is not used.
    for (int i = 0; i < 3; ++i) {
        if (nId != kMaxRows[i].nSlider)
            continue;
        const int value = m_sldMax[i]->GetPos();
        m_lblMaxValue[i]->setText(QString::number(value));
        m_lblMaxValue[i]->SetTextColor(kClrValue);
        const auto v = static_cast<std::int16_t>(value);
        if (i == 0)
            m_pVolSetting->SetMaxMusicVolume(v);
        else if (i == 1)
            m_pVolSetting->SetMaxMicVolume(v);
        else
            m_pVolSetting->SetMaxEffectVolume(v);
    }
}

void CSystemSettingDlg::OnModeSelChange(int nIndex)
{
    // An index outside the modes, such as -1, is ignored; a valid choice only sets gCurMode and
    // shows the stored name for editing, and nothing goes to the unit.
    if (!image::IsModeIndex(nIndex))
        return;
    gCurMode = nIndex;
    m_editModeName->SetText(ModeEntryName(nIndex));
}

void CSystemSettingDlg::RecallDeviceMode()
{
    // Off line: a message, and nothing changes.
    if (!gOnline) {
        CPrompt::MessageBox(this, UiText(13, 2), UiText(13, 3), CPrompt::Ok);
        return;
    }
    if (!m_pSystemData || !image::IsModeIndex(gCurMode))
        return;
    const int mode = gCurMode;
    // For mode 2 the question ends in "3-" plus the name and "?".
    const QString question =
        UiText(13, 0) + QString::number(mode + 1) + QLatin1Char('-') + ModeEntryName(mode) + QLatin1Char('?');
    COkCancelDlg dlg(window());
    dlg.SetText(QStringLiteral("Confirm"), question);
    dlg.DoModal();
    // The dialog reports its answer through gConfirmRecall; only 1 goes on.
    if (gConfirmRecall != 1)
        return;
    // The model records the recalled mode as current and clears its save-mode dirty flag; the main
    // window gets the mode counting from 1 in lParam.
    m_pSystemData->SetCurMode(static_cast<std::int16_t>(mode));
    m_pSystemData->SetSaveModeDirty(false);
    SendMessage(MainWnd(), WM_RECALL_MODE, 0, mode + 1);
}

void CSystemSettingDlg::SaveDeviceMode()
{
    if (!gOnline) {
        CPrompt::MessageBox(this, UiText(13, 2), UiText(13, 3), CPrompt::Ok);
        return;
    }
    if (!m_pSystemData || !image::IsModeIndex(gCurMode))
        return;
    const int mode = gCurMode;
    const QString typed = m_editModeName->text();
    // The typed name goes into gModeNames[mode] first; if CStringToField rejects it, nothing else
    // happens.
    if (!CStringToField(gModeNames[mode], image::kModeNameLen, typed))
        return;
    const QString question = UiText(13, 1) + QString::number(mode + 1) + QLatin1Char('-') + typed + QLatin1Char('?');
    if (CPrompt::MessageBox(this, question, QStringLiteral("Confirm"), CPrompt::OkCancel) != CPrompt::IdOk)
        return;
    // On OK the save mode and the current mode both become this mode and the current-mode dirty
    // flag is cleared; the combo is rebuilt to show the new name. Nothing is sent to the main
    // window here.
    m_pSystemData->SetSaveMode(static_cast<std::int16_t>(mode));
    m_pSystemData->SetCurMode(static_cast<std::int16_t>(mode));
    m_pSystemData->SetCurModeDirty(false);
    FillModeCombo();
}

void CSystemSettingDlg::ListModeFiles()
{
    m_pFiles->Relist();
}

void CSystemSettingDlg::SaveModeFile()
{
    // Without audio data there is nothing to write; otherwise the block hands its writer to the
    // model's Serialize.
    if (m_pAudioData)
        m_pFiles->Save([this](CByteWriter& ar) { m_pAudioData->Serialize(ar); });
}

void CSystemSettingDlg::UploadModeFile()
{
    // Stays empty when there is no audio data.
    std::function<bool(CByteReader&)> fnRead;
    if (m_pAudioData)
        fnRead = [this](CByteReader& ar) { return m_pAudioData->Serialize(ar); };
    if (!m_pFiles->Upload(fnRead))
        return;
    // Only after a successful read are the page-selection globals reset: channels and the effect
    // tab to 0, the two side flags to 1, then the main window is told to send everything.
    gMusicChannel = 0;
    gMicChannel = 0;
    gEffectTab = 0;
    gMainOutChannel = 0;
    gAroundChannel = 0;
    gCenChannel = 0;
    gSubChannel = 0;
    gMainOutSideLeft = 1;
    gAroundSideLeft = 1;
    SendMessage(MainWnd(), WM_UPLOAD_ALL, 0, 0);
}

void CSystemSettingDlg::OnFileListClick(int nRow)
{
    m_pFiles->OnRowClick(nRow);
}

void CSystemSettingDlg::DeleteModeFile(int nRow)
{
    m_pFiles->Delete(nRow);
}

LRESULT CSystemSettingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SLIDER_MOVED:
    // Moving and moved are handled alike, so the value label follows the drag as well as the
    // release; wParam carries the slider's id.
    case WM_SLIDER_MOVING: OnSliderChanged(int(wParam), int(lParam)); return 0;
    case WM_COMMAND:
        // The low word carries the id of the button that was clicked.
        switch (int(LOWORD(wParam))) {
        case IDC_SS_LOAD_MODE: RecallDeviceMode(); break;
        case IDC_SS_SAVE_MODE: SaveDeviceMode(); break;
        case IDC_SS_LOAD_FILE: UploadModeFile(); break;
        case IDC_SS_SAVE_FILE: SaveModeFile(); break;
        default: break;
        }
        return 0;
    default: return 0;
    }
}
