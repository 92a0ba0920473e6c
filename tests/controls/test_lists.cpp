// Owner-drawn list and header, custom combo box and gradient progress bar.
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

#include "controls/customcombobox.h"
#include "controls/gradientprogressctrl.h"
#include "controls/headerctrlcl.h"
#include "controls/listctrlcl.h"
#include "eventhelpers_b.h"

// Tests the CListCtrlCl list with its CHeaderCtrlCl header, CCustomComboBox and
// CGradientProgressCtrl on computed values and grabbed pixels. The header tests cover the colour
// ramp and height factor; the list tests cover alignment codes, colour lookups, bounds on item
// access and selected-row drawing; the combo tests cover face text, item measuring, ordering and
// item backgrounds; the progress tests cover which bands a position draws and how GradientBands
// splits a width. Widgets that must paint on screen are shown and waited for first.
TEST(HeaderCtrlCl, RampShadesDownFromTheTopColour)
{
    CListCtrlCl list;
    list.resize(300, 200);
    list.InsertColumn(0, "Name", CListCtrlCl::LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Value", CListCtrlCl::LVCFMT_RIGHT, 100);
    list.SetHeaderHeight(1.5f);
    list.show();
    ASSERT_TRUE(evb::WaitExposed(&list));
    CHeaderCtrlCl* h = list.Header();
    // Each row down drops every channel by 8: row 19 is (171 − 152, 199 − 152, 235 − 152) = (19,
    // 47, 83); row 40 would go below 0 and is held at 0.
    EXPECT_EQ(h->RampColor(0), QColor(171, 199, 235));
    EXPECT_EQ(h->RampColor(19), QColor(19, 47, 83));
    EXPECT_EQ(h->RampColor(40), QColor(0, 0, 0)) << "never below 0";

    // Rows 0 and 19 of the drawn header must match the ramp, so the header is at least 20 rows.
    const QImage img = h->viewport()->grab().toImage();
    ASSERT_GE(img.height(), 20);
    EXPECT_EQ(QColor(img.pixel(50, 0)), QColor(171, 199, 235));
    EXPECT_EQ(QColor(img.pixel(50, 19)), QColor(19, 47, 83));
    EXPECT_EQ(QColor(img.pixel(250, 0)), QColor(171, 199, 235)) << "the strip after the last column too";
}

TEST(HeaderCtrlCl, HeightFactorScalesTheHeader)
{
    CListCtrlCl a, b;
    for (CListCtrlCl* l : {&a, &b})
        l->InsertColumn(0, "A", 0, 80);
    b.SetHeaderHeight(1.5f);
    const int base = a.Header()->sizeHint().height();
    // The scaled height is truncated: a base of 25 would give int(37.5) = 37.
    EXPECT_EQ(b.Header()->sizeHint().height(), int(float(base) * 1.5f));
}

TEST(ListCtrlCl, ColumnFormatsGiveAlignment)
{
    CListCtrlCl list;
    list.InsertColumn(0, "L", 0, 50);
    list.InsertColumn(1, "C", 2, 50);
    list.InsertColumn(2, "R", 1, 50);
    list.InsertColumn(3, "X", 0 | 0x8000, 50);
    // The alignment string uses 0 left, 1 centre, 2 right: format 2 gives 1, format 1 gives 2, and
    // format 0 with 0x8000 set gives 1.
    EXPECT_EQ(list.Header()->m_strAlign, "0121");
    EXPECT_EQ(list.Header()->m_arrHeadings, QStringList({"L", "C", "R", "X"}));
    EXPECT_EQ(list.GetColumnCount(), 4);
}

TEST(ListCtrlCl, FirstColourEntryWinsAndLookupsAreBounded)
{
    CListCtrlCl list;
    list.InsertColumn(0, "A", 0, 50);
    list.InsertColumn(1, "B", 0, 50);
    list.InsertColumn(2, "C", 0, 50);
    list.SetColColor(2, 0x0000FF);
    list.SetColColor(2, 0x00FF00);
    list.SetItemTextColor(1, 3, 0x123456);
    COLORREF c = 0;
    // The second colour for column 2 is ignored; the first entry found wins.
    ASSERT_TRUE(list.FindColColor(2, c));
    EXPECT_EQ(c, 0x0000FFu);
    EXPECT_FALSE(list.FindColColor(1, c));
    EXPECT_TRUE(list.FindItemTextColor(1, 3, c));
    // Text colours are kept per row and column pair, so (1, 2) has none.
    EXPECT_FALSE(list.FindItemTextColor(1, 2, c));

    EXPECT_EQ(list.InsertItem(0, "r0"), 0);
    // With one row, inserting at 5 fails and returns -1.
    EXPECT_EQ(list.InsertItem(5, "bad"), -1);
    EXPECT_TRUE(list.SetItemText(0, 2, "x"));
    // Column 3 and row 1 do not exist, so both sets fail; reads out of range give an empty string.
    EXPECT_FALSE(list.SetItemText(0, 3, "x"));
    EXPECT_FALSE(list.SetItemText(1, 0, "x"));
    EXPECT_EQ(list.GetItemText(0, 2), "x");
    EXPECT_EQ(list.GetItemText(9, 0), "");
    EXPECT_EQ(list.GetItemText(0, -1), "");

    // A column added behind the list's back has no heading or alignment: drawn centred, no crash.
    list.setColumnCount(5);
    list.resize(300, 120);
    list.SetRowHeight(24);
    // grab paints the list with the fifth column in place; the row keeps the height from
    // SetRowHeight.
    list.grab();
    EXPECT_EQ(list.visualItemRect(list.topLevelItem(0)).height(), 24);
}

TEST(ListCtrlCl, SelectedRowKeepsItsTextColourOnTheHighlight)
{
    CListCtrlCl list;
    list.resize(200, 100);
    list.InsertColumn(0, "A", 0, 180);
    list.InsertItem(0, QString(4, QChar(0x2588))); // full blocks: the text colour fills the cell
    // 0x0000FF is red in COLORREF order, so the blocks should read (255, 0, 0).
    list.SetTextColor(0x0000FF);
    list.SetRowHeight(20);
    list.topLevelItem(0)->setSelected(true);
    list.show();
    ASSERT_TRUE(evb::WaitExposed(&list));
    const QImage img = list.viewport()->grab().toImage();
    const QRect r = list.visualItemRect(list.topLevelItem(0));
    bool bRed = false, bHighlight = false;
    // Along the row's middle both the red text and the palette highlight must appear.
    for (int x = r.left(); x < r.right(); ++x) {
        const QColor c(img.pixel(x, r.center().y()));
        bRed |= c == QColor(255, 0, 0);
        bHighlight |= c == list.palette().color(QPalette::Highlight);
    }
    EXPECT_TRUE(bRed);
    EXPECT_TRUE(bHighlight);
}

TEST(CustomComboBox, FaceShowsTheChosenItemAndItemsUseTheirColours)
{
    CCustomComboBox combo;
    combo.resize(120, 24);
    combo.addItems({"Bypass", "12dB", "24dB"});
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.GetWindowText(), "24dB");
    // Item height is the text height times 3 / 2, e.g. 14 px text gives 21; index 7 does not exist
    // and measures 0.
    EXPECT_EQ(combo.MeasureItem(0), QFontMetrics(combo.font()).boundingRect("Bypass").height() * 3 / 2);
    EXPECT_EQ(combo.MeasureItem(7), 0);

    struct Case {
        const char* a;
        const char* b;
        int r;
    };
    // Ordering follows character codes, so B comes before a; an empty string on either side
    // compares equal.
    const Case cases[] = {{"a", "b", -1}, {"b", "a", 1}, {"B", "a", -1}, {"x", "x", 0}, {"", "zz", 0}, {"q", "", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CCustomComboBox::CompareItem(c.a, c.b), c.r) << c.a << " " << c.b;

    combo.SetItemBkColor(0x00FF00);
    QImage img(100, 20, QImage::Format_RGB32);
    QPainter p(&img);
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 100, 20);
    opt.state = QStyle::State_Selected;
    // Painted selected, the item lies on 0xFF9933 in COLORREF order, read back as (0x33, 0x99,
    // 0xFF), despite the green item colour.
    combo.view()->itemDelegate()->paint(&p, opt, combo.model()->index(0, 0));
    opt.rect = QRect(0, 0, 100, 20);
    EXPECT_EQ(QColor(img.pixel(98, 1)), QColor(0x33, 0x99, 0xFF)) << "selected items on 0xFF9933";
    opt.state = QStyle::State_None;
    // Unselected, it uses the item background set above.
    combo.view()->itemDelegate()->paint(&p, opt, combo.model()->index(0, 0));
    p.end();
    EXPECT_EQ(QColor(img.pixel(98, 1)), QColor(0, 255, 0));
}

