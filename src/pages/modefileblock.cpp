/*
 * Builds one PC file block on a page and ties its controls to a CModeFileStore. The list rows
 * mirror the store's names in order, so a row index is a store index. Clicks go through OnRowClick
 * to Select and ShowSelection, and right double-clicks go through eventFilter to Delete. Upload
 * and Save hand the page's read and write functions to the store, and Relist refills the list
 * after a change. SetLanguageTexts empties the list, so a Relist has to follow it.
 */
#include "pages/modefileblock.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/codec/linkstate.h"
#include "pages/pagedlg.h"
#include "pages/uitext.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"

namespace {
// Both the palette and the style sheet use this colour, so the chosen row keeps one colour with or
// without focus.
constexpr COLORREF kClrSelectedRow = RGB(0, 120, 215); // the list's highlight
constexpr int kNoColumnWidth = 50;

QRect ToPixels(const QRect& du)
{
    return CDialogUnits::ToPixelRect(du.x(), du.y(), du.width(), du.height());
}
} // namespace

CModeFileBlock::CModeFileBlock(CPageDlg* pPage, const SModeFileBlockConfig& cfg)
    : m_pPage(pPage)
    , m_bDeleteChoosesRow(cfg.bDeleteChoosesRow)
    , m_store(cfg.kind)
{
    // Each button starts unchecked and has no text until SetLanguageTexts runs.
    auto button = [&](int id, QPoint at) {
        CXPButton* btn =
            pPage->AddButton(id, at.x(), at.y(), cfg.nButtonBitmap0, cfg.nButtonBitmap1, QString(), cfg.clrButtonText);
        btn->SetCheck(0);
        return btn;
    };
    m_listFiles = new QTreeWidget(pPage);
    m_listFiles->setGeometry(ToPixels(cfg.rcList));
    m_listFiles->setColumnCount(2);
    m_listFiles->setRootIsDecorated(false);
    m_listFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listFiles->setAllColumnsShowFocus(true);
    // There is no sideways scrolling: column 0 keeps a fixed width and the last column takes
    // whatever width is left.
    m_listFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listFiles->header()->setStretchLastSection(true);
    m_listFiles->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    QPalette pal = m_listFiles->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::Highlight, ColorFromRef(kClrSelectedRow));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    m_listFiles->setPalette(pal);
    // White text on the cell colour, white grid lines; the chosen row in the
    // highlight colour whether or not the list has the focus.
    m_listFiles->setStyleSheet(QStringLiteral("QTreeView::item { background: rgb(109, 136, 147); color: white; "
                                              "border: 1px solid white; }"
                                              "QTreeView::item:selected { background: %1; }")
                                   .arg(ColorFromRef(kClrSelectedRow).name()));
    // Mouse events arrive at the viewport, not at the tree itself, so the filter sits on the
    // viewport to catch right double-clicks.
    m_listFiles->viewport()->installEventFilter(this);

    m_lblName = pPage->AddLabel(cfg.nLabelId, cfg.rcLabel.x(), cfg.rcLabel.y(), cfg.rcLabel.width(),
                                cfg.rcLabel.height());
    m_editName = new QLineEdit(pPage);
    m_editName->setObjectName(QString::fromLatin1(cfg.pszNameField));
    m_editName->setGeometry(ToPixels(cfg.rcName));
    // This is the same length limit that CheckFileName applies, so the field cannot hold a name
    // that Save would reject for its length.
    m_editName->setMaxLength(CModeFileStore::kMaxNameLen);
    m_btnLoad = button(cfg.nLoadId, cfg.ptLoad);
    m_btnSave = button(cfg.nSaveId, cfg.ptSave);

    // indexOfTopLevelItem gives −1 for an item that is not in the list, and OnRowClick ignores −1.
    connect(m_listFiles, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { OnRowClick(m_listFiles->indexOfTopLevelItem(item)); });
}

CModeFileBlock::~CModeFileBlock() = default;

void CModeFileBlock::SetLanguageTexts()
{
    m_btnLoad->setText(UiText(11, 27));
    m_btnSave->setText(UiText(11, 28));
    m_lblName->setText(UiText(11, 29));
    m_listFiles->clear();
    // The header texts come from UI text group 11, slots 25 and 26. The header is disabled so that
    // it takes no clicks.
    m_listFiles->setHeaderLabels({UiText(11, 25), UiText(11, 26)});
    m_listFiles->header()->setDefaultAlignment(Qt::AlignCenter);
    m_listFiles->setColumnWidth(0, kNoColumnWidth);
    m_listFiles->header()->setEnabled(false);
}

void CModeFileBlock::Relist()
{
    m_store.List();
    m_listFiles->clear();
    const QStringList& names = m_store.Names();
    for (int i = 0; i < names.size(); ++i) {
        // Rows are numbered from 1 and show each name without its extension.
        auto* item = new QTreeWidgetItem({QString::number(i + 1), CModeFileStore::ShownName(names[i])});
        item->setTextAlignment(0, Qt::AlignCenter);
        item->setTextAlignment(1, Qt::AlignCenter);
        m_listFiles->addTopLevelItem(item);
    }
    ShowSelection();
}

void CModeFileBlock::ShowSelection()
{
    // With nothing chosen, SelectedRow is −1 and topLevelItem returns null, so the highlight is
    // cleared.
    QTreeWidgetItem* item = m_listFiles->topLevelItem(m_store.SelectedRow());
    m_listFiles->setCurrentItem(item);
    if (!item)
        m_listFiles->clearSelection();
}

void CModeFileBlock::OnRowClick(int nRow)
{
    if (nRow < 0 || nRow >= m_store.Count())
        return;
    m_store.Select(nRow);
    ShowSelection();
    m_editName->setText(CModeFileStore::ShownName(m_store.SelectedName()));
    m_editName->setFocus(Qt::OtherFocusReason);
}

bool CModeFileBlock::Upload(const std::function<bool(CByteReader&)>& fnRead)
{
    // The connection is checked before any prompt, so the store is not touched while offline.
    if (!gOnline) {
        CPrompt::MessageBox(m_pPage, UiText(13, 2), UiText(13, 3), CPrompt::Ok);
        return false;
    }
    return fnRead && m_store.Load(m_pPage, fnRead);
}

void CModeFileBlock::Save(const std::function<void(CByteWriter&)>& fnWrite)
{
    if (m_store.Save(m_pPage, m_editName->text(), fnWrite))
        Relist();
}

void CModeFileBlock::Delete(int nRow)
{
    if (nRow < 0 || nRow >= m_store.Count())
        return;
    // With m_bDeleteChoosesRow set, the row becomes the chosen file before the prompt, so it stays
    // chosen even if the delete is refused.
    if (m_bDeleteChoosesRow) {
        m_store.Select(nRow);
        ShowSelection();
    }
    // Relist also drops the choice when the chosen file no longer exists.
    if (m_store.Delete(m_pPage, nRow))
        Relist();
}

bool CModeFileBlock::eventFilter(QObject* watched, QEvent* e)
{
    // Also seen on a disabled list (a busy popup, a locked panel): no delete then.
    if (watched == m_listFiles->viewport() && e->type() == QEvent::MouseButtonDblClick
        && m_listFiles->viewport()->isEnabled()) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A right double-click is consumed even outside the rows. Events from other buttons pass
        // on to the list.
        if (me->button() == Qt::RightButton) {
            if (QTreeWidgetItem* item = m_listFiles->itemAt(me->position().toPoint()))
                Delete(m_listFiles->indexOfTopLevelItem(item));
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}
