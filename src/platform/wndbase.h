#pragma once
// What every window of the program carries besides its QWidget: a control id,
// numbered timers, and message dispatch. Mixed into QWidget subclasses:
//   class CMusicDlg : public QWidget, public CWndBase { ... CWndBase(this) ... }
#include "platform/msghandler.h"
#include "platform/timermap.h"

class QWidget;

class CWndBase : public CMsgHandler
{
public:
    explicit CWndBase(QWidget* self);
    ~CWndBase() override;

    int GetDlgCtrlID() const { return m_nCtrlId; }
    void SetDlgCtrlID(int id) { m_nCtrlId = id; }

    void SetTimer(unsigned id, int msec) { m_timers->SetTimer(id, msec); }
    void KillTimer(unsigned id) { m_timers->KillTimer(id); }
    bool IsTimerActive(unsigned id) const { return m_timers->IsActive(id); }
    virtual void OnTimer(unsigned id) { (void)id; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Post / send to this window's parent widget (controls notify their dialog).
    bool PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);

    QWidget* Self() const { return m_self; }

private:
    QWidget* m_self;
    CTimerMap* m_timers;
    int m_nCtrlId = 0;
};
