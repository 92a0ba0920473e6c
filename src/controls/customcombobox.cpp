/*
 * Implements an owner-drawn combo box. paintEvent paints the closed face as a filled rectangle
 * with the current entry's text, which OnSelChange caches in m_strFace whenever the current index
 * changes. CItemDelegate paints the popup rows. The delegate reads colours, margins and row height
 * back from the combo, so the combo's setters affect both. CompareItem orders two texts by their
 * Latin-1 bytes.
 */
#include "controls/customcombobox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/dialogunits.h"

namespace {
// Row painter that gives every row the combo's colours and margins; the combo is its QObject
// parent, so it is deleted with the combo.
class CItemDelegate : public QStyledItemDelegate
{
public:
    explicit CItemDelegate(CCustomComboBox* combo)
        : QStyledItemDelegate(combo)
        , m_pCombo(combo)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Hovered rows take the selected colour too, so the row under the pointer is marked.
        const bool bSelected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        p->fillRect(option.rect, ColorFromRef(bSelected ? CCustomComboBox::CLR_SELECTED_ITEM
                                                        : m_pCombo->GetItemBkColor()));
        // An invalid index still gets its background, but no text.
        if (!index.isValid())
            return;
        p->save();
        p->setPen(ColorFromRef(m_pCombo->GetItemTextColor()));
        p->setFont(m_pCombo->font());
        const QRect r = option.rect.adjusted(m_pCombo->GetItemMarginX(), m_pCombo->GetItemMarginY(),
                                             -m_pCombo->GetItemMarginX(), -m_pCombo->GetItemMarginY());
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Row height comes from MeasureItem, while the width stays the style's.
        if (index.isValid())
            s.setHeight(m_pCombo->MeasureItem(index.row()));
        return s;
    }

private:
    CCustomComboBox* m_pCombo;
};
} // namespace

CCustomComboBox::CCustomComboBox(QWidget* parent, int nCtrlId)
    : QComboBox(parent)
    , CWndBase(this)
{
    SetDlgCtrlID(nCtrlId);
    setItemDelegate(new CItemDelegate(this));
    // Every index change, whether by the user or by code, refreshes the face text.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) { OnSelChange(i); });
}

CCustomComboBox::~CCustomComboBox() = default;

void CCustomComboBox::SetFaceBkColor(const COLORREF& clr)
{
    m_clrFaceBk = clr;
    update();
}

void CCustomComboBox::SetFaceTextColor(const COLORREF& clr)
{
    m_clrFaceText = clr;
    update();
}

void CCustomComboBox::SetFaceMargins(int nX, int nY)
{
    m_nFaceMarginX = nX;
    m_nFaceMarginY = nY;
    update();
}

void CCustomComboBox::SetItemMargins(int nX, int nY)
{
    m_nItemMarginX = nX;
    m_nItemMarginY = nY;
}

int CCustomComboBox::CompareItem(const QString& a, const QString& b)
{
    // An empty text compares equal to anything.
    if (a.isEmpty() || b.isEmpty())
        return 0;
    // Compares the case-sensitive byte order of the Latin-1 forms and reduces the result to -1, 0
    // or 1.
    const QByteArray ba = a.toLatin1(), bb = b.toLatin1();
    const int c = ba.compare(bb, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CCustomComboBox::MeasureItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= count())
        return 0;
    const QFontMetrics fm(font());
    // Returns one and a half times the text's bounding height, integer-divided, so a 13 px
    // bounding box gives a 19 px row; an index out of range gives 0.
    return fm.boundingRect(itemText(nIndex)).height() * 3 / 2;
}

void CCustomComboBox::OnSelChange(int nIndex)
{
    // Index -1, as reported when the combo is cleared, empties the face.
    m_strFace = nIndex >= 0 && nIndex < count() ? itemText(nIndex) : QString();
    update();
}

void CCustomComboBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(m_clrFaceBk));
    // The face draws no arrow or frame; the text is inset by the face margins and kept to a single
    // line.
    const QRect r = rect().adjusted(m_nFaceMarginX, m_nFaceMarginY, -m_nFaceMarginX, -m_nFaceMarginY);
    p.setFont(font());
    p.setPen(ColorFromRef(m_clrFaceText));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_strFace);
}

// The look is the same in every mouse state; the redraws only keep the face
// current while the list opens and closes.
void CCustomComboBox::enterEvent(QEnterEvent* e)
{
    m_bTracking = true;
    update();
    QComboBox::enterEvent(e);
}

void CCustomComboBox::leaveEvent(QEvent* e)
{
    m_bTracking = false;
    update();
    QComboBox::leaveEvent(e);
}

void CCustomComboBox::mousePressEvent(QMouseEvent* e)
{
    update();
    QComboBox::mousePressEvent(e);
}

void CCustomComboBox::mouseReleaseEvent(QMouseEvent* e)
{
    update();
    QComboBox::mouseReleaseEvent(e);
}
