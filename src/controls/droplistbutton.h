#pragma once
// What the drop-down buttons share: the popup list (CDropListPopup) they
// own, opening and closing it on a left press, placing it under the button,
// and turning the list's WM_DROPLIST_SELECT into a WM_DROPLIST_SELECT POSTED
// to the parent (wParam = the notify id, lParam = the entry's index). Each
// button draws itself and keeps its own hover rules.
#include <QAbstractButton>
#include <QRect>

#include "platform/wndbase.h"

class CDropList;
class CDropListPopup;

class CDropListButton : public QAbstractButton, public CWndBase
{
    Q_OBJECT
public:
    ~CDropListButton() override;

    void ShowList();
    CDropListPopup* GetPopup() const { return m_pPopup; }
    CDropList* GetList() const;
    bool IsHover() const { return m_bHover; }
    QRect GetPopupRect() const { return m_rcPopup; }
    int GetListWidth() const { return m_nListWidth; }
    int GetMaxListHeight() const { return m_nMaxListHeight; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // nMaxListHeight: the tallest the list may grow; bFlipAtWorkArea: the
    // popup may open above the button when there is no room below.
    CDropListButton(QWidget* parent, int nCtrlId, int nMaxListHeight, bool bFlipAtWorkArea);

    // Makes the popup on first use; the list is as wide as the button now.
    CDropListPopup* MakePopup(UINT nNotifyID);
    // The list's entry nIndex was chosen: show it before the parent hears of it.
    virtual void ShowChoice(const QString& strText) = 0;
    UINT GetNotifyID() const { return m_nNotifyID; }
    // The button's rectangle as last seen (set up, resized).
    QRect ClientRect() const { return m_rcClient; }

    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    int m_nListWidth = 0;
    bool m_bHover = false;

private:
    void OnDropListSelect(int nIndex);

    int m_nMaxListHeight;
    bool m_bFlipAtWorkArea;
    UINT m_nNotifyID = 0;
    CDropListPopup* m_pPopup = nullptr;
    QRect m_rcClient;
    QRect m_rcPopup;
};
