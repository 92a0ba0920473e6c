#pragma once
// The one small modal question before a consequential step: a title line, a
// question line, OK and Cancel. The answer is not returned: OK sets the four
// result values below to 1, Cancel to 0, and construction clears them, so a
// caller reads its own value after the prompt and sees 1 only after a click
// on OK in the very prompt it ran (Enter and Esc close without confirming).
#include <QDialog>
#include <QString>
#include <functional>

#include "platform/wndbase.h"

class CStaticTrans;
class CXPButton;

extern int gConfirmLock;   // panel lock on / off
extern int gConfirmRecall; // user-mode recall
extern int gConfirmDelete; // mode-file and preset-file delete
extern int gConfirmReset;  // EQ reset

enum : int {
    IDD_OKCANCEL = 274,
    IDC_OKCANCEL_OK = 7600,
    IDC_OKCANCEL_CANCEL = 7601,
    IDC_OKCANCEL_TITLE = 7602,
    IDC_OKCANCEL_QUESTION = 7603,
};
enum : UINT {
    IDB_PROMPT_BUTTON = 275,
};

class COkCancelDlg : public QDialog, public CWndBase
{
    Q_OBJECT
public:
    explicit COkCancelDlg(QWidget* parent = nullptr);
    ~COkCancelDlg() override;

    void SetText(const QString& title, const QString& question);
    // Runs the prompt modally; the return value (QDialog::Accepted or
    // Rejected) is not the answer: read the result value.
    int DoModal();

    bool OnInitDialog();
    void OnOK();
    void OnCancel();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CStaticTrans* TitleLabel() const { return m_lblTitle; }
    CStaticTrans* QuestionLabel() const { return m_lblQuestion; }
    CXPButton* OkButton() const { return m_btnOk; }
    CXPButton* CancelButton() const { return m_btnCancel; }

    // Tests: called with the shown prompt in place of the modal loop; it
    // answers by clicking a button, pressing a key or doing nothing (which
    // then counts as closing the prompt). Returns the previous responder.
    using Responder = std::function<void(COkCancelDlg&)>;
    static Responder SetResponder(Responder r);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CStaticTrans* m_lblTitle = nullptr;
    CStaticTrans* m_lblQuestion = nullptr;
    CXPButton* m_btnOk = nullptr;
    CXPButton* m_btnCancel = nullptr;
    QString m_strTitle;
    QString m_strQuestion;
};
