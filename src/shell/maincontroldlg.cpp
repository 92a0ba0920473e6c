/*
 * Builds and runs the side panel's front page: three volume rows, each with a level slider and a
 * limit slider, the mode recall buttons, the panel lock with its 4-digit password, and the unit's
 * address. All controls are made in CreateControls and given their looks in OnInitDialog, so the
 * constructor must call them in that order. UpdateControls copies the model into the controls, and
 * the handlers reached through WindowProc write user changes back through the volume and system
 * setters. A mode recall goes out as a message to MainWnd(), and a new address goes to the link
 * session.
 */
#include "shell/maincontroldlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <algorithm>

#include "controls/bitmapslider.h"
#include "controls/limitinputedit.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "link/linksession.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/deviceparamimage.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "pages/okcanceldlg.h"
#include "shell/shellglobals.h"
#include "pages/stringutil.h"
#include "pages/uitext.h"

namespace {
constexpr COLORREF kClrPage = RGB(33, 57, 72);
constexpr COLORREF kClrHeadBk = RGB(44, 72, 91);
constexpr COLORREF kClrHeadText = RGB(83, 193, 209);
constexpr COLORREF kClrValueMoved = RGB(109, 136, 147);
constexpr COLORREF kClrValue = RGB(131, 166, 180);
constexpr COLORREF kClrModeText = RGB(76, 123, 144);
constexpr COLORREF kClrModeLit = RGB(87, 203, 219);
constexpr COLORREF kClrLockText = RGB(44, 72, 91);
constexpr COLORREF kClrLocked = RGB(255, 0, 0);
constexpr COLORREF kClrFieldOff = RGB(209, 209, 209);
// Top of every level and limit slider; the sliders are ranged 0..kVolumeMax in OnInitDialog.
constexpr int kVolumeMax = 84;

// Control ids and vertical positions, in dialog units, of one volume row, plus the UiText slot of
// its heading. The rows in kRows are indexed like EVolume: music 0, mic 1, effect 2.
struct SVolumeRow {
    int nHead, nValue, nLevel, nLimitValue, nLimit;
    int yHead, yValue, yLevel, yLimitValue, yLimit;
    int nTextSlot;
};
constexpr SVolumeRow kRows[3] = {
    {.nHead = IDC_MC_MUSIC_HEAD, .nValue = IDC_MC_MUSIC_VALUE, .nLevel = IDC_MC_MUSIC_LEVEL,
     .nLimitValue = IDC_MC_MUSIC_LIMIT_VALUE, .nLimit = IDC_MC_MUSIC_LIMIT,
     .yHead = 2, .yValue = 17, .yLevel = 17, .yLimitValue = 27, .yLimit = 26,
     .nTextSlot = 2},
    {.nHead = IDC_MC_MIC_HEAD, .nValue = IDC_MC_MIC_VALUE, .nLevel = IDC_MC_MIC_LEVEL,
     .nLimitValue = IDC_MC_MIC_LIMIT_VALUE, .nLimit = IDC_MC_MIC_LIMIT,
     .yHead = 40, .yValue = 54, .yLevel = 53, .yLimitValue = 63, .yLimit = 62,
     .nTextSlot = 3},
    {.nHead = IDC_MC_EFFECT_HEAD, .nValue = IDC_MC_EFFECT_VALUE, .nLevel = IDC_MC_EFFECT_LEVEL,
     .nLimitValue = IDC_MC_EFFECT_LIMIT_VALUE, .nLimit = IDC_MC_EFFECT_LIMIT,
     .yHead = 77, .yValue = 90, .yLevel = 90, .yLimitValue = 101, .yLimit = 100,
     .nTextSlot = 4},
};

// Gives a button the same bitmap for all six of its states, so its look does not change when it is
// pressed or checked.
void SetAllBitmaps(CXPButton* btn, UINT id) { btn->SetBitmaps(id, id, id, id, id, id); }

// Only digits, at most four: the unlock dialog accepts nothing else, so no
// other password may ever reach the unit.
void MakeDigitsField(CLimitInputEdit* edit)
{
    // The validator rejects anything that is not a digit; SetLimitText and setMaxLength both cap
    // the field at four characters, and the echo mode hides the digits as they are typed.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
    edit->SetLimitText(4);
    edit->setMaxLength(4);
    edit->setEchoMode(QLineEdit::Password);
}
} // namespace

