// Renders every drop-down, numeric, text, combo, progress and list control in
// each of its states into one picture (gallery_b.png in the test output
// folder) for a visual check, and asserts the sizes the controls must have.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>
#include <functional>

#include "controls/comboxbtn.h"
#include "controls/customcombobox.h"
#include "controls/dropbtn.h"
#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "controls/gradientprogressctrl.h"
#include "controls/headerctrlcl.h"
#include "controls/limitinputedit.h"
#include "controls/listctrlcl.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/skin.h"
#include "platform/dialogunits.h"
#include "eventhelpers_b.h"

namespace {
// Builds a shown page of drop-down buttons, a drop button, numeric fields with spins, limit-input
// edits, a custom combo, progress bars and an owner-drawn list, sets each into its states, checks
// sizes and popup heights, and grabs each into CSheet. CSheet keeps a painter open on its image
// from construction until Finish, laying grabs out with captions in rows, so Add and NewRow only
// work before Finish. The page is shown and exposed before any grab, and the skin request log is
// cleared first and checked at the end.
class CSheet
{
public:
    // m_p is declared after m_img, so the painter starts on the image only once the image exists.
    CSheet()
        : m_img(900, 760, QImage::Format_RGB32)
        , m_p(&m_img)
    {
        m_img.fill(ColorFromRef(SKIN_CLR_PAGE_BK));
        m_p.setFont(CSkin::ArialPixelFont(12));
    }
    // Draws a picture with its caption above it, left to right, wrapping rows.
    void Add(const QString& caption, const QPixmap& pm)
    {
        // A cell is the wider of picture and caption plus 16 px; if it would pass the right edge a
        // new row starts first.
        const int w = std::max(pm.width(), m_p.fontMetrics().horizontalAdvance(caption)) + 16;
        if (m_x + w > m_img.width()) {
            NewRow();
        }
        m_p.setPen(ColorFromRef(SKIN_CLR_LABEL));
        // The caption's baseline is 12 px below the row top and the picture starts 16 px down, so
        // a row is its tallest picture plus 24 px.
        m_p.drawText(m_x, m_y + 12, caption);
        m_p.drawPixmap(m_x, m_y + 16, pm);
        m_x += w;
        m_rowHeight = std::max(m_rowHeight, pm.height() + 24);
    }
    // Called on an empty row it changes nothing, since m_rowHeight is then 0.
    void NewRow()
    {
        m_x = 8;
        m_y += m_rowHeight;
        m_rowHeight = 0;
    }
    // Ends the painter so nothing still draws into the image when it is returned.
    QImage Finish()
    {
        m_p.end();
        return m_img;
    }

private:
    QImage m_img;
    QPainter m_p;
    int m_x = 8;
    int m_y = 8;
    int m_rowHeight = 0;
};

void MouseMove(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Same folder rule as the other gallery, but the folder is not created here; the save is asserted,
// so a missing folder fails the test.
QString OutputPath()
{
    const QString dir = qEnvironmentVariable("LUMBRA_TEST_OUT");
    return QDir(dir.isEmpty() ? QDir::currentPath() : dir).filePath("gallery_b.png");
}
} // namespace

TEST(GalleryB, EveryControlInEveryState)
{
    // Kept to put the pointer back where it was once the pictures are saved.
    const QPoint savedCursor = QCursor::pos();
    CSkin::ClearRequests();
    QWidget page;
    page.setGeometry(40, 40, 860, 600);
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, ColorFromRef(SKIN_CLR_PAGE_BK));
    page.setPalette(pal);
    page.show();
    // Grabs below need the page on screen; the test stops if it never becomes exposed.
    ASSERT_TRUE(evb::WaitExposed(&page));
    CSheet sheet;

