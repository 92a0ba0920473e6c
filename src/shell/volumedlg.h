#pragma once
// The side panel at the right edge: two tab buttons and, below them, either
// the main control page or the system settings page.
#include <QWidget>

#include "platform/wndbase.h"
#include "shell/maincontroldlg.h"
#include "shell/systemsettingdlg.h"

class CXPButton;

enum : int {
    IDC_TAB_MAIN_SETTING = 6519,
    IDC_TAB_SYSTEM_SETTING = 6520,
};

enum : UINT {
    IDB_SIDE_TAB_ON = 203,
    IDB_SIDE_TAB = 204,
};

class CVolumeDlg : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int kPageTop = 35;
    static constexpr int kPageWidth = 240;
    static constexpr int kPageHeight = 533;

    explicit CVolumeDlg(QWidget* parent = nullptr);
    ~CVolumeDlg() override;

    bool OnInitDialog();
    void SetLanguageTexts();
    // Brings the page that gSidePanelTab names to the front (0: main control).
    void ShowSelectedTab();
    void OnMainSettingButton();
    void OnSystemSettingButton();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CXPButton* MainSettingButton() const { return m_btnMainSetting; }
    CXPButton* SystemSettingButton() const { return m_btnSystemSetting; }

    CXPButton* m_btnMainSetting = nullptr;
    CXPButton* m_btnSystemSetting = nullptr;
    CSystemSettingDlg m_systemSettingDlg;
    CMainControlDlg m_mainControlDlg;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void SelectTab(bool bMainControl);
};