CMainControlDlg::CMainControlDlg(QWidget* parent)
    : CPageDlg(parent, 240, 533, kClrPage)
{
    // Click focus lets OnCheckOldPassword take the focus back to the page itself.
    setFocusPolicy(Qt::ClickFocus);
    // Controls must exist before OnInitDialog, which sets bitmaps, colours and texts on every
    // member pointer.
    CreateControls();
    OnInitDialog();
}

CMainControlDlg::~CMainControlDlg() = default;

void CMainControlDlg::CreateControls()
{
    // Every geometry below is in dialog units, and CDialogUnits converts it to pixels; each
    // control is parented to the page, so Qt deletes it with the page.
    auto label = [this](int id, int x, int y, int w, int h) {
        auto* lbl = new CStaticTrans(this);
        lbl->SetDlgCtrlID(id);
        lbl->setGeometry(CDialogUnits::ToPixelRect(x, y, w, h));
        return lbl;
    };
    // Section headings all start at x 3, are 120 units wide and 10 high, and share one background
    // and text colour.
    auto heading = [&](int id, int y) {
        CStaticTrans* lbl = label(id, 3, y, 120, 10);
        lbl->SetBkColor(kClrHeadBk);
        lbl->SetTextColor(kClrHeadText);
        return lbl;
    };
    auto button = [this](int id, int x, int y, int w, int h, const QString& text) {
        auto* btn = new CXPButton(text, this);
        btn->SetDlgCtrlID(id);
        btn->setGeometry(CDialogUnits::ToPixelRect(x, y, w, h));
        return btn;
    };
    // Sliders are only moved here, not sized; their size is assumed to come from their bitmaps.
    auto slider = [this](int id, int y) {
        auto* sld = new CBitmapSlider(this);
        sld->SetDlgCtrlID(id);
        sld->move(CDialogUnits::ToPixelX(25), CDialogUnits::ToPixelY(y));
        return sld;
    };
    // One pass per kRows entry creates that row's heading, the level value label and slider, and
    // the limit value label and slider.
    for (int i = 0; i < 3; ++i) {
        const SVolumeRow& r = kRows[i];
        m_lblHead[i] = heading(r.nHead, r.yHead);
        m_lblLevel[i] = label(r.nValue, 6, r.yValue, 10, 8);
        m_sldLevel[i] = slider(r.nLevel, r.yLevel);
        m_lblLimit[i] = label(r.nLimitValue, 6, r.yLimitValue, 10, 8);
        m_sldLimit[i] = slider(r.nLimit, r.yLimit);
    }
    m_lblModeHead = heading(IDC_MC_MODE_HEAD, 119);
    // Mode buttons 1..6 take ids IDC_MC_MODE1+0..5 and sit 16 units apart: i 0 is at x 10 and i 5
    // at x 90. The seventh button, "...", follows at x 106.
    for (int i = 0; i < 6; ++i)
        m_btnMode[i] = button(IDC_MC_MODE1 + i, 10 + 16 * i, 131, 13, 13, QString::number(i + 1));
    m_btnMode[6] = button(IDC_MC_MODE_MORE, 106, 131, 13, 13, QStringLiteral("..."));
    m_lblLockHead = heading(IDC_MC_LOCK_HEAD, 155);
    m_btnEnable = button(IDC_MC_LOCK_ENABLE, 13, 169, 50, 14, QString());
    m_btnDisable = button(IDC_MC_LOCK_DISABLE, 70, 169, 50, 14, QString());
    m_lblPasswordHead = heading(IDC_MC_PASSWORD_HEAD, 189);
    m_lblOld = label(IDC_MC_OLD_LABEL, 11, 206, 22, 8);
    m_editOld = new CLimitInputEdit(this, IDC_MC_OLD_PASSWORD);
    m_editOld->setGeometry(CDialogUnits::ToPixelRect(40, 204, 50, 12));
    m_btnCheckOld = button(IDC_MC_CHECK_OLD, 94, 204, 30, 14, QString());
    m_lblNew = label(IDC_MC_NEW_LABEL, 11, 222, 22, 8);
    m_editNew = new CLimitInputEdit(this, IDC_MC_NEW_PASSWORD);
    m_editNew->setGeometry(CDialogUnits::ToPixelRect(40, 221, 50, 12));
    m_btnModify = button(IDC_MC_MODIFY, 94, 221, 30, 14, QString());
    m_lblAddressHead = heading(IDC_MC_ADDRESS_HEAD, 243);
    m_editAddress = new QLineEdit(this);
    m_editAddress->setObjectName(QStringLiteral("address"));
    m_editAddress->setGeometry(CDialogUnits::ToPixelRect(6, 259, 59, 12));
    m_editAddress->setMaxLength(15);
    m_editAddress->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}")), m_editAddress));
    m_editPort = new QLineEdit(this);
    m_editPort->setObjectName(QStringLiteral("port"));
    m_editPort->setGeometry(CDialogUnits::ToPixelRect(66, 259, 26, 12));
    // The unit always listens on its one port: shown, never taken from here.
    m_editPort->setReadOnly(true);
    m_btnApplyAddress = button(IDC_MC_APPLY_ADDRESS, 94, 259, 30, 14, QString());
}

