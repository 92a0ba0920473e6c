#pragma once
// Holds the main window's content (pages, bars, panel; not the window
// buttons) while the unit is busy or its front panel is locked, and owns
// what holds it: the two busy popups and the unlock dialog.
//
// The busy popups disable and enable their owner. Disabling the main window
// itself would also disable every window it owns (the popups, the search,
// the unlock dialog), so they are given an invisible stand-in, the gate,
// whose enabled state is passed on to the window's content. A hide of a
// popup never lifts a locked panel.
#include <QObject>
#include <QPointer>

#include <vector>

class QDialog;
class QWidget;
class CConnectInfoDlg;
class CUpdateDataDlg;

class CContentLock : public QObject
{
    Q_OBJECT
public:
    // pWindow: whose direct children are the content; keep: children that
    // stay usable; strBusyText: the busy popup's line.
    CContentLock(QWidget* pWindow, std::vector<QWidget*> keep, const QString& strBusyText);

    CConnectInfoDlg* ConnectInfoDlg() const { return m_pConnectInfoDlg; }
    CUpdateDataDlg* UpdateDataDlg() const { return m_pUpdateDataDlg; }
    // The busy popup centred on the window, hiding itself after ms (0: it
    // stays until hidden).
    void ShowBusy(int nAutoHideMs);
    void HideBusy();
    void ShowUpdating(int nAutoHideMs);

    bool IsContentEnabled() const;
    // Children made while the content is held follow it.
    void ApplyToNewChildren();

    // The front panel is locked: the content waits until pDlg is accepted
    // (it replaces an earlier dialog; shown centred on the window).
    void LockPanel(QDialog* pDlg);
    bool IsPanelLocked() const { return m_bPanelLocked; }
    QDialog* UnlockDlg() const { return m_pUnlockDlg; }
    // The password was right: the content is usable again (unless a busy
    // popup still holds it).
    void UnlockPanel();
    // The lock of a session that is over goes: the dialog is dismissed, not
    // closed (closing it offline would end the program).
    void DropPanelLock();
    // Usable again whatever held it (the USB link went down).
    void Release();

private:
    void SetContentEnabled(bool bEnabled);

    QWidget* m_pWindow;
    std::vector<QWidget*> m_keep;
    QWidget* m_pGate;
    CConnectInfoDlg* m_pConnectInfoDlg;
    CUpdateDataDlg* m_pUpdateDataDlg;
    QPointer<QDialog> m_pUnlockDlg;
    bool m_bPanelLocked = false;
};
