/*
 * Uses a QTreeWidget as a flat report list, with top-level items as rows and no root decoration.
 * The whole row is selected, and only one row at a time. InsertColumn stores each heading and
 * alignment in the header's own lists. drawRow paints every cell itself from those alignments and
 * from four vectors of colour entries. The Set*Color calls only append to these vectors, and
 * lookups scan them with Find. Row height comes from a delegate that reads m_nRowHeight by
 * reference.
 */
#include "controls/listctrlcl.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "controls/headerctrlcl.h"
#include "platform/dialogunits.h"

namespace {
// Row height: a fixed height when set, else the view's own.
class CRowHeightDelegate : public QStyledItemDelegate
{
public:
    // The reference to the list's m_nRowHeight lets SetRowHeight take effect without touching the
    // delegate.
    CRowHeightDelegate(const int& nRowHeight, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_nRowHeight(nRowHeight)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // A height of 0 or less keeps the style's own height.
        if (m_nRowHeight > 0)
            s.setHeight(m_nRowHeight);
        return s;
    }

private:
    const int& m_nRowHeight;
};
} // namespace

CListCtrlCl::CListCtrlCl(QWidget* parent, int nCtrlId)
    : QTreeWidget(parent)
    , CWndBase(this)
    , m_pHeader(new CHeaderCtrlCl(this))
{
    SetDlgCtrlID(nCtrlId);
    setHeader(m_pHeader);
    // The list starts with no columns, so each InsertColumn call adds exactly one.
    setColumnCount(0);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setItemDelegate(new CRowHeightDelegate(m_nRowHeight, this));
    // The last section keeps its set width. The header then paints the rest of its width as its
    // ramp strip.
    m_pHeader->setStretchLastSection(false);
}

CListCtrlCl::~CListCtrlCl() = default;

QFont CListCtrlCl::CellFont(int nHeight, int nWidth)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    if (nHeight > 0)
        f.setPixelSize(nHeight);
    // The face's average character is about half its height wide.
    if (nWidth > 0 && nHeight > 0)
        f.setStretch(std::clamp(200 * nWidth / nHeight, 1, 4000));
    return f;
}

int CListCtrlCl::InsertColumn(int nCol, const QString& strHeading, int nFormat, int nWidth, int nSubItem)
{
    (void)nSubItem;
    // Headings and alignment characters are appended, not inserted at nCol. The header and drawRow
    // index them by column, so they only match when columns are added left to right.
    m_pHeader->m_arrHeadings.append(strHeading);
    QChar align = u'1';
    // Any other format value stays centred ('1').
    if (nFormat == LVCFMT_LEFT)
        align = u'0';
    else if (nFormat == LVCFMT_CENTER)
        align = u'1';
    else if (nFormat == LVCFMT_RIGHT)
        align = u'2';
    m_pHeader->m_strAlign.append(align);

    const int n = columnCount();
    // An index past the end appends the column: nCol 7 with 3 columns becomes 3. The clamped index
    // is the one returned.
    nCol = std::clamp(nCol, 0, n);
    setColumnCount(n + 1);
    QTreeWidgetItem* h = headerItem();
    // Header texts from nCol onward move one place right to open the slot. Text already set in
    // rows keeps its column index.
    for (int c = n; c > nCol; --c)
        h->setText(c, h->text(c - 1));
    h->setText(nCol, strHeading);
    if (nWidth >= 0)
        setColumnWidth(nCol, nWidth);
    return nCol;
}

int CListCtrlCl::InsertItem(int nItem, const QString& strText)
{
    // nItem equal to the row count appends the row. A negative index or one past the end gives -1.
    if (nItem < 0 || nItem > topLevelItemCount())
        return -1;
    auto* item = new QTreeWidgetItem;
    item->setText(0, strText);
    insertTopLevelItem(nItem, item);
    return nItem;
}

bool CListCtrlCl::SetItemText(int nItem, int nSubItem, const QString& strText)
{
    QTreeWidgetItem* item = topLevelItem(nItem);
    if (!item || nSubItem < 0 || nSubItem >= columnCount())
        return false;
    item->setText(nSubItem, strText);
    return true;
}

QString CListCtrlCl::GetItemText(int nItem, int nSubItem) const
{
    const QTreeWidgetItem* item = topLevelItem(nItem);
    if (!item || nSubItem < 0 || nSubItem >= columnCount())
        return QString();
    return item->text(nSubItem);
}

void CListCtrlCl::SetHeaderBkColor(int nR, int nG, int nB, int nStep)
{
    m_pHeader->m_nR = nR;
    m_pHeader->m_nG = nG;
    m_pHeader->m_nB = nB;
    m_pHeader->m_nGradStep = nStep;
    // Only the header's viewport is repainted, because nothing about the list itself changes.
    m_pHeader->viewport()->update();
}

void CListCtrlCl::SetHeaderHeight(float fFactor)
{
    m_pHeader->m_fHeightFactor = fFactor;
    // The new factor changes the header's sizeHint. updateGeometry makes the header be measured
    // again, and updateGeometries lays out the header and viewport to the new height.
    m_pHeader->updateGeometry();
    updateGeometries();
}