bool CMainControlDlg::OnInitDialog()
{
    // The three model pointers stay null when the application has no audio data, and every handler
    // that uses them returns early in that case.
    m_pAudioData = theApp.m_pAudioData;
    m_pVolSetting = m_pAudioData ? &m_pAudioData->m_dataVolSetting : nullptr;
    m_pSystemData = m_pAudioData ? &m_pAudioData->m_dataSystem : nullptr;

    for (int i = 0; i < 3; ++i) {
        // Values start in the "moved" colour until UpdateVolumeLabels shows real model values.
        m_lblLevel[i]->SetTextColor(kClrValueMoved);
        m_lblLimit[i]->SetTextColor(kClrValueMoved);
        CBitmapSlider* level = m_sldLevel[i];
        level->SetChannelBitmaps(IDB_SIDE_LEVEL_CHANNEL, IDB_SIDE_LEVEL_ACTIVE);
        level->SetThumbBitmaps(IDB_SIDE_LEVEL_THUMB, IDB_SIDE_LEVEL_THUMB_ON);
        level->SetMargins(0, 0, 0, 0);
        level->SetVertical(false);
        // Level and limit sliders share the 0..kVolumeMax range, so a limit position compares
        // directly with a level position.
        level->SetRange(0, kVolumeMax);
        level->SetPos(0);
        CBitmapSlider* limit = m_sldLimit[i];
        limit->SetChannelBitmaps(IDB_SIDE_LIMIT_CHANNEL, IDB_SIDE_LIMIT_ACTIVE);
        limit->SetThumbBitmaps(IDB_SIDE_LIMIT_THUMB, IDB_SIDE_LIMIT_THUMB_ON);
        // Only the limit slider has a non-zero second margin; the level slider uses none.
        limit->SetMargins(0, 6, 0, 0);
        limit->SetVertical(false);
        limit->SetRange(0, kVolumeMax);
        limit->SetPos(0);
    }
    for (CXPButton* btn : m_btnMode) {
        btn->SetBitmaps(IDB_MODE_BUTTON, IDB_MODE_BUTTON, IDB_MODE_BUTTON, IDB_MODE_BUTTON_ON, IDB_MODE_BUTTON_ON,
                        IDB_MODE_BUTTON_ON);
        btn->SetTextColor(kClrModeText);
        btn->SetCheck(0);
    }
    // The lock starts out shown as off, and both password fields start disabled, until
    // UpdateControls reads the unit's lock word.
    ShowLockState(false);
    for (CXPButton* btn : {m_btnCheckOld, m_btnModify, m_btnApplyAddress}) {
        SetAllBitmaps(btn, IDB_SMALL_OK_BUTTON);
        btn->SetTextColor(kClrModeText);
        btn->SetCheck(0);
    }
    for (CLimitInputEdit* edit : {m_editOld, m_editNew}) {
        MakeDigitsField(edit);
        edit->SetTextColor(RGB(0, 0, 0));
        EnablePasswordField(edit, false);
    }
    // Address and port come from the shared globals; the port field is read-only, so only the
    // address can be edited.
    m_editAddress->setText(QString::fromStdString(gDeviceIP));
    m_editPort->setText(QString::asprintf("%d", gDevicePort));
    SetLanguageTexts();
    return true;
}

