#pragma once
// Combo box with a flat face: the closed control shows only its current text
// on a plain background (no border, no arrow); the list draws its items in
// the control's own colours with a fixed selection colour, and item heights
// follow the item texts.
#include <QComboBox>

#include "platform/wndbase.h"

class CCustomComboBox : public QComboBox, public CWndBase
{
    Q_OBJECT
public:
    static constexpr COLORREF CLR_SELECTED_ITEM = 0xFF9933;

    explicit CCustomComboBox(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CCustomComboBox() override;

    void SetItemBkColor(const COLORREF& clr) { m_clrItemBk = clr; }
    void SetItemTextColor(const COLORREF& clr) { m_clrItemText = clr; }
    void SetFaceBkColor(const COLORREF& clr);
    void SetFaceTextColor(const COLORREF& clr);
    COLORREF GetItemBkColor() const { return m_clrItemBk; }
    COLORREF GetItemTextColor() const { return m_clrItemText; }
    COLORREF GetFaceBkColor() const { return m_clrFaceBk; }
    COLORREF GetFaceTextColor() const { return m_clrFaceText; }
    void SetFaceMargins(int nX, int nY);
    void SetItemMargins(int nX, int nY);
    int GetItemMarginX() const { return m_nItemMarginX; }
    int GetItemMarginY() const { return m_nItemMarginY; }

    // Case-sensitive byte order of two item texts; an empty text compares
    // equal to any other.
    static int CompareItem(const QString& a, const QString& b);
    // Height of a list item: its text's height × 3 / 2.
    int MeasureItem(int nIndex) const;

    // The face's text (the newly selected item's text after a choice).
    QString GetWindowText() const { return m_strFace; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void OnSelChange(int nIndex);

    COLORREF m_clrItemBk = 0xFFFFFF;
    COLORREF m_clrItemText = 0x000000;
    COLORREF m_clrFaceBk = 0xFFFFFF;
    COLORREF m_clrFaceText = 0x000000;
    bool m_bTracking = false;
    int m_nFaceMarginX = 0;
    int m_nFaceMarginY = 0;
    int m_nItemMarginX = 0;
    int m_nItemMarginY = 0;
    QString m_strFace;
};
