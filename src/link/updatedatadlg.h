#pragma once
// The twin of the busy popup for WM_SHOW_UPDATING: "数据更新中，请稍后..."
// blinking on dark grey while the owner is disabled, hidden after its
// auto-hide time or one second after gUpdating drops to 0.
//
// As with CConnectInfoDlg, a hide never enables an owner that the lock
// query says must stay disabled.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "platform/wndbase.h"

class CStaticTrans;

// The updating overlay is wanted (set by the main window, cleared by the
// overlay's auto-hide).
extern int gUpdating;

class CUpdateDataDlg : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 150;
    static constexpr int IDC_UPDATE_TEXT = 6527;
    static constexpr unsigned IDT_BUSY_BLINK = 8;     // 200 ms
    static constexpr unsigned IDT_BUSY_AUTOHIDE = 9;  // the auto-hide time, once
    static constexpr unsigned IDT_BUSY_LATEHIDE = 10; // one second after gUpdating dropped
    static constexpr int kBlinkMs = 200;
    static constexpr int kLateHideMs = 1000;
    static constexpr COLORREF kBackColor = 0x646464;
    static constexpr COLORREF kTextGrey = 0x969696;
    static constexpr COLORREF kTextWhite = 0xFFFFFF;

    explicit CUpdateDataDlg(QWidget* pOwner);

    void Show();
    void Hide();
    // Arms the auto-hide for the next show with ms (0 too).
    void SetAutoHide(int ms);
    void CenterWindow(QWidget* pOn = nullptr);

    void SetLockQuery(std::function<bool()> fnOwnerLocked) { m_fnOwnerLocked = std::move(fnOwnerLocked); }

    void OnTimer(unsigned id) override;

    CStaticTrans* Label() const { return m_lblText; }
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
    CStaticTrans* m_lblText = nullptr;
    int m_nBlinkCount = 0;
    bool m_bAutoHide = false;
    int m_nAutoHideTime = 0;
    std::function<bool()> m_fnOwnerLocked;
};