void CMainControlDlg::SetLanguageTexts()
{
    // Each row's heading text comes from its own nTextSlot in kRows, so a row keeps its own text
    // if the rows are reordered.
    for (int i = 0; i < 3; ++i)
        m_lblHead[i]->setText(UiText(11, kRows[i].nTextSlot));
    m_lblModeHead->setText(UiText(11, 5));
    m_lblLockHead->setText(UiText(11, 6));
    m_btnEnable->setText(UiText(11, 7));
    m_btnDisable->setText(UiText(11, 8));
    m_lblPasswordHead->setText(UiText(11, 9));
    m_lblOld->setText(UiText(11, 10));
    m_lblNew->setText(UiText(11, 11));
    m_btnCheckOld->setText(UiText(11, 12));
    m_btnModify->setText(UiText(11, 13));
    m_lblAddressHead->setText(UiText(11, 14));
    m_btnApplyAddress->setText(UiText(11, 15));
}

QObject* CMainControlDlg::MainWnd() const
{
    // With no window set through SetMainWnd, recall messages go to gMainDlg.
    return m_pMainWnd ? m_pMainWnd : static_cast<QObject*>(gMainDlg);
}

void CMainControlDlg::UpdateVolumeLabels()
{
    // Does nothing until the model is attached. Each level label shows the level clamped to its
    // limit: a level of 70 with a limit of 60 reads "60".
    if (!m_pVolSetting)
        return;
    const int level[3] = {m_pVolSetting->GetMusicVolume(), m_pVolSetting->GetMicVolume(),
                          m_pVolSetting->GetEffectVolume()};
    const int limit[3] = {m_pVolSetting->GetMaxMusicVolume(), m_pVolSetting->GetMaxMicVolume(),
                          m_pVolSetting->GetMaxEffectVolume()};
    for (int i = 0; i < 3; ++i) {
        m_lblLimit[i]->setText(QString::number(limit[i]));
        m_lblLimit[i]->SetTextColor(kClrValue);
        m_lblLevel[i]->setText(QString::number(std::min(level[i], limit[i])));
        m_lblLevel[i]->SetTextColor(kClrValue);
    }
}

