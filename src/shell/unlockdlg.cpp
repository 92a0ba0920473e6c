/*
 * Shows a frameless password box over the main window: title, prompt, a masked field of at most 4
 * digits and OK and Cancel, all sized in dialog units. OK compares the typed digits with the lock
 * password held in gDeviceParamImage; a match moves the page bar to the music page, enables the
 * parent again and accepts. Cancel, and closing the box while off line, close the parent instead.
 * Enter and Esc never close the box: in the field they run the OK check, elsewhere they only move
 * the focus to the dialog.
 */
#include "shell/unlockdlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "controls/limitinputedit.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/codec/linkstate.h"
#include "model/deviceparamimage.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "pages/okcanceldlg.h"
#include "shell/shellglobals.h"
#include "pages/stringutil.h"
#include "shell/switchchdlg.h"
#include "pages/uitext.h"

namespace {
// True only for a key press of Return, keypad Enter or Escape; any other event gives false.
bool IsEnterOrEsc(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}
} // namespace

CUnlockDlg::CUnlockDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , CWndBase(this)
{
    resize(CDialogUnits::ToPixelX(184), CDialogUnits::ToPixelY(41));
    m_lblTitle = new CStaticTrans(QStringLiteral("解锁密码"), this);
    m_lblTitle->SetDlgCtrlID(IDC_UNLOCK_TITLE);
    m_lblTitle->setGeometry(CDialogUnits::ToPixelRect(7, 5, 100, 8));
    m_lblPrompt = new CStaticTrans(QStringLiteral("请输入密码:"), this);
    m_lblPrompt->SetDlgCtrlID(IDC_UNLOCK_PROMPT);
    m_lblPrompt->setGeometry(CDialogUnits::ToPixelRect(7, 21, 53, 9));
    m_btnOk = new CXPButton(QStringLiteral("确定"), this);
    m_btnOk->SetDlgCtrlID(IDC_UNLOCK_OK);
    m_btnOk->setGeometry(CDialogUnits::ToPixelRect(101, 19, 30, 12));
    m_btnCancel = new CXPButton(QStringLiteral("取消"), this);
    m_btnCancel->SetDlgCtrlID(IDC_UNLOCK_CANCEL);
    m_btnCancel->setGeometry(CDialogUnits::ToPixelRect(142, 19, 30, 12));
    m_editPassword = new CLimitInputEdit(this, IDC_UNLOCK_PASSWORD);
    m_editPassword->setGeometry(CDialogUnits::ToPixelRect(65, 20, 30, 10));
    // Lets eventFilter catch Enter and Esc before the field handles them.
    m_editPassword->installEventFilter(this);
    OnInitDialog();
}

CUnlockDlg::~CUnlockDlg() = default;

bool CUnlockDlg::OnInitDialog()
{
    m_lblTitle->SetTextColor(RGB(255, 255, 255));
    m_lblPrompt->SetTextColor(RGB(255, 255, 255));
    // Digits only, at most 4, masked: the password the unit holds is 4 digits.
    m_editPassword->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_editPassword));
    // Both the control's own limit and the QLineEdit maximum length are set to 4.
    m_editPassword->SetLimitText(4);
    m_editPassword->setMaxLength(4);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->SetTextColor(RGB(0, 0, 0));
    m_editPassword->SetBkColor(RGB(255, 255, 255));
    m_lblTitle->setText(UiText(14, 0));
    m_lblPrompt->setText(UiText(14, 1));
    m_btnOk->setText(UiText(14, 2));
    m_btnCancel->setText(UiText(14, 3));
    for (CXPButton* btn : {m_btnOk, m_btnCancel}) {
        btn->SetBitmaps(IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON,
                        IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON);
        btn->SetTextColor(RGB(0, 0, 0));
        btn->SetCheck(1);
    }
    return true;
}

void CUnlockDlg::Show()
{
    show();
    raise();
    // The focus goes to the field so the digits can be typed at once.
    m_editPassword->setFocus(Qt::OtherFocusReason);
}

void CUnlockDlg::Hide() { hide(); }

void CUnlockDlg::OnOkButton()
{
    // The expected text is built from the image's kPasswordLen password bytes.
    const QString expected = CharsToCString(gDeviceParamImage.m_byLockPassword, image::kPasswordLen);
    const QString typed = m_editPassword->text();
    // The validator allows shorter input, so any other length, such as "12", gets a message and an
    // empty field.
    if (typed.size() != 4) {
        CPrompt::MessageBox(this, UiText(13, 6), UiText(13, 3), CPrompt::Ok);
        m_editPassword->clear();
        return;
    }
    if (typed == expected) {
        CPrompt::MessageBox(this, UiText(13, 26), UiText(13, 3), CPrompt::Ok);
        // With no page bar the page stays as it is, but the owner is still enabled.
        if (gSwitchChDlg)
            gSwitchChDlg->OnMusicButton();
        if (QWidget* owner = parentWidget())
            owner->setEnabled(true);
        QDialog::accept();
        return;
    }
    CPrompt::MessageBox(this, UiText(13, 5), UiText(13, 3), CPrompt::Ok);
    m_editPassword->clear();
}

void CUnlockDlg::OnCancelButton()
{
    // Without the password the application may not be used: end it.
    hide();
    if (QWidget* owner = parentWidget())
        owner->close();
}

LRESULT CUnlockDlg::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == IDC_UNLOCK_OK)
            OnOkButton();
        else if (LOWORD(wParam) == IDC_UNLOCK_CANCEL)
            OnCancelButton();
    }
    return 0;
}

void CUnlockDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(RGB(100, 100, 100)));
}

void CUnlockDlg::keyPressEvent(QKeyEvent* e)
{
    // Enter and Esc never close the dialog; they only take the focus home.
    if (IsEnterOrEsc(e)) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool CUnlockDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_editPassword && IsEnterOrEsc(e)) {
        setFocus(Qt::OtherFocusReason);
        // Enter or Esc in the field runs the same check as OK; returning true keeps the field from
        // seeing the key.
        OnOkButton();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void CUnlockDlg::closeEvent(QCloseEvent* e)
{
    // While on line the close is refused and the box stays open.
    if (gOnline) {
        e->ignore();
        return;
    }
    e->accept();
    // Off line, closing the box closes its owner too.
    if (QWidget* owner = parentWidget())
        owner->close();
}
