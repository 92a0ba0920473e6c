/*
 * Drives the hidden system page. The mode combo and name edit mirror the global current hidden
 * mode and its row of the name table. Load Mode and Save Mode pass CanUseMode and a confirmation
 * before they touch the system data or the names. The preset actions hand their work to the
 * CModeFileBlock, with the model's hidden serializer as reader or writer. WindowProc routes the
 * four buttons' WM_COMMAND ids, and a mode choice arrives through the combo's activated signal.
 * The constructor creates the controls before it sets their texts and lists the files, because
 * both of those steps dereference the controls.
 */
#include "pages/hidden/hidesystemsettingdlg.h"

#include <QComboBox>
#include <cstring>

#include "controls/limitinputedit.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/audiosystemdata.h"
#include "model/deviceparamimage.h"
#include "pages/pageglobals.h"
#include "pages/stringutil.h"
#include "pages/uitext.h"
#include "platform/messages.h"
#include "platform/prompt.h"

namespace {
constexpr COLORREF kClrHeadBk = RGB(44, 72, 91);
constexpr COLORREF kClrHeadText = RGB(83, 193, 209);
constexpr COLORREF kClrButtonText = RGB(76, 123, 144);
constexpr UINT IDB_BUTTON = 227;
constexpr UINT IDB_BUTTON_ON = 226;

// Shown without the padding of its 20-byte field, as the user modes are.
QString HideModeName(int i)
{
    // The caller must pass a row index in the table; every caller here checks it first with
    // IsModeIndex.
    return CharsToShownText(gHideModeNames[i], image::kModeNameLen);
}
} // namespace

CHideSystemSettingDlg::CHideSystemSettingDlg(QWidget* parent)
    : CPageDlg(parent, 945, 220, kClrPageBk, kPaintInnerOnly)
    , m_pAudioData(gAudioData)
    , m_pSystemData(gAudioData ? &gAudioData->m_dataSystem : nullptr)
{
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
    SetLanguageTexts();
    ListPresetFiles();
}

CHideSystemSettingDlg::~CHideSystemSettingDlg() = default;

void CHideSystemSettingDlg::CreateControls()
{
    // Every action button shares the same bitmaps and text colour and starts unchecked; its
    // caption comes later from SetLanguageTexts.
    auto button = [this](int id, int x, int y) {
        CXPButton* btn = AddButton(id, x, y, IDB_BUTTON, IDB_BUTTON_ON, QString(), kClrButtonText);
        btn->SetCheck(0);
        return btn;
    };
    m_lblModeHead = AddLabel(IDC_HSS_MODE_HEAD, 12, 9, 110, 10, kClrHeadText);
    m_lblModeHead->SetBkColor(kClrHeadBk);
    m_lblModeHead->setIndent(8);
    // The captions reach up to their fields, so "Mode" and "Name" are not cut.
    m_lblMode = AddLabel(IDC_HSS_MODE_LABEL, 14, 25, 19, 8);
    m_cmbMode = new QComboBox(this);
    m_cmbMode->setGeometry(CDialogUnits::ToPixelRect(33, 24, 89, 12));
    m_cmbMode->setMaxVisibleItems(8);
    m_lblName = AddLabel(IDC_HSS_NAME_LABEL, 14, 40, 19, 8);
    m_editModeName = new CLimitInputEdit(this, IDC_HSS_MODE_NAME);
    m_editModeName->setGeometry(CDialogUnits::ToPixelRect(33, 39, 89, 12));
    // The edit accepts no more characters than the name field holds, so typed names usually pass
    // the CStringToField check in SaveDeviceMode.
    m_editModeName->SetLimitText(image::kModeNameLen);
    m_editModeName->SetTextColor(RGB(0, 0, 0));
    m_editModeName->SetBkColor(RGB(255, 255, 255));
    m_btnLoadMode = button(IDC_HSS_LOAD_MODE, 13, 55);
    m_btnSaveMode = button(IDC_HSS_SAVE_MODE, 70, 55);

    // The caption starts under the list's left edge, so "Mode Name" (65 px)
    // shows whole before the name field.
    m_pFiles = std::make_unique<CModeFileBlock>(
        this, SModeFileBlockConfig{
                  .kind = {QStringLiteral(".qvxdat"), CAudioData::kHiddenFileSize, 0, true},
                  .nLabelId = IDC_HSS_FILE_LABEL, .nLoadId = IDC_HSS_LOAD_FILE, .nSaveId = IDC_HSS_SAVE_FILE,
                  .rcList = QRect(136, 5, 126, 70), .rcLabel = QRect(136, 81, 39, 8), .rcName = QRect(176, 79, 80, 12),
                  .ptLoad = QPoint(145, 95), .ptSave = QPoint(202, 95),
                  .nButtonBitmap0 = IDB_BUTTON, .nButtonBitmap1 = IDB_BUTTON_ON, .clrButtonText = kClrButtonText,
                  .pszNameField = "presetName", .bDeleteChoosesRow = true});

    // activated fires only on a user choice, not on setCurrentIndex, so UpdateControls' refill
    // does not reach OnModeSelChange.
    connect(m_cmbMode, &QComboBox::activated, this, [this](int i) { OnModeSelChange(i); });
}

