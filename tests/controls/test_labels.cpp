// Transparent label, group box and the off-screen painter: what reaches the
// screen, checked on rendered pixels.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/memdc.h"
#include "controls/mymemdc.h"
#include "controls/statictrans.h"
#include "controls/sxgroupbox.h"
#include "platform/dialogunits.h"

namespace {

// A dialog stand-in with a known background that records its paint regions.
class CBackdrop : public QWidget
{
public:
    // Checks on grabbed pixels how CStaticTrans draws transparent and opaque, which part of its
    // parent it asks to repaint when its colour changes, how CSxGroupBox draws its frame and
    // caption enabled and disabled, and that CMemDC and CMyMemDC draw off-screen in the target
    // painter's coordinates and copy back only their rectangle. CBackdrop gives each widget a
    // parent of known colour and records what region the parent repaints; Near and CountNear turn
    // an area into a count of pixels close to a colour.
    explicit CBackdrop(QColor bg)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, bg);
        setPalette(pal);
        setAutoFillBackground(true);
        resize(200, 80);
    }
    // Union of every region this widget was asked to paint; a test clears it after the show paints
    // and reads it after a change.
    QRegion painted;

protected:
    // Qt has already filled the background from the palette because of autoFillBackground, so the
    // override only records the region.
    void paintEvent(QPaintEvent* e) override { painted += e->region(); }
};

bool Near(QColor a, QColor b, int tol = 40)
{
    // Sums the three channel differences, so tol 6 allows a shift of 2 in each channel or 6 in
    // one; alpha is ignored.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tol;
}

int CountNear(const QImage& img, const QRect& r, QColor c, int tol)
{
    int n = 0;
    // QRect bottom and right are inclusive, so an 80 x 20 rectangle counts 1600 pixels.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += Near(img.pixelColor(x, y), c, tol) ? 1 : 0;
    return n;
}

} // namespace