void CMainControlDlg::UpdateControls()
{
    // Both model parts are needed, because this also shows the lock state from the system data.
    if (!m_pVolSetting || !m_pSystemData)
        return;
    const int level[3] = {m_pVolSetting->GetMusicVolume(), m_pVolSetting->GetMicVolume(),
                          m_pVolSetting->GetEffectVolume()};
    const int limit[3] = {m_pVolSetting->GetMaxMusicVolume(), m_pVolSetting->GetMaxMicVolume(),
                          m_pVolSetting->GetMaxEffectVolume()};
    UpdateVolumeLabels();
    for (int i = 0; i < 3; ++i) {
        // The level is clamped to the limit only on screen; the model keeps the level it holds
        // until a slider or step writes a new one.
        m_sldLimit[i]->SetPos(limit[i]);
        m_sldLevel[i]->SetPos(std::min(level[i], limit[i]));
    }
    ShowCurrentMode(gCurMode);
    const bool bLocked = m_pSystemData->GetPanelLock() == 1;
    ShowLockState(bLocked);
    // The old-password field is open only when the panel is locked and the unit is online. The new
    // field is always closed here, so a password change always starts with a fresh check.
    EnablePasswordField(m_editOld, bLocked && gOnline);
    EnablePasswordField(m_editNew, false);
}

void CMainControlDlg::ShowCurrentMode(int nMode)
{
    // nMode is 0-based. Values 0..5 light the matching numbered button; 6..15 light the "..."
    // button, whose text becomes the 1-based number, so nMode 9 shows "10". Anything else leaves
    // the buttons as they are.
    if (nMode < 0 || nMode > 15)
        return;
    for (int i = 0; i < 7; ++i) {
        const bool bLit = nMode < 6 ? i == nMode : i == 6;
        m_btnMode[i]->SetCheck(bLit ? 1 : 0);
        m_btnMode[i]->SetTextColor(bLit ? kClrModeLit : kClrModeText);
        m_btnMode[i]->update();
    }
    m_btnMode[6]->setText(nMode < 6 ? QStringLiteral("...") : QString::asprintf("%d", nMode + 1));
}

void CMainControlDlg::ShowLockState(bool bLocked)
{
    // Locked: Enable gets its lit bitmap and red text. Unlocked: Disable gets its lit bitmap, and
    // both keep the plain lock text colour.
    if (bLocked) {
        SetAllBitmaps(m_btnEnable, IDB_LOCK_ENABLE_ON);
        m_btnEnable->SetTextColor(kClrLocked);
        m_btnEnable->SetCheck(1);
        SetAllBitmaps(m_btnDisable, IDB_LOCK_BUTTON);
        m_btnDisable->SetTextColor(kClrLockText);
        m_btnDisable->SetCheck(0);
    } else {
        SetAllBitmaps(m_btnEnable, IDB_LOCK_BUTTON);
        SetAllBitmaps(m_btnDisable, IDB_LOCK_DISABLE_ON);
        for (CXPButton* btn : {m_btnEnable, m_btnDisable}) {
            btn->SetTextColor(kClrLockText);
            btn->SetCheck(0);
        }
    }
}

void CMainControlDlg::EnablePasswordField(CLimitInputEdit* edit, bool bEnable)
{
    edit->setEnabled(bEnable);
    // The background is set together with the enabled state, so a closed field also looks grey.
    edit->SetBkColor(bEnable ? RGB(255, 255, 255) : kClrFieldOff);
}