void CHideSystemSettingDlg::SetLanguageTexts()
{
    m_lblModeHead->setText(UiText(11, 20));
    m_lblMode->setText(UiText(11, 21));
    m_lblName->setText(UiText(11, 22));
    m_btnLoadMode->setText(UiText(11, 23));
    m_btnSaveMode->setText(UiText(11, 24));
    m_pFiles->SetLanguageTexts();
}

QObject* CHideSystemSettingDlg::MainWnd() const
{
    // Recall and upload messages go to the window set by SetMainWnd, or else to this page's
    // top-level window.
    return m_pMainWnd ? m_pMainWnd : static_cast<QObject*>(window());
}

// ---- hidden modes ----------------------------------------------------------

void CHideSystemSettingDlg::UpdateControls(int nChannel)
{
    (void)nChannel;
    if (!m_pSystemData)
        return;
    // Blocks the combo's signals while it is cleared and refilled, so no handler sees the
    // intermediate empty or partial list.
    const QSignalBlocker block(m_cmbMode);
    m_cmbMode->clear();
    for (int i = 0; i < image::kModeCount; ++i)
        m_cmbMode->addItem(QString::number(i + 1) + QLatin1Char('-') + HideModeName(i));
    // The global current mode is reset from the model on every refresh, so a selection the user
    // made and did not recall is replaced by the unit's mode.
    gHideCurMode = m_pSystemData->GetHideCurMode();
    // A mode the unit reports outside 0..15 selects nothing.
    const bool bMode = image::IsModeIndex(gHideCurMode);
    m_cmbMode->setCurrentIndex(bMode ? gHideCurMode : -1);
    m_editModeName->SetText(bMode ? HideModeName(gHideCurMode) : QString());
}

void CHideSystemSettingDlg::OnModeSelChange(int nIndex)
{
    if (!image::IsModeIndex(nIndex))
        return;
    gHideCurMode = nIndex;
    m_editModeName->SetText(HideModeName(nIndex));
}

bool CHideSystemSettingDlg::CanUseMode()
{
    // Only the offline case explains itself; a missing model or an out-of-range mode fails
    // silently.
    if (!gOnline) {
        CPrompt::MessageBox(this, UiText(13, 2), UiText(13, 3), CPrompt::Ok);
        return false;
    }
    return m_pSystemData && image::IsModeIndex(gHideCurMode);
}

