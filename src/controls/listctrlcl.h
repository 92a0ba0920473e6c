#pragma once
// Owner-drawn report list: every cell can have its own background and text
// colour (per column or per cell), rows can have a fixed height, cells are
// drawn in a font of settable size, and the column header is a CHeaderCtrlCl.
#include <QTreeWidget>
#include <vector>

#include "platform/wndbase.h"

class CHeaderCtrlCl;

class CListCtrlCl : public QTreeWidget, public CWndBase
{
    Q_OBJECT
public:
    enum { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

    explicit CListCtrlCl(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CListCtrlCl() override;

    // Columns are expected left to right; nFormat picks the alignment of the
    // column's heading and cells (exactly LEFT, CENTER or RIGHT, else centre).
    int InsertColumn(int nCol, const QString& strHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int GetColumnCount() const { return columnCount(); }

    // Rows. Out-of-range rows and columns are refused (−1 / false / empty text).
    int InsertItem(int nItem, const QString& strText);
    bool SetItemText(int nItem, int nSubItem, const QString& strText);
    QString GetItemText(int nItem, int nSubItem) const;
    int GetItemCount() const { return topLevelItemCount(); }
    void DeleteAllItems() { clear(); }

    void SetHeaderBkColor(int nR, int nG, int nB, int nStep);
    void SetHeaderHeight(float fFactor);
    void SetHeaderFontHW(int nHeight, int nWidth);
    void SetHeaderTextColor(COLORREF clr);
    bool SetTextColor(COLORREF clr);
    void SetFontHW(int nHeight, int nWidth);
    void SetRowHeight(int n);
    int GetRowHeight() const { return m_nRowHeight; }

    void SetColColor(int nCol, COLORREF clr);
    void SetItemColor(int nCol, int nRow, COLORREF clr);
    void SetColTextColor(int nCol, COLORREF clr);
    void SetItemTextColor(int nCol, int nRow, COLORREF clr);
    bool FindColColor(int nCol, COLORREF& clr) const;
    bool FindItemColor(int nCol, int nRow, COLORREF& clr) const;
    bool FindColTextColor(int nCol, COLORREF& clr) const;
    bool FindItemTextColor(int nCol, int nRow, COLORREF& clr) const;

    CHeaderCtrlCl* Header() const { return m_pHeader; }

    // The cell and heading font: the Chinese UI face at nHeight pixels; a
    // non-zero nWidth narrows or widens the average character to it.
    static QFont CellFont(int nHeight, int nWidth);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct ColorEntry {
        int nRow;
        int nCol;
        COLORREF clr;
    };
    static bool Find(const std::vector<ColorEntry>& list, int nCol, int nRow, bool bCell, COLORREF& clr);

    CHeaderCtrlCl* m_pHeader;
    int m_nRowHeight = 0;
    std::vector<ColorEntry> m_listColColor;
    std::vector<ColorEntry> m_listItemColor;
    std::vector<ColorEntry> m_listColTextColor;
    std::vector<ColorEntry> m_listItemTextColor;
    COLORREF m_clrText = 0x000000;
    int m_nFontHeight = 12;
    int m_nFontWidth = 0;
};
