#pragma once
// Skinned drop-down button: shows the current entry as its caption over a skin
// bitmap and opens a popup list (CDropListPopup) when pressed. A choice in the
// list, or a wheel step over the button, sets the caption and POSTS
// WM_DROPLIST_SELECT to the parent with wParam = the notify id given to
// CreateList and lParam = the entry's index. SetCurSel notifies nobody.
#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QRect>

#include "controls/droplistbutton.h"

class CComboxBtn : public CDropListButton
{
    Q_OBJECT
public:
    static constexpr int LB_ERR = -1;

    explicit CComboxBtn(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CComboxBtn() override;

    // Takes the size of the normal bitmap (195 and 196 are 70 × 19).
    void SetBitmaps(UINT nNormalID, UINT nHoverID);
    // Creates the popup with its list (width = the button's width now);
    // notifications always go to the button's parent widget.
    bool CreateList(QWidget* pParent, UINT nNotifyID);
    void SetTextColor(COLORREF clrNormal, COLORREF clrHover);
    void ResetContent();
    int AddString(const QString& strText);
    int InsertString(int nIndex, const QString& strText);
    void SetListWidth(int nWidth) { m_nListWidth = nWidth; }
    void SetHoverFocus(bool b) { m_bHoverFocus = b; }
    // Selects nIndex and shows its text, repainting at once; no notification.
    // An index outside the list changes nothing.
    void SetCurSel(int nIndex);
    int GetCurSel() const;

    void SetHighlight(bool b);
    void SetHighlightLook(UINT nBitmapID, COLORREF clr);
    void SetDisabledBitmap(UINT nBitmapID) { m_nDisabledID = nBitmapID; }
    void SetFonts(const QFont& fontNormal, const QFont& fontHover);

    // The bitmap id of the look the button shows now (0 when unset).
    UINT CurrentBitmapId() const;
    // Where the caption is drawn (left of the arrow) and in which font: the
    // look's font, or a smaller size of it when the caption is too long for
    // that room, so a long entry on a narrow face reads whole.
    QRect CaptionRect() const;
    QFont CaptionFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void ShowChoice(const QString& strText) override;

private:
    void DrawButton(QPainter& p);

    int m_nButtonKind = 0; // built in code as a push button: the control draws itself
    UINT m_nNormalID = 0;
    UINT m_nHoverID = 0;
    UINT m_nHighlightID = 0; // stored, never drawn
    UINT m_nDisabledID = 0;
    COLORREF m_clrNormal = 0xFFFFFF;
    COLORREF m_clrHover = 0xFFFFFF;
    COLORREF m_clrHighlight = 0x0000FF;
    COLORREF m_clrDisabled = 0x9B9B9B;
    QFont m_fontNormal;
    QFont m_fontHover;
    bool m_bHighlight = false;
    QCursor m_hHandCursor;
    bool m_bHasHandCursor = false;
    bool m_bHandCursor = true;
    int m_nWheelDelta = 0;
    bool m_bHoverFocus = false;
    QPoint m_ptLastMouse;
};