TEST(StaticTrans, TransparentByDefaultOpaqueWithABackgroundColour)
{
    const QColor page(33, 57, 72);
    CBackdrop dlg(page);
    auto* label = new CStaticTrans(QStringLiteral("Gain"), &dlg);
    label->setGeometry(10, 10, 80, 20);
    EXPECT_EQ(label->GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(label->GetBkColor(), CStaticTrans::CLR_TRANSPARENT);

    QImage img = dlg.grab().toImage();
    const QRect inside(10, 10, 80, 20);
    EXPECT_GT(CountNear(img, inside, Qt::white, 60), 5) << "white text";
    // More than half of those 1600 pixels must still be the page colour within 6.
    EXPECT_GT(CountNear(img, inside, page, 6), 80 * 20 / 2) << "the parent shows through";

    label->SetBkColor(0x38322B);
    label->SetTextColor(0xB4A683);
    img = dlg.grab().toImage();
    const QColor bk = ColorFromRef(0x38322B);
    // (10, 10) and (89, 29) are the first and last pixels of the label's 80 x 20 area.
    EXPECT_EQ(img.pixelColor(10, 10), bk) << "the background fills the whole client area";
    EXPECT_EQ(img.pixelColor(89, 29), bk);
    // With an opaque background no page colour may show inside the label.
    EXPECT_EQ(CountNear(img, inside, page, 6), 0);
    EXPECT_GT(CountNear(img, inside, ColorFromRef(0xB4A683), 60), 5);
}

TEST(StaticTrans, ColourChangeRepaintsTheParentInsideATwoPixelBorder)
{
    CBackdrop dlg(Qt::black);
    auto* label = new CStaticTrans(QStringLiteral("OnLine"), &dlg);
    label->setGeometry(20, 30, 60, 16);
    dlg.show();
    QCoreApplication::processEvents();
    // The show paints are done, so only what the colour change causes is recorded from here.
    dlg.painted = QRegion();
    label->SetTextColor(0x00FF00);
    QCoreApplication::processEvents();
    // The 60 x 16 label at (20, 30) inset by 2 on each side gives (22, 32, 56, 12), and nothing
    // else of the parent is repainted.
    EXPECT_EQ(dlg.painted, QRegion(QRect(22, 32, 56, 12)));
}

TEST(SxGroupBox, OneColourFrameBrokenByTheCaption)
{
    CBackdrop dlg(QColor(33, 57, 72));
    auto* box = new CSxGroupBox(QStringLiteral("User EQ"), &dlg);
    box->setGeometry(10, 10, 150, 60);
    box->SetLineColor(0x93886D, false);
    box->SetTextColor(0x93886D, false);
    const QColor line = ColorFromRef(0x93886D);

    const QImage img = box->grab().toImage();
    // The top line's y as the box reports it; the caption is expected across this line.
    const int y = box->TopLineY();
    EXPECT_EQ(box->CaptionLeft(), 8) << "caption 8 px from the left edge";
    EXPECT_GT(box->CaptionRight(), box->CaptionLeft());
    // x 0, x 149 and y 59 are the outer columns and last row of the 150 x 60 box.
    EXPECT_EQ(img.pixelColor(0, 40), line) << "left";
    EXPECT_EQ(img.pixelColor(149, 40), line) << "right";
    EXPECT_EQ(img.pixelColor(75, 59), line) << "bottom";
    EXPECT_EQ(img.pixelColor(4, y), line) << "top, left of the caption";
    EXPECT_EQ(img.pixelColor(box->CaptionRight() + 4, y), line) << "top, right of the caption";
    // A 12 px band centred on the top line between the caption's ends.
    const QRect caption(box->CaptionLeft(), y - 6, box->CaptionRight() - box->CaptionLeft(), 12);
    EXPECT_GT(CountNear(img, caption, line, 60), 5) << "the caption is drawn over the gap";

    // Disabled: the kept system colours and no caption.
    COLORREF shadow = 0, highlight = 0;
    // After SetLineColor(0) GetLineColor gives the kept pair, whose shadow differs from the custom
    // colour; the custom colour is then set back before disabling.
    box->SetLineColor(0, false);
    box->GetLineColor(shadow, highlight);
    EXPECT_NE(shadow, 0x93886Du);
    box->SetLineColor(0x93886D, false);
    box->setEnabled(false);
    const QImage off = box->grab().toImage();
    // With 1-pixel lines the second pen lies over the first on every side.
    EXPECT_EQ(off.pixelColor(0, 40), ColorFromRef(highlight));
    EXPECT_EQ(off.pixelColor(149, 40), ColorFromRef(highlight));
    // The disabled box draws no caption, so no line colour shows in the caption band.
    EXPECT_EQ(CountNear(off, caption, line, 60), 0);
}

TEST(MemDC, DrawsInTheTargetsCoordinatesAndCopiesBackOnlyItsRectangle)
{
    QImage target(100, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::blue);
    {
        QPainter dc(&target);
        dc.translate(10, 5);
        dc.setBackground(Qt::yellow);
        const QRect area(20, 10, 30, 20); // logical; device (30, 15)
        // The buffer is copied back into area when mem is destroyed at the block's end, before any
        // pixel is read.
        CMemDC mem(&dc, &area);
        EXPECT_EQ(mem.GetRect(), area);
        // Logical (20, 10, 5, 5) lands at device (30, 15) to (34, 19), so (31, 16) turns red.
        mem->fillRect(QRect(20, 10, 5, 5), Qt::red);
    }
    EXPECT_EQ(target.pixelColor(31, 16), QColor(Qt::red)) << "drawn at the target's coordinates";
    EXPECT_EQ(target.pixelColor(45, 25), QColor(Qt::yellow)) << "the rest starts in the background colour";
    EXPECT_EQ(target.pixelColor(29, 16), QColor(Qt::blue)) << "outside the rectangle nothing changes";
    // (29, 16) is one column left of the rectangle and (60, 36) just past its bottom-right corner.
    EXPECT_EQ(target.pixelColor(60, 36), QColor(Qt::blue));
}

TEST(MemDC, WithoutARectangleCoversTheClipBoxAndCanKeepTheBackground)
{
    QImage target(100, 60, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::blue);
    {
        QPainter dc(&target);
        dc.setClipRect(QRect(40, 20, 10, 10));
        // With no rectangle the buffer takes the clip box; true keeps the target's pixels where
        // nothing is drawn.
        CMyMemDC mem(&dc, nullptr, true);
        EXPECT_EQ(mem.GetRect(), QRect(40, 20, 10, 10));
        mem->fillRect(QRect(40, 20, 3, 3), Qt::green);
    }
    EXPECT_EQ(target.pixelColor(41, 21), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(45, 25), QColor(Qt::blue)) << "the old content stays where nothing was drawn";
}
