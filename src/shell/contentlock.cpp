/*
 * Holds the window's direct children disabled through a hidden zero-size gate widget that parents
 * both busy popups; any change of the gate's enabled state is re-applied to every direct child
 * outside the keep list. LockPanel sets the lock flag, disables the gate and shows an unlock
 * dialog whose acceptance calls UnlockPanel. UnlockPanel clears the flag but re-enables the gate
 * only while neither popup is visible. DropPanelLock ends a lock by dismissing its dialog, and
 * Release additionally forces the gate back on.
 */
#include "shell/contentlock.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "link/connectinfodlg.h"
#include "link/updatedatadlg.h"
#include "shell/unlockdlg.h"

namespace {
class CContentGate : public QWidget
{
public:
    CContentGate(QWidget* parent, std::function<void(bool)> fnChanged)
        : QWidget(parent), m_fnChanged(std::move(fnChanged))
    {
        setFixedSize(0, 0);
        hide();
    }

protected:
    void changeEvent(QEvent* e) override
    {
        // Only enabled-state changes are forwarded; isEnabled already holds the new state when
        // this event arrives.
        if (e->type() == QEvent::EnabledChange && m_fnChanged)
            m_fnChanged(isEnabled());
        QWidget::changeEvent(e);
    }

private:
    std::function<void(bool)> m_fnChanged;
};

void CentreOn(QWidget* w, QWidget* on)
{
    w->move(on->mapToGlobal(on->rect().center()) - QPoint(w->width() / 2, w->height() / 2));
}
} // namespace

CContentLock::CContentLock(QWidget* pWindow, std::vector<QWidget*> keep, const QString& strBusyText)
    : QObject(pWindow)
    , m_pWindow(pWindow)
    , m_keep(std::move(keep))
    , m_pGate(new CContentGate(pWindow, [this](bool bEnabled) { SetContentEnabled(bEnabled); }))
    , m_pConnectInfoDlg(new CConnectInfoDlg(m_pGate, strBusyText))
    , m_pUpdateDataDlg(new CUpdateDataDlg(m_pGate))
{
    // The gate is itself a direct child of the window, so it is kept out of its own forwarding.
    m_keep.push_back(m_pGate);
    // The popups read m_bPanelLocked live through this lambda each time they ask.
    const auto locked = [this] { return m_bPanelLocked; };
    m_pConnectInfoDlg->SetLockQuery(locked);
    m_pConnectInfoDlg->Hide();
    m_pUpdateDataDlg->SetLockQuery(locked);
    m_pUpdateDataDlg->Hide();
}

void CContentLock::ShowBusy(int nAutoHideMs)
{
    m_pConnectInfoDlg->CenterWindow(m_pWindow);
    m_pConnectInfoDlg->SetAutoHide(nAutoHideMs);
    m_pConnectInfoDlg->Show();
}

void CContentLock::HideBusy()
{
    m_pConnectInfoDlg->Hide();
}

void CContentLock::ShowUpdating(int nAutoHideMs)
{
    m_pUpdateDataDlg->CenterWindow(m_pWindow);
    m_pUpdateDataDlg->SetAutoHide(nAutoHideMs);
    m_pUpdateDataDlg->Show();
}

bool CContentLock::IsContentEnabled() const
{
    return m_pGate->isEnabled();
}

void CContentLock::ApplyToNewChildren()
{
    // While the gate is held, the disabled state is pushed again to all direct children, reaching
    // ones made after it was disabled; an enabled gate changes nothing.
    if (!IsContentEnabled())
        SetContentEnabled(false);
}

void CContentLock::SetContentEnabled(bool bEnabled)
{
    for (QWidget* w : m_pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Top-level windows such as the popups and dialogs, and every kept child, are skipped.
        if (w->isWindow() || std::find(m_keep.begin(), m_keep.end(), w) != m_keep.end())
            continue;
        w->setEnabled(bEnabled);
    }
}

void CContentLock::LockPanel(QDialog* pDlg)
{
    m_bPanelLocked = true;
    m_pGate->setEnabled(false);
    // One unlock dialog at a time: a new lock replaces an earlier dialog.
    if (m_pUnlockDlg) {
        m_pUnlockDlg->hide();
        m_pUnlockDlg->deleteLater();
    }
    m_pUnlockDlg = pDlg;
    if (!pDlg)
        return;
    // Its Cancel closes the window; a right password accepts it.
    connect(pDlg, &QDialog::accepted, this, &CContentLock::UnlockPanel);
    CentreOn(pDlg, m_pWindow);
    if (auto* dlg = qobject_cast<CUnlockDlg*>(pDlg))
        dlg->Show();
    else
        pDlg->show();
}

void CContentLock::UnlockPanel()
{
    m_bPanelLocked = false;
    // A busy popup still up keeps the content until it hides.
    if (!m_pConnectInfoDlg->isVisible() && !m_pUpdateDataDlg->isVisible())
        m_pGate->setEnabled(true);
}

void CContentLock::DropPanelLock()
{
    // With no lock held, nothing happens and any dialog is left as it is.
    if (!m_bPanelLocked)
        return;
    if (m_pUnlockDlg) {
        m_pUnlockDlg->hide();
        m_pUnlockDlg->deleteLater();
        m_pUnlockDlg = nullptr;
    }
    // With the dialog gone, this clears the flag and re-enables the gate unless a popup is still
    // up.
    UnlockPanel();
}

void CContentLock::Release()
{
    DropPanelLock();
    // Enables the gate even while a popup is visible or when no lock was held.
    m_pGate->setEnabled(true);
}