void CHideSystemSettingDlg::RecallDeviceMode()
{
    if (!CanUseMode())
        return;
    // Copied before the confirmation dialog, so the prompt and the recall use the same mode.
    const int mode = gHideCurMode;
    // The table's name of the mode, not the edit's text.
    const QString question =
        UiText(13, 0) + QString::number(mode + 1) + QLatin1Char('-') + HideModeName(mode) + QLatin1Char('?');
    if (CPrompt::MessageBox(this, question, QStringLiteral("Confirm"), CPrompt::OkCancel) != CPrompt::IdOk)
        return;
    m_pSystemData->SetHideCurMode(static_cast<std::int16_t>(mode));
    // The mode is stored and marked as not dirty, and only then is the main window asked to recall
    // it; lParam carries the one-based number, so mode 0 is sent as 1.
    m_pSystemData->SetHideCurModeDirty(false);
    SendMessage(MainWnd(), WM_RECALL_HIDE_MODE, 0, mode + 1);
}

void CHideSystemSettingDlg::SaveDeviceMode()
{
    if (!CanUseMode())
        return;
    const int mode = gHideCurMode;
    const QString typed = m_editModeName->text();
    // Padded now, written into the row only when the user confirms; a name
    // that does not fit stops here ("char Len error").
    std::uint8_t field[image::kModeNameLen];
    if (!CStringToField(field, image::kModeNameLen, typed))
        return;
    const QString question = UiText(13, 1) + QString::number(mode + 1) + QLatin1Char('-') + typed + QLatin1Char('?');
    if (CPrompt::MessageBox(this, question, QStringLiteral("Confirm"), CPrompt::OkCancel) != CPrompt::IdOk)
        return;
    // The whole padded field replaces the row, so a shorter name does not leave characters from
    // the old one behind.
    std::memcpy(gHideModeNames[mode], field, sizeof field);
    // Only the mode index is recorded for saving; the name table row was updated just above.
    m_pSystemData->SetHideSaveMode(static_cast<std::int16_t>(mode));
}

// ---- preset files ------------------------------------------------------------

void CHideSystemSettingDlg::ListPresetFiles()
{
    m_pFiles->Relist();
}

void CHideSystemSettingDlg::OnFileListClick(int nRow)
{
    m_pFiles->OnRowClick(nRow);
}

void CHideSystemSettingDlg::UploadPresetFile()
{
    // The reader is left empty when there is no model. Only a true result from Upload makes the
    // main window receive WM_UPLOAD_HIDE_DATA.
    std::function<bool(CByteReader&)> fnRead;
    if (m_pAudioData)
        fnRead = [this](CByteReader& ar) { return m_pAudioData->SerializeHidden(ar); };
    if (m_pFiles->Upload(fnRead))
        SendMessage(MainWnd(), WM_UPLOAD_HIDE_DATA, 0, 0);
}

void CHideSystemSettingDlg::SavePresetFile()
{
    // Without a model, Save does nothing and the block is not called.
    if (m_pAudioData)
        m_pFiles->Save([this](CByteWriter& ar) { m_pAudioData->SerializeHidden(ar); });
}

void CHideSystemSettingDlg::DeletePresetFile(int nRow)
{
    m_pFiles->Delete(nRow);
}

// ---- messages ------------------------------------------------------------------

LRESULT CHideSystemSettingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_COMMAND is handled here. The low word of wParam is the control id, and every other
    // message goes to the base page.
    if (message != WM_COMMAND)
        return CPageDlg::WindowProc(message, wParam, lParam);
    switch (int(LOWORD(wParam))) {
    case IDC_HSS_LOAD_MODE: RecallDeviceMode(); break;
    case IDC_HSS_SAVE_MODE: SaveDeviceMode(); break;
    case IDC_HSS_LOAD_FILE: UploadPresetFile(); break;
    case IDC_HSS_SAVE_FILE: SavePresetFile(); break;
    default: break;
    }
    // Every WM_COMMAND, including ids not listed above, is reported as handled with 0.
    return 0;
}