    // Drop-down buttons, as the pages set them up.
    auto makeCombo = [&](int x, const QStringList& entries) {
        // Ids are 1000 plus x, so the buttons differ; bitmap 196 is the one shown on hover, as the
        // check below expects.
        auto* b = new CComboxBtn(&page, 1000 + x);
        b->move(x, 10);
        b->SetBitmaps(195, 196);
        b->CreateList(&page, 3317);
        b->SetTextColor(SKIN_CLR_TEXT, SKIN_CLR_TEXT);
        // The list is emptied before filling; the face shows the first entry, or an empty string
        // when entries is empty.
        b->ResetContent();
        for (const QString& s : entries)
            b->AddString(s);
        b->SetListWidth(120);
        b->SetHoverFocus(true);
        b->setText(entries.value(0));
        b->show();
        return b;
    };
    const QStringList steps = {"0.2", "0.4", "0.6", "0.8", "1.0"};
    QStringList types = {"Bypass", "12dB Butterworth", "12dB Bessel", "12dB Link-Riley", "18dB Butterworth",
                         "18dB Bessel", "24dB Butterworth", "24dB Bessel", "24dB Link-Riley", "36dB Butterworth",
                         "36dB Bessel", "48dB Butterworth", "48dB Link-Riley"};
    CComboxBtn* normal = makeCombo(10, steps);
    EXPECT_EQ(normal->size(), QSize(70, 19));
    EXPECT_EQ(normal->GetList()->GetItemHeight(), 14);
    sheet.Add("drop-down", normal->grab());
    CComboxBtn* hover = makeCombo(90, types);
    MouseMove(hover, QPoint(5, 5));
    EXPECT_EQ(hover->CurrentBitmapId(), 196u);
    sheet.Add("hover", hover->grab());
    CComboxBtn* lit = makeCombo(170, steps);
    lit->SetHighlight(true);
    sheet.Add("highlight", lit->grab());
    CComboxBtn* off = makeCombo(250, steps);
    off->setEnabled(false);
    sheet.Add("disabled", off->grab());

    normal->SetCurSel(2);
    normal->ShowList();
    // Five rows of 14 px plus 1 px: 71.
    EXPECT_EQ(normal->GetPopup()->height(), 5 * 14 + 1);
    sheet.Add("list of 5 (entry 2 selected)", normal->GetPopup()->grab());
    normal->GetPopup()->hide();
    hover->ShowList();
    // Thirteen rows would need 182 px; the popup stops at 130 + 1 and scrolls.
    EXPECT_EQ(hover->GetPopup()->height(), 130 + 1);
    sheet.Add("list of 13, scrolled", hover->GetPopup()->grab());
    hover->GetPopup()->hide();
    // Built empty, then filled through its list with items in groups 1 and 2, each with its own
    // pair of colours; the last entry is longer than the 120 px list.
    CComboxBtn* grouped = makeCombo(330, {});
    CDropList* gl = grouped->GetList();
    gl->AddItem("Shelf", 1, 0xFFFFFF, 0xFFFFFF);
    gl->AddItem("Low shelf", 1, 0xFFFFFF, 0xFFFFFF);
    gl->AddItem("High shelf", 1, SKIN_CLR_ARROW, 0x000000);
    gl->AddItem("Pass", 2, SKIN_CLR_TEXT, 0xFFFFFF);
    gl->AddItem("A very long entry that does not fit", 2, 0xFFFFFF, 0xFFFFFF);
    gl->SetCurSel(2);
    grouped->ShowList();
    sheet.Add("groups, headers", grouped->GetPopup()->grab());
    grouped->GetPopup()->hide();
    sheet.NewRow();

