/*
 * Builds and runs the OK/Cancel prompt. The constructor clears the four shared results and lays
 * out the title, the question and both buttons in dialog units. OnInitDialog pushes the stored
 * texts and colours into those controls. DoModal then runs either the real modal loop or an
 * installed test responder. Only OnOK writes 1 into the results; OnCancel writes 0, and Enter or
 * Esc close the prompt without writing anything.
 */
#include "pages/okcanceldlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "platform/dialogunits.h"

// These are shared answers that callers read after DoModal. Each prompt writes all four at once,
// so the value a caller reads is whatever the last prompt in this process set.
int gConfirmLock = 0;
int gConfirmRecall = 0;
int gConfirmDelete = 0;
int gConfirmReset = 0;

namespace {
// A function-local static exists on first use whatever order other files initialise in. While it
// is empty, DoModal takes the real exec path.
COkCancelDlg::Responder& TheResponder()
{
    static COkCancelDlg::Responder r;
    return r;
}

void SetAllResults(int n)
{
    gConfirmLock = n;
    gConfirmRecall = n;
    gConfirmReset = n;
    gConfirmDelete = n;
}
} // namespace

COkCancelDlg::COkCancelDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , CWndBase(this)
{
    // Clearing here means a prompt closed by Enter, by Esc or by a responder that does nothing
    // leaves every result at 0, even when an earlier prompt had left 1.
    SetAllResults(0);
    setModal(true);
    // The prompt is 126 by 58 dialog units; the child rectangles below use the same units.
    resize(CDialogUnits::ToPixelX(126), CDialogUnits::ToPixelY(58));

    m_lblTitle = new CStaticTrans(QStringLiteral("提示"), this);
    m_lblTitle->SetDlgCtrlID(IDC_OKCANCEL_TITLE);
    m_lblTitle->setGeometry(CDialogUnits::ToPixelRect(4, 3, 116, 8));
    m_lblQuestion = new CStaticTrans(QStringLiteral("是否启用?"), this);
    m_lblQuestion->SetDlgCtrlID(IDC_OKCANCEL_QUESTION);
    // Room for a second line above the buttons: a recall question with a
    // long mode name wraps there instead of losing its end.
    m_lblQuestion->setGeometry(CDialogUnits::ToPixelRect(12, 20, 110, 15));
    m_lblQuestion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblQuestion->setWordWrap(true);
    // Both buttons share the row at y 36 and the size 40 by 14; only the id, the x and the caption
    // differ.
    auto makeButton = [this](int id, int x, const char* text) {
        auto* btn = new CXPButton(QString::fromLatin1(text), this);
        btn->SetDlgCtrlID(id);
        btn->setGeometry(CDialogUnits::ToPixelRect(x, 36, 40, 14));
        return btn;
    };
    m_btnOk = makeButton(IDC_OKCANCEL_OK, 20, "OK");
    m_btnCancel = makeButton(IDC_OKCANCEL_CANCEL, 70, "Cancel");
}

COkCancelDlg::~COkCancelDlg() = default;

COkCancelDlg::Responder COkCancelDlg::SetResponder(Responder r)
{
    // The old responder is moved out before the new one is stored, so a test gets the previous
    // responder back and can restore it.
    Responder old = std::move(TheResponder());
    TheResponder() = std::move(r);
    return old;
}

void COkCancelDlg::SetText(const QString& title, const QString& question)
{
    m_strTitle = title;
    m_strQuestion = question;
}

// Texts from SetText reach the labels only here, so SetText has to be called before DoModal, which
// runs this first.
bool COkCancelDlg::OnInitDialog()
{
    for (CStaticTrans* lbl : {m_lblTitle, m_lblQuestion})
        lbl->SetTextColor(RGB(255, 255, 255));
    m_lblTitle->setText(m_strTitle);
    m_lblQuestion->setText(m_strQuestion);
    for (CXPButton* btn : {m_btnOk, m_btnCancel}) {
        btn->SetBitmaps(IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON,
                        IDB_PROMPT_BUTTON, IDB_PROMPT_BUTTON);
        btn->SetTextColor(RGB(0, 0, 0));
        btn->SetCheck(1);
    }
    return true;
}

int COkCancelDlg::DoModal()
{
    OnInitDialog();
    // On the test path the prompt is shown without a modal loop and the responder acts on it. The
    // result starts as Rejected, and a prompt still visible afterwards is rejected, so doing
    // nothing counts as closing without an answer.
    if (TheResponder()) {
        setResult(QDialog::Rejected);
        show();
        TheResponder()(*this);
        if (isVisible())
            QDialog::reject();
        return result();
    }
    // The prompt is centred on the owner's top-level window before the modal loop starts.
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    return exec();
}

void COkCancelDlg::OnOK()
{
    SetAllResults(1);
    QDialog::accept();
}

void COkCancelDlg::OnCancel()
{
    SetAllResults(0);
    QDialog::reject();
}

// A button click arrives as WM_COMMAND with the control id in the low word. Every message returns
// 0, whether it was handled or not.
LRESULT COkCancelDlg::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == IDC_OKCANCEL_OK)
            OnOK();
        else if (LOWORD(wParam) == IDC_OKCANCEL_CANCEL)
            OnCancel();
    }
    return 0;
}

void COkCancelDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(RGB(100, 100, 100)));
}

void COkCancelDlg::keyPressEvent(QKeyEvent* e)
{
    // Enter and Esc end the prompt without an answer: only the OK button confirms.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: QDialog::accept(); return;
    case Qt::Key_Escape: QDialog::reject(); return;
    default: QDialog::keyPressEvent(e);
    }
}
