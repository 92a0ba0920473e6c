#pragma once
// The up-down partner of a CNumEdit. It carries the field's index range, steps
// the index on the Up and Down keys in the field (or on clicks on its arrows
// when shown) and tells the parent with WM_COMMAND (its own id, notification
// 0), sent directly. Pages set and read the field's index through it.
#include <QElapsedTimer>
#include <QWidget>

#include "platform/wndbase.h"

class CNumEdit;
class QTimer;

class CNumSpin : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDT_SPIN_REPEAT = 550;

    explicit CNumSpin(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CNumSpin() override;

    virtual void SetBuddy(CNumEdit* pBuddy);
    virtual CNumEdit* GetBuddy() const { return m_pBuddy; }
    virtual void GetRange32(int& lower, int& upper) const;
    // The buddy must be set first: the range is handed on to it and its mode copied.
    virtual void SetRange32(int nMin, int nMax);
    // The buddy's index, re-read from its text when the user typed.
    virtual int GetPos32();
    // Ignored outside the range; sends nothing.
    virtual void SetPos32(int n);
    virtual bool IsBuddyModified() const;

    // One step of the up-down control (+1 up, −1 down). Taken only while the
    // buddy has the keyboard focus (bBuddyFocused); the Up/Down keys arrive in
    // the buddy itself, so they always pass.
    void OnDeltaPos(int iDelta, bool bBuddyFocused);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void OnTimer(unsigned id) override;

private:
    void Notify();
    void OnAutoRepeat();

    CNumEdit* m_pBuddy = nullptr;
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    QWidget* m_pParent = nullptr;
    int m_nRepeatInterval = 400;
    bool m_bHeld = false;
    bool m_bChanged = false;
    int m_nBuddyMode = 0;

    // The native up-down control's own auto-repeat while an arrow is held.
    QTimer* m_pRepeat = nullptr;
    int m_nHeldDelta = 0;
    QElapsedTimer m_heldClock;
};
