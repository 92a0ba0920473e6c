#pragma once
// What the busy popups share: a small dark-grey window over the owner with
// one blinking line, the owner disabled while it shows, and an optional
// auto-hide. The popups themselves add their texts and their own hide rules.
//
// The owner is disabled by Show and enabled again by Hide, except while the
// lock query says the owner must stay disabled (a locked front panel): a
// hide never undoes that.
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

#include "platform/wndbase.h"

class CStaticTrans;

class CBusyPopup : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDT_BUSY_BLINK = 8;    // 200 ms
    static constexpr unsigned IDT_BUSY_AUTOHIDE = 9; // the auto-hide time, once
    static constexpr int kBlinkMs = 200;
    static constexpr COLORREF kBackColor = 0x646464;
    static constexpr COLORREF kTextGrey = 0x969696;
    static constexpr COLORREF kTextWhite = 0xFFFFFF;

    virtual void Show();
    virtual void Hide();
    // Centres the popup on the given window (the owner when null).
    void CenterWindow(QWidget* pOn = nullptr);

    // True while the owner must stay disabled whatever the popup does.
    void SetLockQuery(std::function<bool()> fnOwnerLocked) { m_fnOwnerLocked = std::move(fnOwnerLocked); }

    void OnTimer(unsigned id) override;

    CStaticTrans* Label() const { return m_lblText; }
    QWidget* Owner() const { return m_pOwner; }
    int GetBlinkCount() const { return m_nBlinkCount; }
    bool IsAutoHide() const { return m_bAutoHide; }
    int GetAutoHideTime() const { return m_nAutoHideTime; }

protected:
    // Created hidden, sizeDlu wide and high, the line at rcTextDlu (both in
    // dialog units), the line's control id nTextId.
    CBusyPopup(QWidget* pOwner, QSize sizeDlu, const QString& strText, int nTextId, QRect rcTextDlu);

    void ArmAutoHide(bool bOn, int ms)
    {
        m_bAutoHide = bOn;
        m_nAutoHideTime = ms;
    }
    void ResetBlink() { m_nBlinkCount = 0; }
    // The auto-hide time ran out while still armed.
    virtual void OnAutoHide() { Hide(); }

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
