#pragma once
// The busy popup of every read, recall and upload: one line, "Data update,
// please wait...", blinking grey/white on dark grey while the owner (the
// main window) is disabled. It can hide itself after a given time.
//
// The owner is disabled by Show and enabled again by Hide, except while the
// lock query says the owner must stay disabled (a locked front panel): a
// hide never undoes that.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "platform/wndbase.h"

class CStaticTrans;

class CConnectInfoDlg : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 148;
    static constexpr int IDC_INFO_TEXT = 6523;
    static constexpr unsigned IDT_BUSY_BLINK = 8;    // 200 ms
    static constexpr unsigned IDT_BUSY_AUTOHIDE = 9; // the auto-hide time, once
    static constexpr int kBlinkMs = 200;
    static constexpr COLORREF kBackColor = 0x646464;
    static constexpr COLORREF kTextGrey = 0x969696;
    static constexpr COLORREF kTextWhite = 0xFFFFFF;

    // Created hidden. strText: the line shown (the current UI text set's
    // "Data update, please wait...").
    explicit CConnectInfoDlg(QWidget* pOwner,
                             const QString& strText = QStringLiteral("Data update, please wait..."));

    void Show();
    void Hide();
    // Auto-hide for the next show: on for 1 ms or more, off otherwise.
    void SetAutoHide(int ms);
    // Centres the popup on the given window (the owner when null).
    void CenterWindow(QWidget* pOn = nullptr);

    // True while the owner must stay disabled whatever the popup does.
    void SetLockQuery(std::function<bool()> fnOwnerLocked) { m_fnOwnerLocked = std::move(fnOwnerLocked); }

    void OnTimer(unsigned id) override;

    CStaticTrans* Label() const { return m_lblInfo; }
    QWidget* Owner() const { return m_pOwner; }
    int GetBlinkCount() const { return m_nBlinkCount; }
    bool IsAutoHide() const { return m_bAutoHide; }
    int GetAutoHideTime() const { return m_nAutoHideTime; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void EnableOwner();

    QPointer<QWidget> m_pOwner;
    CStaticTrans* m_lblInfo = nullptr;
    int m_nBlinkCount = 0;
    bool m_bAutoHide = false;
    int m_nAutoHideTime = 0;
    std::function<bool()> m_fnOwnerLocked;
};
