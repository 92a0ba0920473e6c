#pragma once
// Borderless top-level popup that holds a CDropList for a drop-down button.
// It is shown and hidden, never destroyed, while its button lives. A choice
// is sent to the owner button as WM_DROPLIST_SELECT (wParam = entry index).
#include <QWidget>

#include "platform/wndbase.h"

class CDropList;

class CDropListPopup : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    // The owner is the button that receives the choice; it is also the Qt
    // parent, so the popup goes away with it.
    explicit CDropListPopup(QWidget* pOwner);
    ~CDropListPopup() override;

    CDropList* GetList() const { return m_pList; }
    QWidget* GetOwner() const { return m_pOwner; }
    int GetShowStatus() const { return m_nShowStatus; }

    // Places the popup under the owner's rectangle rcOwner (screen
    // coordinates), nHeight high and nWidth wide, overlapping the owner's last
    // pixel row; with bFlipAtWorkArea it opens above the owner when it would
    // pass the bottom of the work area. Returns the rectangle used.
    QRect Place(const QRect& rcOwner, int nWidth, int nHeight, bool bFlipAtWorkArea);

    // Height of the list for nMaxHeight: the entries' height when smaller.
    int ListHeight(int nMaxHeight) const;

    // A selection change in the list: a click, or a key with the pointer
    // inside the popup, is a choice; a key with the pointer elsewhere puts the
    // selection back to the last choice. Headers are never chosen.
    void OnSelChange();

    // Hide when the pointer leaves both the popup and the owner (drop button).
    void SetHideOnLeave(bool b) { m_bHideOnLeave = b; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QWidget* m_pOwner;
    int m_nShowStatus = 0;
    CDropList* m_pList;
    bool m_bHideOnLeave = false;
};