void CListCtrlCl::SetHeaderFontHW(int nHeight, int nWidth)
{
    m_pHeader->m_nFontHeight = nHeight;
    m_pHeader->m_nFontWidth = nWidth;
    m_pHeader->viewport()->update();
}

void CListCtrlCl::SetHeaderTextColor(COLORREF clr)
{
    m_pHeader->m_clrText = clr;
    m_pHeader->viewport()->update();
}

bool CListCtrlCl::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    viewport()->update();
    return true;
}

void CListCtrlCl::SetFontHW(int nHeight, int nWidth)
{
    m_nFontHeight = nHeight;
    m_nFontWidth = nWidth;
    viewport()->update();
}

void CListCtrlCl::SetRowHeight(int n)
{
    m_nRowHeight = n;
    // Measure the rows again.
    scheduleDelayedItemsLayout();
    doItemsLayout();
}

// Column entries store row 0, which Find ignores because bCell is false for them.
void CListCtrlCl::SetColColor(int nCol, COLORREF clr) { m_listColColor.push_back({0, nCol, clr}); }
void CListCtrlCl::SetItemColor(int nCol, int nRow, COLORREF clr) { m_listItemColor.push_back({nRow, nCol, clr}); }
void CListCtrlCl::SetColTextColor(int nCol, COLORREF clr) { m_listColTextColor.push_back({0, nCol, clr}); }
void CListCtrlCl::SetItemTextColor(int nCol, int nRow, COLORREF clr)
{
    m_listItemTextColor.push_back({nRow, nCol, clr});
}

// The first matching entry wins: a colour set again for the same column or
// cell does not replace the first one.
bool CListCtrlCl::Find(const std::vector<ColorEntry>& list, int nCol, int nRow, bool bCell, COLORREF& clr)
{
    for (const ColorEntry& e : list) {
        // With bCell false only the column must match, which is how column entries are found.
        if (e.nCol == nCol && (!bCell || e.nRow == nRow)) {
            clr = e.clr;
            return true;
        }
    }
    return false;
}

bool CListCtrlCl::FindColColor(int nCol, COLORREF& clr) const { return Find(m_listColColor, nCol, 0, false, clr); }
bool CListCtrlCl::FindItemColor(int nCol, int nRow, COLORREF& clr) const
{
    return Find(m_listItemColor, nCol, nRow, true, clr);
}
bool CListCtrlCl::FindColTextColor(int nCol, COLORREF& clr) const
{
    return Find(m_listColTextColor, nCol, 0, false, clr);
}
bool CListCtrlCl::FindItemTextColor(int nCol, int nRow, COLORREF& clr) const
{
    return Find(m_listItemTextColor, nCol, nRow, true, clr);
}

void CListCtrlCl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int nRow = index.row();
    const QTreeWidgetItem* item = topLevelItem(nRow);
    if (!item)
        return;
    // A selected row takes the highlight colour and skips every background colour entry. Text
    // colours still apply to it.
    const bool bSelected = selectionModel() && selectionModel()->isRowSelected(nRow, index.parent());
    const QFont cellFont = CellFont(m_nFontHeight, m_nFontWidth);
    const int nGuiTextHeight = QFontMetrics(QApplication::font()).height();
    painter->save();
    for (int c = 0; c < columnCount(); ++c) {
        QRect cell(columnViewportPosition(c), option.rect.top(), columnWidth(c), option.rect.height());
        QRect fill = cell;
        // The first column's fill also covers the 2 pixels to its left.
        if (c == 0)
            fill.setLeft(fill.left() - 2);
        COLORREF clr = 0;
        if (bSelected) {
            painter->fillRect(fill, palette().color(QPalette::Highlight));
        } else {
            painter->fillRect(fill, palette().color(QPalette::Base));
            // Layers go palette base, then column colour, then cell colour, so a cell colour shows
            // over its column's colour.
            if (FindColColor(c, clr))
                painter->fillRect(fill, ColorFromRef(clr));
            if (FindItemColor(c, nRow, clr))
                painter->fillRect(fill, ColorFromRef(clr));
        }
        const QString& align = m_pHeader->m_strAlign;
        const QChar a = c < align.size() ? align.at(c) : QChar(u'1');
        const int flags = a == u'0' ? Qt::AlignLeft : a == u'2' ? Qt::AlignRight : Qt::AlignHCenter;
        // The offset comes from the application font's height, not cellFont's. A 24-pixel row with
        // a 16-pixel font moves the text down 4.
        cell.translate(0, (cell.height() - nGuiTextHeight) / 2);

        COLORREF clrText = m_clrText;
        if (FindColTextColor(c, clr))
            clrText = clr;
        // The text colour is chosen in the same order: the list colour, then the column colour,
        // then the cell colour.
        if (FindItemTextColor(c, nRow, clr))
            clrText = clr;
        painter->setPen(ColorFromRef(clrText));
        painter->setFont(cellFont);
        // Only the first 255 characters of a cell are drawn.
        painter->drawText(cell, flags | Qt::AlignTop | Qt::TextSingleLine, item->text(c).left(255));
    }
    painter->restore();
}