void CMainControlDlg::OnSliderChanged(int nId, int nPos)
{
    (void)nPos; // the slider itself holds the position that counts
    // The slider's own GetPos is read instead of nPos. The id is matched against each row's level
    // id and then its limit id.
    if (!m_pVolSetting)
        return;
    for (int i = 0; i < 3; ++i) {
        if (nId == kRows[i].nLevel) {
            // The limit is read from the model at the time of the move, so it reflects the last
            // limit slider change.
            const int limit = i == VolMusic ? m_pVolSetting->GetMaxMusicVolume()
                              : i == VolMic ? m_pVolSetting->GetMaxMicVolume()
                                            : m_pVolSetting->GetMaxEffectVolume();
            int value = m_sldLevel[i]->GetPos();
            // A level dragged past its limit snaps back: with a limit of 50, dragging to 62 puts
            // the thumb at 50, and 50 goes to the model and the label.
            if (value >= limit) {
                value = limit;
                m_sldLevel[i]->SetPos(value);
            }
            m_lblLevel[i]->setText(QString::number(value));
            m_lblLevel[i]->SetTextColor(kClrValueMoved);
            // Values are at most kVolumeMax, so the narrowing to int16_t keeps them unchanged.
            const auto v = static_cast<std::int16_t>(value);
            if (i == VolMusic)
                m_pVolSetting->SetMusicVolume(v);
            else if (i == VolMic)
                m_pVolSetting->SetMicVolume(v);
            else
                m_pVolSetting->SetEffectVolume(v);
            return;
        }
        if (nId == kRows[i].nLimit) {
            // Lowering a limit here does not re-clamp the level in the model; the level slider and
            // labels are clamped the next time UpdateControls runs.
            const int value = m_sldLimit[i]->GetPos();
            m_lblLimit[i]->setText(QString::number(value));
            m_lblLimit[i]->SetTextColor(kClrValueMoved);
            const auto v = static_cast<std::int16_t>(value);
            if (i == VolMusic)
                m_pVolSetting->SetMaxMusicVolume(v);
            else if (i == VolMic)
                m_pVolSetting->SetMaxMicVolume(v);
            else
                m_pVolSetting->SetMaxEffectVolume(v);
            return;
        }
    }
}

void CMainControlDlg::OnModeButton(int k)
{
    // k is 1-based and only the six numbered buttons call this; "..." goes to OnMoreModesButton.
    if (k < 1 || k > 6)
        return;
    if (!gOnline) {
        // Offline, only the message is shown, and neither the current mode nor the buttons change.
        CPrompt::MessageBox(this, UiText(13, 2), UiText(13, 3), CPrompt::Ok);
        return;
    }
    // The question reads as the prefix text, then the number, a dash, the mode's stored name and a
    // question mark. The name comes from the fixed-length entry gModeNames[k-1].
    const QString name = CharsToShownText(gModeNames[k - 1], image::kModeNameLen);
    const QString question = UiText(13, 0) + QString::number(k) + QLatin1Char('-') + name + QLatin1Char('?');
    COkCancelDlg dlg(window());
    dlg.SetText(QStringLiteral("Confirm"), question);
    dlg.DoModal();
    // The dialog's answer is read from gConfirmRecall after DoModal returns; anything but 1
    // cancels.
    if (gConfirmRecall != 1)
        return;
    // gCurMode is 0-based but the message carries k itself: pressing button 3 stores 2 and sends
    // 3.
    gCurMode = k - 1;
    ShowCurrentMode(k - 1);
    SendMessage(MainWnd(), WM_RECALL_MODE, 0, k);
}

void CMainControlDlg::OnEnableLock()
{
    if (!m_pSystemData)
        return;
    // The lock word is read before the dialog, and the change applies only when it was 0
    // (unlocked) and the user confirmed; pressing Enable on a locked panel does nothing after the
    // question.
    const int lock = m_pSystemData->GetPanelLock();
    COkCancelDlg dlg(window());
    dlg.SetText(UiText(11, 31), UiText(11, 30));
    dlg.DoModal();
    if (gConfirmLock != 1 || lock != 0)
        return;
    // Once locked, the old-password field opens so that a password can be checked and then
    // changed.
    EnablePasswordField(m_editOld, true);
    EnablePasswordField(m_editNew, false);
    m_editOld->clear();
    m_editNew->clear();
    ShowLockState(true);
    m_pSystemData->SetPanelLock(1);
}

void CMainControlDlg::OnDisableLock()
{
    if (!m_pSystemData)
        return;
    // Mirror of OnEnableLock: this acts only on a panel whose lock word was 1, and it closes both
    // password fields.
    const int lock = m_pSystemData->GetPanelLock();
    COkCancelDlg dlg(window());
    dlg.SetText(UiText(11, 31), UiText(11, 32));
    dlg.DoModal();
    if (gConfirmLock != 1 || lock != 1)
        return;
    EnablePasswordField(m_editOld, false);
    EnablePasswordField(m_editNew, false);
    m_editOld->clear();
    m_editNew->clear();
    ShowLockState(false);
    m_pSystemData->SetPanelLock(0);
}