    // Drop button (brushes and an arrow).
    auto* db = new CDropBtn(&page, 2001);
    db->setGeometry(10, 60, 110, 22);
    db->setText("24dB Link-Riley crossover");
    // Setup gives the button its popup list, on the page with id 3318; the nine entries go into
    // that list.
    db->Setup(&page, 3318);
    for (int i = 0; i < 9; ++i)
        db->GetPopup()->GetList()->AddString(QString("Entry %1").arg(i));
    db->show();
    sheet.Add("drop button (elided)", db->grab());
    // An enter event is what sets the hover flag checked next.
    QEnterEvent enter(QPointF(5, 5), QPointF(db->mapToGlobal(QPoint(5, 5))), QPointF(db->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(db, &enter);
    EXPECT_TRUE(db->IsHover());
    sheet.Add("hover", db->grab());
    db->ShowList();
    // Nine rows at 14 px would be 126, yet the popup is 100 + 1 px high.
    EXPECT_EQ(db->GetPopup()->height(), 100 + 1);
    sheet.Add("its list", db->GetPopup()->grab());
    db->GetPopup()->hide();
    sheet.NewRow();

    // Numeric fields with their spins (the pages hide the spins; shown here).
    static float freq[361];
    // 36 entries per octave from 19.7: entry 36 is 39.4, entry 180 (the frequency field's start)
    // is 19.7 × 32 = 630.4, entry 360 is 19.7 × 1024 = 20172.8.
    for (int i = 0; i <= 360; ++i)
        freq[i] = float(19.7 * std::pow(2.0, i / 36.0));
    auto makeField = [&](int x, int mode, int lo, int hi, int pos) {
        auto* e = new CNumEdit(&page, 3000 + x);
        auto* s = new CNumSpin(&page, 3100 + x);
        e->setGeometry(x, 100, 64, 22);
        s->setGeometry(x + 64, 100, 16, 22);
        s->SetBuddy(e);
        // Table mode takes the spin range before the table and mode; the step modes use 0.2 per
        // step and an offset of 24 and take the range after the mode.
        if (mode == CNumEdit::MODE_TABLE) {
            s->SetRange32(lo, hi);
            e->SetTable(freq);
            e->SetMode(mode);
        } else {
            e->SetStep(0.2);
            e->SetOffset(24.0);
            if (mode == CNumEdit::MODE_STEP_UNIT)
                e->SetUnit("dB");
            e->SetMode(mode);
            s->SetRange32(lo, hi);
        }
        e->SetLimitText(8);
        s->SetPos32(pos);
        e->show();
        s->show();
        // The field becomes one 80 x 22 picture: the 64 px edit at x 0 and the 16 px spin at x 64,
        // on the page colour.
        QPixmap pm(80, 22);
        pm.fill(ColorFromRef(SKIN_CLR_PAGE_BK));
        e->render(&pm, QPoint(0, 0));
        s->render(&pm, QPoint(64, 0));
        // The edit comes back with the picture so the caller can change it afterwards.
        return std::make_pair(e, pm);
    };
    sheet.Add("gain 101", makeField(10, CNumEdit::MODE_STEP_UNIT, 0, 180, 103).second);
    sheet.Add("frequency 103", makeField(110, CNumEdit::MODE_TABLE, 0, 360, 180).second);
    sheet.Add("limit 105", makeField(210, CNumEdit::MODE_STEP_CLAMPED, 120, 180, 150).second);
    auto recoloured = makeField(310, CNumEdit::MODE_STEP_UNIT, 0, 180, 140);
    recoloured.first->SetTextColor(0x00C0FF);
    recoloured.first->SetBkColor(0xFFFFFFFF);
    QPixmap pmT(80, 22);
    pmT.fill(ColorFromRef(SKIN_CLR_PAGE_BK));
    // With DrawChildren alone the edit's own background is not filled, so the page colour pmT
    // starts with stays under the text.
    recoloured.first->render(&pmT, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    sheet.Add("recoloured, transparent", pmT);
    sheet.NewRow();

    // Limit-input edits.
    auto* plain = new CLimitInputEdit(&page, 4001);
    plain->setGeometry(10, 140, 120, 20);
    // The apostrophes are dropped while typing, leaving Mode 1 Sing.
    evb::Type(plain, "Mode 1 'Sing'");
    EXPECT_EQ(plain->text(), "Mode 1 Sing");
    sheet.Add("limit-input (default)", plain->grab());
    auto* skinned = new CLimitInputEdit(&page, 4002);
    skinned->setGeometry(140, 140, 120, 20);
    skinned->SetTextColor(SKIN_CLR_TEXT);
    skinned->SetBkColor(SKIN_CLR_FIELD_BK);
    skinned->SetText("KTV Room 3");
    sheet.Add("skinned", skinned->grab());
    auto* pwd = new CLimitInputEdit(&page, 4003);
    pwd->setGeometry(270, 140, 80, 20);
    pwd->SetTextColor(SKIN_CLR_TEXT);
    pwd->SetBkColor(SKIN_CLR_FIELD_BK);
    pwd->setEchoMode(QLineEdit::Password);
    pwd->SetLimitText(4);
    evb::Type(pwd, "123456");
    // With a limit of 4 only 1234 of 123456 is kept.
    EXPECT_EQ(pwd->text(), "1234");
    sheet.Add("password", pwd->grab());
    sheet.NewRow();

    // Custom combo box: the face and its items.
    auto* cc = new CCustomComboBox(&page, 5001);
    cc->setGeometry(10, 180, 140, 22);
    cc->SetFaceBkColor(SKIN_CLR_FIELD_BK);
    cc->SetFaceTextColor(SKIN_CLR_TEXT);
    cc->SetItemBkColor(SKIN_CLR_FIELD_BK);
    cc->SetItemTextColor(SKIN_CLR_TEXT);
    cc->SetFaceMargins(4, 0);
    cc->SetItemMargins(4, 0);
    cc->addItems({"Sing", "Disco", "Manual"});
    cc->setCurrentIndex(1);
    sheet.Add("custom combo", cc->grab());
    // Three items at item 0's height, each painted at its own offset by the combo's delegate, item
    // 1 as selected.
    QPixmap items(140, 3 * cc->MeasureItem(0));
    {
        QPainter p(&items);
        for (int i = 0; i < 3; ++i) {
            QStyleOptionViewItem opt;
            opt.rect = QRect(0, i * cc->MeasureItem(i), 140, cc->MeasureItem(i));
            opt.state = i == 1 ? QStyle::State_Selected : QStyle::State_None;
            cc->view()->itemDelegate()->paint(&p, opt, cc->model()->index(i, 0));
        }
    }
    sheet.Add("its items (1 selected)", items);
    sheet.NewRow();

    // Gradient progress bars.
    for (int pos : {0, 25, 50, 100}) {
        // Each bar sits at the same place on the page; only its grab is used.
        auto* bar = new CGradientProgressCtrl(&page);
        bar->setGeometry(10, 220, 160, 14);
        bar->SetRange(0, 100);
        bar->SetPos(pos);
        sheet.Add(QString("progress %1").arg(pos), bar->grab());
    }
    auto* vbar = new CGradientProgressCtrl(&page);
    vbar->setOrientation(Qt::Vertical);
    vbar->setGeometry(10, 220, 14, 80);
    vbar->SetRange(0, 100);
    vbar->SetPos(60);
    sheet.Add("vertical 60", vbar->grab());
    sheet.NewRow();

    // Owner-drawn list with its header.
    auto* list = new CListCtrlCl(&page, 6001);
    list->setGeometry(10, 320, 420, 150);
    // Left, centred and right columns; the middle heading and some cells use non-Latin text.
    list->InsertColumn(0, "Mode", CListCtrlCl::LVCFMT_LEFT, 120);
    list->InsertColumn(1, "名称", CListCtrlCl::LVCFMT_CENTER, 160);
    list->InsertColumn(2, "Level", CListCtrlCl::LVCFMT_RIGHT, 100);
    list->SetHeaderHeight(1.5f);
    list->SetHeaderTextColor(0xFFFFFF);
    list->SetRowHeight(20);
    list->SetFontHW(14, 0);
    for (int r = 0; r < 5; ++r) {
        list->InsertItem(r, QString("Mode %1").arg(r + 1));
        list->SetItemText(r, 1, r % 2 ? "KTV 演唱" : "Disco");
        list->SetItemText(r, 2, QString::number(-6 * r) + " dB");
    }
    // Column 2 gets its own background and text colour; single cells are recoloured after it.
    list->SetColColor(2, SKIN_CLR_FIELD_BK);
    list->SetColTextColor(2, SKIN_CLR_TEXT);
    list->SetItemColor(0, 3, 0x80FFFF);
    list->SetItemTextColor(1, 4, 0x0000C0);
    list->topLevelItem(2)->setSelected(true);
    list->show();
    // Gives the shown list time to lay out before its row geometry is read.
    evb::Wait(20);
    EXPECT_EQ(list->GetRowHeight(), 20);
    // The row as laid out is 20 px high, not only the stored value.
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), 20);
    sheet.Add("owner-drawn list, header ×1.5, row 2 selected", list->grab());

    const QImage img = sheet.Finish();
    const QString path = OutputPath();
    // ASSERT stops here if the save fails, so the existence check only runs after a save.
    ASSERT_TRUE(img.save(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    QCursor::setPos(savedCursor);

    // Every skin resource these controls ask for resolves.
    EXPECT_TRUE(CSkin::HasBitmap(195));
    EXPECT_TRUE(CSkin::HasBitmap(196));
    EXPECT_TRUE(CSkin::HasCursor(IDC_HAND_CURSOR));
    // Each id asked for since ClearRequests and not found is reported as its own failure.
    for (UINT id : CSkin::UnresolvedRequests())
        ADD_FAILURE() << "unresolved skin id " << id;
}
