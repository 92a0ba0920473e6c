/*
 * Each entry lives in two stores: the QListWidget item holds its text, and m_listItems holds its
 * DropListItem record at the same index. Every add, insert, delete and reset changes both stores,
 * so GetItem(row) describes that row. A private delegate paints each row from its record at one
 * uniform height, which SetListFont sets. Selection is always set through SelectSilently. A
 * pointer move only highlights. A left press, or a key that changes the row, calls the popup's
 * OnSelChange, which decides whether that counts as a choice.
 */
#include "controls/droplist.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "controls/droplistpopup.h"
#include "controls/skin.h"
#include "platform/dialogunits.h"

namespace {
// Frame drawn round every row; it equals the list's default background.
constexpr COLORREF CLR_ITEM_FRAME = 0x32221B;

class CDropListDelegate : public QAbstractItemDelegate
{
public:
    explicit CDropListDelegate(CDropList* list)
        : QAbstractItemDelegate(list)
        , m_pList(list)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row with no record is left undrawn.
        const DropListItem* rec = m_pList->GetItem(index.row());
        if (!rec)
            return;
        const bool bHighlight = option.state & QStyle::State_Selected;
        const bool bHeader = rec->bHeader != 0;
        // Frame and fill reach one pixel beyond the row on each side; ItemTextRect works from the
        // same enlarged rectangle.
        const QRect r = option.rect.adjusted(-1, -1, 1, 1);
        COLORREF clrText = rec->clrText;
        COLORREF clrFill = m_pList->GetBkColor();
        // Headers never take the selection colours, so a highlighted header looks the same as an
        // unhighlighted one.
        if (bHighlight && !bHeader) {
            clrFill = m_pList->GetSelColor();
            clrText = rec->clrHighlightText;
        }
        p->save();
        p->setPen(ColorFromRef(CLR_ITEM_FRAME));
        p->setBrush(ColorFromRef(clrFill));
        p->drawRect(r.adjusted(0, 0, -1, -1));
        const QRect rcText = CDropList::ItemTextRect(option.rect);
        const QString text = index.data().toString();
        p->setPen(ColorFromRef(clrText));
        if (!bHeader) {
            p->setFont(m_pList->GetListFont());
            const QFontMetrics fm(m_pList->GetListFont());
            p->drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        fm.elidedText(text, Qt::ElideRight, rcText.width()));
        } else {
            // A header is a bold title followed by a rule to the list's right edge.
            p->setFont(m_pList->GetBoldFont());
            const QFontMetrics fm(m_pList->GetBoldFont());
            const int w = fm.horizontalAdvance(text);
            // Centred vertically in the enlarged rectangle, not in the row itself.
            const int nTextTop = r.top() + (r.height() - fm.height()) / 2;
            const QRect rcTitle(rcText.left(), nTextTop, w, fm.height());
            p->drawText(rcTitle, Qt::AlignCenter | Qt::TextSingleLine, text);
            const int y = rcTitle.center().y();
            // The rule runs from 3 px past the title to 2 px short of the viewport's right edge.
            // Example: viewport 200, title right at 190 gives a rule from 193 to 198; it is
            // skipped when there is no room.
            const int x1 = m_pList->viewport()->width() - 2;
            if (rcTitle.right() + 3 < x1)
                p->drawLine(rcTitle.right() + 3, y, x1, y);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Every row reports the viewport width and the one list-wide item height, which
        // setUniformItemSizes relies on.
        return QSize(m_pList->viewport()->width(), m_pList->GetItemHeight());
    }

private:
    CDropList* m_pList;
};
} // namespace

CDropList::CDropList(CDropListPopup* popup)
    : QListWidget(popup)
    , m_pPopup(popup)
{
    // Gives the name "droplist1825".
    setObjectName(QStringLiteral("droplist%1").arg(IDC_DROPLIST));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // Tracking on both the list and its viewport makes mouseMoveEvent fire with no button held,
    // which drives the hover highlight.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new CDropListDelegate(this));
    // Applies the default m_clrBk before any caller changes it.
    ApplyColors();
}

CDropList::~CDropList() = default;

QRect CDropList::ItemTextRect(const QRect& rcItem)
{
    // The item is drawn one pixel larger on every side.
    const QRect r = rcItem.adjusted(-1, -1, 1, 1);
    // Example: row (0,20,200,16) enlarges to x -1..200 and y 19..36. The text rectangle starts at
    // x 4 with width 200+1-5-4 = 192, so it spans x 4..195 over 18 px of height. The left edge is
    // fixed at 4 whatever the row's own left.
    return QRect(4, r.top(), std::max(0, r.right() + 1 - 5 - 4), r.height());
}

void CDropList::ApplyColors()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ColorFromRef(m_clrBk));
    pal.setColor(QPalette::Window, ColorFromRef(m_clrBk));
    setPalette(pal);
    // The scroll bar in the skin's field colours.
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 12px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; min-height: 12px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }")
            .arg(ColorFromRef(SKIN_CLR_FIELD_BK).name(), ColorFromRef(SKIN_CLR_FIELD_FRAME).lighter(140).name()));
}