void CMainControlDlg::OnCheckOldPassword()
{
    // The stored password is the fixed-length byte field of the device parameter image, converted
    // to text for comparison.
    const QString stored = CharsToCString(gDeviceParamImage.m_byLockPassword, image::kPasswordLen);
    const QString typed = m_editOld->text();
    // Exactly four digits: an empty field must never match a password the
    // unit holds with a leading zero byte.
    if (typed.size() != 4) {
        CPrompt::MessageBox(this, UiText(13, 4), UiText(13, 3), CPrompt::Ok);
        m_editOld->clear();
        return;
    }
    // Only a match opens the new-password field, so OnModifyPassword accepts a new password only
    // after this check succeeds.
    if (typed == stored) {
        EnablePasswordField(m_editNew, true);
    } else {
        EnablePasswordField(m_editNew, false);
        CPrompt::MessageBox(this, UiText(13, 5), UiText(13, 3), CPrompt::Ok);
    }
    // Off the password fields (a label takes no focus: the page does).
    setFocus(Qt::OtherFocusReason);
}

void CMainControlDlg::OnModifyPassword()
{
    if (!m_pSystemData)
        return;
    // The new field counts only after the old password was checked (it is
    // enabled then). A disabled one reads as empty: the user is told a
    // 4-digit password is needed, and a text left in it from before never
    // becomes the password.
    const QString typed = m_editNew->isEnabled() ? m_editNew->text() : QString();
    // The validator already limits the field to digits, but the check is repeated on the text
    // itself, so pasted or programmatic text is held to the same rule.
    bool bDigits = typed.size() == 4;
    for (QChar c : typed)
        bDigits = bDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!bDigits) {
        CPrompt::MessageBox(this, UiText(13, 6), UiText(13, 3), CPrompt::Ok);
        m_editNew->clear();
        return;
    }
    // When the text does not fit the image's password field, nothing changes and no message is
    // shown.
    if (!CStringToField(gDeviceParamImage.m_byLockPassword, image::kPasswordLen, typed))
        return;
    // The model gets the password as a number, so "0427" is stored as 427; the image keeps the
    // four characters.
    m_pSystemData->SetLockPassword(static_cast<std::int16_t>(typed.toInt()));
    CPrompt::MessageBox(this, UiText(13, 8), UiText(13, 3), CPrompt::Ok);
    m_editOld->clear();
    m_editNew->clear();
    // After a change, the old field opens again and the new one closes, so a further change needs
    // another check.
    EnablePasswordField(m_editOld, true);
    EnablePasswordField(m_editNew, false);
}

int CMainControlDlg::ParseAddress(const QString& text, QString& normalised)
{
    // "..." counts as blank like an empty field, so a field holding only dots gives the "no
    // address" message rather than the "invalid" one.
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("..."))
        return 0;
    const QStringList parts = t.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return -1;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const QString& p = parts[i];
        // Each field has 1..3 digits, so toInt cannot overflow, and the 255 check rejects values
        // such as "256" or "999".
        if (p.isEmpty() || p.size() > 3)
            return -1;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
        }
        v[i] = p.toInt();
        if (v[i] > 255)
            return -1;
    }
    normalised = QString::asprintf("%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    return 1;
}

