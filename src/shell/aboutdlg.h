#pragma once
// The About box: the program's icon, its name and version, and OK. It runs
// modally over the main window and has no handlers of its own. The main
// window opens it from its title strip's menu (right click on the strip, or a
// click on the title icon), where a frameless window keeps its system menu.
#include <QDialog>

class QLabel;
class QPushButton;

enum : int {
    IDD_ABOUTBOX = 100,
    IDM_ABOUTBOX = 16, // the About entry of the title strip's menu
};

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    int DoModal() { return exec(); }

    QLabel* IconLabel() const { return m_picIcon; }
    QLabel* TextLabel() const { return m_lblText; }
    QPushButton* OkButton() const { return m_btnOk; }

private:
    QLabel* m_picIcon = nullptr;
    QLabel* m_lblText = nullptr;
    QPushButton* m_btnOk = nullptr;
};