int CDropList::AddString(const QString& strText)
{
    // The first plain entry opens group 1 without a header. Just before the second is added, the
    // last choice is selected silently, but only if that index already exists, e.g. 0.
    if (m_listItems.empty())
        ++m_nGroupCount;
    else if (m_listItems.size() == 1)
        SelectSilently(m_nLastChoice);
    m_listItems.push_back(DropListItem{});
    addItem(strText);
    return count() - 1;
}

int CDropList::AddItem(const QString& strText, int nGroup, COLORREF clrText, COLORREF clrHighlightText)
{
    // Example with 2 groups: nGroup 3 opens group 3 and makes this entry its header; nGroup 4
    // gives LB_ERR; nGroup 1 or 2 adds a plain entry. Entries always go to the end, so the group
    // number only decides whether a header opens.
    if (nGroup > m_nGroupCount + 1)
        return LB_ERR;
    DropListItem rec{0, clrText, clrHighlightText};
    if (nGroup == m_nGroupCount + 1) {
        ++m_nGroupCount;
        rec.bHeader = 1;
    }
    m_listItems.push_back(rec);
    addItem(strText);
    return count() - 1;
}

int CDropList::InsertString(int nIndex, const QString& strText)
{
    if (nIndex == -1)
        nIndex = count();
    if (nIndex < 0 || nIndex > count())
        return LB_ERR;
    // Inserted entries get the default record: not a header, white text.
    m_listItems.insert(m_listItems.begin() + nIndex, DropListItem{});
    insertItem(nIndex, strText);
    return nIndex;
}

int CDropList::DeleteString(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return LB_ERR;
    m_listItems.erase(m_listItems.begin() + nIndex);
    // takeItem only detaches the item from the widget; delete frees it.
    delete takeItem(nIndex);
    return count();
}

void CDropList::ResetContent()
{
    m_listItems.clear();
    // Groups and the last choice start over, so the next AddString opens group 1 again.
    m_nGroupCount = 0;
    m_nLastChoice = 0;
    clear();
}

void CDropList::SetListFont(const QFont& font, bool bRedraw, int nCellHeight)
{
    // The flag outlives ResetContent, so once a font is set it stays for the list's life.
    if (m_bFontSet)
        return;
    m_bFontSet = true;
    m_font = font;
    setFont(font);
    m_boldFont = font;
    m_boldFont.setWeight(QFont::Bold);
    // Example: a 15 px cell makes rows 15 high; 0 uses the font's measured line height.
    m_nItemHeight = nCellHeight > 0 ? nCellHeight : QFontMetrics(font).height();
    // Lays the rows out again so the delegate's new height takes effect.
    doItemsLayout();
    if (bRedraw)
        viewport()->update();
}

const DropListItem* CDropList::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= int(m_listItems.size()))
        return nullptr;
    return &m_listItems[size_t(nIndex)];
}

const DropListItem* CDropList::GetCurrentItem() const { return GetItem(GetCurSel()); }

void CDropList::SetBkColor(COLORREF clr)
{
    m_clrBk = clr;
    ApplyColors();
    viewport()->update();
}

void CDropList::SetSelColor(COLORREF clr)
{
    m_clrSel = clr;
    viewport()->update();
}

int CDropList::GetCurSel() const
{
    const QList<QListWidgetItem*> sel = selectedItems();
    // Single selection mode, so the first selected item is the only one.
    return sel.isEmpty() ? LB_ERR : row(sel.first());
}

int CDropList::SetCurSel(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return LB_ERR;
    SelectSilently(nIndex);
    return nIndex;
}

QString CDropList::GetText(int nIndex) const
{
    const QListWidgetItem* it = item(nIndex);
    return it ? it->text() : QString();
}

void CDropList::SelectSilently(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return;
    // ClearAndSelect makes the row both current and the only selected row. Qt's own change signals
    // still fire; only the popup is not told.
    setCurrentRow(nIndex, QItemSelectionModel::ClearAndSelect);
}

void CDropList::mouseMoveEvent(QMouseEvent* e)
{
    // The entry under the pointer is highlighted; nobody is told.
    const int nRow = row(itemAt(e->position().toPoint()));
    if (nRow >= 0 && nRow != GetCurSel())
        SelectSilently(nRow);
    // Accepted without calling the base class, so QListWidget's own drag-selection never runs.
    e->accept();
}

void CDropList::mousePressEvent(QMouseEvent* e)
{
    // Non-left presses are swallowed and change nothing.
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    const int nRow = row(itemAt(e->position().toPoint()));
    e->accept();
    if (nRow < 0)
        return;
    // Selects first, because OnSelChange reads the choice back through GetCurSel.
    SelectSilently(nRow);
    if (m_pPopup)
        m_pPopup->OnSelChange();
}

// Releases and double clicks are swallowed, so the base class never reselects or emits click
// signals for them.
void CDropList::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void CDropList::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void CDropList::keyPressEvent(QKeyEvent* e)
{
    const int nBefore = GetCurSel();
    QListWidget::keyPressEvent(e);
    // Keys move the current entry; keep the selection on it.
    const int nCurrent = currentRow();
    // Compared with the selection before the key, so a key that leaves the row where it was
    // reports nothing. Example: Down on row 2 moves to row 3 and calls OnSelChange once.
    if (nCurrent >= 0 && nCurrent != nBefore) {
        SelectSilently(nCurrent);
        if (m_pPopup)
            m_pPopup->OnSelChange();
    }
}
