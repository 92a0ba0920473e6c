#pragma once
// Asks for the unit's panel password after a full read found the panel
// locked. Modeless over the disabled main window; the check is made here
// against the 4 characters the unit sent, and nothing is sent to the unit.
// Cancel (or closing it while off line) ends the application.
#include <QDialog>

#include "platform/wndbase.h"

class CStaticTrans;
class CXPButton;
class CLimitInputEdit;

enum : int {
    IDD_UNLOCK = 149,
    IDC_UNLOCK_TITLE = 6530,
    IDC_UNLOCK_PASSWORD = 6531,
    IDC_UNLOCK_OK = 6532,
    IDC_UNLOCK_PROMPT = 6533,
    IDC_UNLOCK_CANCEL = 6534,
};

class CUnlockDlg : public QDialog, public CWndBase
{
    Q_OBJECT
public:
    // parent: the main window, which this dialog enables again or closes.
    explicit CUnlockDlg(QWidget* parent);
    ~CUnlockDlg() override;

    bool OnInitDialog();
    void Show();
    void Hide();
    void OnOkButton();
    void OnCancelButton();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CLimitInputEdit* PasswordEdit() const { return m_editPassword; }
    CXPButton* OkButton() const { return m_btnOk; }
    CXPButton* CancelButton() const { return m_btnCancel; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CStaticTrans* m_lblTitle = nullptr;
    CStaticTrans* m_lblPrompt = nullptr;
    CXPButton* m_btnOk = nullptr;
    CXPButton* m_btnCancel = nullptr;
    CLimitInputEdit* m_editPassword = nullptr;
};