namespace {
QImage Render(CGradientProgressCtrl& bar)
{
    return bar.grab().toImage();
}
} // namespace

TEST(GradientProgress, HalfwayDrawsBandsUpToTheExtent)
{
    CGradientProgressCtrl bar;
    bar.resize(200, 16);
    const QColor face = bar.palette().color(QPalette::Button);
    bar.SetRange(0, 100);
    bar.SetPos(50);
    // At 50 of 0..100 the filled extent is 100 of the 200 px.
    const QImage img = Render(bar);
    // Bands are 200/255 px: band 0 is empty, band 1 covers x = 0.
    EXPECT_EQ(QColor(img.pixel(0, 8)), QColor(254, 0, 1));
    // Band 128 (x = 100) is the one holding the extent, drawn whole.
    EXPECT_EQ(QColor(img.pixel(100, 8)), QColor(127, 0, 128));
    EXPECT_EQ(QColor(img.pixel(101, 8)), face);
    EXPECT_EQ(QColor(img.pixel(199, 8)), face);

    // The expected values fit band k spanning int(k × 200 / 255) to int((k + 1) × 200 / 255),
    // coloured (255 − k, 0, k): band 128 runs from 100 to 101.
    const auto bands = CGradientProgressCtrl::GradientBands(0x0000FF, 0xFF0000, 200);
    ASSERT_EQ(bands.size(), 255u);
    EXPECT_EQ(bands[128].nTo, 101);
}