void CMainControlDlg::OnApplyAddress()
{
    // The address is checked before anything is touched; a live connection is
    // ended through the orderly disconnect, never by closing its socket here.
    QString address;
    // 0 and -1 lead to different messages, and in both cases the field and gDeviceIP are left as
    // they were.
    const int parsed = ParseAddress(m_editAddress->text(), address);
    if (parsed == 0) {
        CPrompt::MessageBox(this, UiText(13, 10), UiText(13, 3), CPrompt::Ok);
        return;
    }
    if (parsed < 0) {
        CPrompt::MessageBox(this, UiText(13, 11), UiText(13, 3), CPrompt::Ok);
        return;
    }
    // The field shows the normalised form. The search for the new address runs only when a link
    // session exists; otherwise the address is just stored for later.
    gDeviceIP = address.toStdString();
    m_editAddress->setText(address);
    if (theApp.m_pLinkSession)
        theApp.m_pLinkSession->SearchNewAddress();
}

LRESULT CMainControlDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SLIDER_MOVED:
    // wParam is the slider's control id and lParam its position, for both moving and moved
    // notifications.
    case WM_SLIDER_MOVING: OnSliderChanged(int(wParam), int(lParam)); return 0;
    case WM_COMMAND: {
        const int id = int(LOWORD(wParam));
        // Ids 4715..4720 map to modes 1..6 by offset, so IDC_MC_MODE1+2 calls OnModeButton(3).
        if (id >= IDC_MC_MODE1 && id < IDC_MC_MODE1 + 6)
            OnModeButton(id - IDC_MC_MODE1 + 1);
        else if (id == IDC_MC_MODE_MORE)
            OnMoreModesButton();
        else if (id == IDC_MC_LOCK_ENABLE)
            OnEnableLock();
        else if (id == IDC_MC_LOCK_DISABLE)
            OnDisableLock();
        else if (id == IDC_MC_APPLY_ADDRESS)
            OnApplyAddress();
        else if (id == IDC_MC_CHECK_OLD)
            OnCheckOldPassword();
        else if (id == IDC_MC_MODIFY)
            OnModifyPassword();
        return 0;
    }
    default: return 0;
    }
}




// The top is checked before the user's maximum. Example: current 40 with a maximum of 40 gives 41,
// which is capped back to 40, so StepVolume sees no change. Going down only stops at 0.
int VolumeStep(int nCurrent, int nMax, bool bUp)
{
    constexpr int kVolumeTop = 84; // the hard top of every volume
    if (bUp) {
        if (nCurrent == kVolumeTop)
            return nCurrent;
        int n = nCurrent + 1;
        return n > nMax ? nMax : n;
    }
    if (nCurrent == 0)
        return nCurrent;
    return nCurrent - 1;
}

void CMainControlDlg::StepVolume(int nVolume, bool bUp)
{
    // nVolume must be a valid EVolume index, since it indexes the arrays below and the slider and
    // label members.
    if (!m_pVolSetting || nVolume < VolMusic || nVolume > VolEffect)
        return;
    CAudioVolSettingData& vol = *m_pVolSetting;
    const int nCur[] = {vol.GetMusicVolume(), vol.GetMicVolume(), vol.GetEffectVolume()};
    const int nMax[] = {vol.GetMaxMusicVolume(), vol.GetMaxMicVolume(), vol.GetMaxEffectVolume()};
    const int nNew = VolumeStep(nCur[nVolume], nMax[nVolume], bUp);
    // A stuck step leaves the model, slider and label untouched, so no word is marked changed.
    if (nNew == nCur[nVolume])
        return;
    // The setter marks the word changed, so the link sends it.
    switch (nVolume) {
    case VolMusic: vol.SetMusicVolume(std::int16_t(nNew)); break;
    case VolMic: vol.SetMicVolume(std::int16_t(nNew)); break;
    default: vol.SetEffectVolume(std::int16_t(nNew)); break;
    }
    // The slider and label are checked for null, and are updated directly without going through
    // OnSliderChanged.
    if (m_sldLevel[nVolume])
        m_sldLevel[nVolume]->SetPos(nNew);
    if (m_lblLevel[nVolume]) {
        m_lblLevel[nVolume]->setText(QString::number(nNew));
        m_lblLevel[nVolume]->SetTextColor(RGB(109, 136, 147));
    }
}