TEST(GradientProgress, RangeEndsAndEqualColours)
{
    CGradientProgressCtrl bar;
    bar.resize(200, 16);
    const QColor face = bar.palette().color(QPalette::Button);
    bar.SetRange(50, 100);
    // A new range puts the position at its lower bound.
    EXPECT_EQ(bar.GetPos(), 50);
    EXPECT_EQ(QColor(Render(bar).pixel(0, 8)), face) << "at the lower bound the bar is empty";
    bar.SetPos(75);
    QImage img = Render(bar);
    // 75 is halfway through 50..100, so about the first 100 px fill; x 99 is inside and x 102
    // outside.
    EXPECT_NE(QColor(img.pixel(99, 8)), face);
    EXPECT_EQ(QColor(img.pixel(102, 8)), face);
    bar.SetStep(30);
    bar.StepIt();
    // StepIt adds 30 to 75, and the position goes past 100 unclamped.
    EXPECT_EQ(bar.GetPos(), 105);
    EXPECT_EQ(QColor(Render(bar).pixel(0, 8)), face) << "past the upper bound: empty";

    const auto one = CGradientProgressCtrl::GradientBands(0x336699, 0x336699, 200);
    // Equal end colours give one band over the whole width, its colour read back in RGB order.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].nFrom, 0);
    EXPECT_EQ(one[0].nTo, 200);
    EXPECT_EQ(one[0].clr, QColor(0x99, 0x66, 0x33));
    // A width of 0 still yields 255 bands.
    EXPECT_EQ(CGradientProgressCtrl::GradientBands(0, 0xFFFFFF, 0).size(), 255u);
}
