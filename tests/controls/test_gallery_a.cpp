// Renders every control of this set in each of its states into one picture,
// gallery_a.png in the test output folder, for a visual check of the skin; it
// also checks the sizes the controls take and that painting never asks for
// another paint, and that every bitmap id the controls asked for resolved.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/bitmapslider.h"
#include "controls/skin.h"
#include "controls/skincatalog.h"
#include "controls/statictrans.h"
#include "controls/sxgroupbox.h"
#include "controls/xpbutton.h"
#include "platform/dialogunits.h"

namespace {

// Builds one page holding each push-button, slider, label and group-box set-up of the skin, pushes
// controls into hover, pressed or held states with synthetic mouse events, checks the size each
// reports, then grabs the page into a PNG. CPage gives the shared background colour and font,
// Caption adds the small headings, and SendMouse delivers events synchronously so a state is set
// before the next control is built. The controls are gathered into a list that CPaintCounter later
// watches, so each must repaint exactly once. The skin request log is cleared first and read last,
// so only ids asked for during this test count.
class CPage : public QWidget
{
public:
    // Fills its whole area with the skin page colour, so transparent controls show that colour
    // behind them; the font set here is inherited by every child that does not set its own.
    CPage()
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(SKIN_CLR_PAGE_BK));
        setPalette(pal);
        setAutoFillBackground(true);
        setFont(CSkin::ArialPointFont(9));
    }
};

// Counts Paint events on each widget it is installed on, across all of them together.
class CPaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint go on to the widget, so counting does not change what is
        // drawn.
        return false;
    }
};

// Delivers the event straight to w and returns after it is handled. For a move the event's own
// button is NoButton, otherwise LeftButton; held is the set of buttons down while it happens.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent ev(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                   held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Adds a 14 px high heading owned by page, in the skin label colour.
CStaticTrans* Caption(QWidget* page, const QString& text, int x, int y, int w = 160)
{
    auto* l = new CStaticTrans(text, page);
    l->setGeometry(x, y, w, 14);
    l->SetTextColor(SKIN_CLR_LABEL);
    return l;
}

// Uses the folder named by LUMBRA_TEST_OUT, or the working folder when that is unset or empty, and
// creates it so the save at the end can succeed.
QString OutputPath()
{
    QString dir = qEnvironmentVariable("LUMBRA_TEST_OUT");
    if (dir.isEmpty())
        dir = QDir::currentPath();
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("gallery_a.png"));
}

} // namespace

TEST(GalleryA, EveryControlInEveryState)
{
    // Empties the record of skin ids asked for and not found, so the check at the end sees only
    // requests made while this test builds and paints.
    CSkin::ClearRequests();
    CPage page;
    page.resize(1000, 850);
    // Controls whose paint count is checked; the page, headings and bitmap sheet are left out.
    std::vector<QWidget*> painted;

    // --- push buttons: each skin pair in check 0 and 1, normal / hover / pressed ---
    struct ButtonSkin
    {
        // id0 is given for all three looks of the unchecked state and id1 for all three of the
        // checked state.
        UINT id0, id1;
        const char* caption;
        COLORREF clr0, clr1;
        bool small;
        // Expected size per check state; the Echo A row is 80 x 28 unchecked but 78 x 28 checked.
        QSize size0, size1;
    };
    const ButtonSkin buttons[] = {
        {242, 243, "1", 0xA99D7E, 0xA99D7E, false, {15, 15}, {15, 15}},
        {159, 158, "P", 0xA99D7E, 0x000000, true, {15, 15}, {15, 15}},
        {192, 228, "Mute", 0xA99D7E, 0x000000, false, {50, 20}, {50, 20}},
        {194, 193, "Echo A", 0xA99D7E, 0xA99D7E, false, {80, 28}, {78, 28}},
        {227, 226, "Load File Data", 0x907B4C, 0x907B4C, false, {98, 23}, {98, 23}},
    };
    Caption(&page, QStringLiteral("CXPButton: check 0 normal / hover / pressed, check 1 normal / hover / pressed"), 8, 4, 600);
    // Rows are 34 px apart, so the five button rows take y from 22 to 192 before the slider
    // section.
    int y = 22;
    for (const ButtonSkin& b : buttons) {
        int x = 8;
        for (int check = 0; check < 2; ++check) {
            // look 0 leaves the button alone, 1 moves the pointer onto it, 2 also presses the left
            // button there; no release follows, so it stays drawn pressed.
            for (int look = 0; look < 3; ++look) {
                auto* btn = new CXPButton(QString::fromLatin1(b.caption), &page);
                btn->move(x, y);
                btn->SetBitmaps(b.id0, b.id0, b.id0, b.id1, b.id1, b.id1);
                btn->SetSmallFont(b.small);
                btn->SetTextColor(check ? b.clr1 : b.clr0);
                btn->SetCheck(check);
                if (look >= 1)
                    SendMouse(btn, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton);
                if (look == 2)
                    SendMouse(btn, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
                EXPECT_EQ(btn->size(), check ? b.size1 : b.size0) << b.id0 << "/" << b.id1;
                painted.push_back(btn);
                x += btn->width() + 8;
            }
            x += 16;
        }
        y += 34;
    }

    // --- horizontal sliders: every skin pair, at the minimum, the middle, the maximum, and held ---
    struct SliderSkin
    {
        // ch and act are the channel bitmaps, th and thAct the thumb and its pressed form; top is
        // the top margin, which also shifts the press point of the held state.
        UINT ch, act, th, thAct;
        int top;
        QSize size;
    };
    const SliderSkin hsliders[] = {
        {182, 181, 252, 251, 0, {140, 12}}, {184, 183, 252, 251, 0, {140, 12}}, {188, 187, 248, 247, 0, {140, 12}},
        {180, 179, 250, 249, 0, {140, 12}}, {176, 175, 246, 245, 0, {140, 12}}, {169, 170, 171, 168, 0, {160, 12}},
        {267, 268, 171, 168, 0, {140, 12}}, {280, 279, 282, 281, 0, {164, 12}}, {255, 256, 257, 258, 0, {150, 12}},
        {259, 260, 261, 262, 6, {150, 14}}, {202, 201, 165, 162, 2, {345, 14}}, {163, 164, 165, 162, 2, {345, 14}},
        {198, 197, 165, 162, 2, {345, 14}},
    };
    Caption(&page, QStringLiteral("CBitmapSlider horizontal: min / middle / max / held"), 8, y, 600);
    y += 18;
    for (const SliderSkin& s : hsliders) {
        int x = 8;
        for (int state = 0; state < 4; ++state) {
            auto* sl = new CBitmapSlider(&page);
            sl->move(x, y);
            sl->SetVertical(false);
            EXPECT_TRUE(sl->SetChannelBitmaps(s.ch, s.act, false, 0xFF000000, 0, 0));
            EXPECT_TRUE(sl->SetThumbBitmaps(s.th, s.thAct, false, 0xFF000000, 0, 0));
            sl->SetMargins(0, s.top, 0, 0);
            sl->SetRange(0, 100, false);
            // States 0 and 2 sit at the range ends; 1 and 3 both sit at 50, and 3 is then pressed.
            sl->SetPos(state == 0 ? 0 : state == 2 ? 100 : 50);
            if (state == 3) // held on the thumb: the pressed thumb shows
                SendMouse(sl, QEvent::MouseButtonPress, QPoint(sl->PositionToPixel(50), s.top + 3), Qt::LeftButton);
            EXPECT_EQ(sl->size(), s.size) << s.ch;
            painted.push_back(sl);
            x += sl->width() + 10;
            // A 345 px slider plus 10 px spacing: two take x from 8 to 718, four would reach 1428
            // on a 1000 px page.
            if (s.size.width() > 300 && state == 1)
                break; // the wide band-window sliders: two states each
        }
        y += 22;
    }
    y += 6;

    // --- vertical gain faders: top, 0 dB, bottom, held ---
    Caption(&page, QStringLiteral("CBitmapSlider vertical: +12 dB / 0 dB / -24 dB / held"), 8, y, 400);
    y += 18;
    int x = 8;
    const UINT vpairs[][2] = {{238, 239}, {230, 229}};
    for (const auto& vp : vpairs) {
        for (int state = 0; state < 4; ++state) {
            auto* sl = new CBitmapSlider(&page);
            sl->move(x, y);
            sl->SetVertical(true);
            EXPECT_TRUE(sl->SetChannelBitmaps(vp[0], vp[1], false, 0xFF000000, 0, 0));
            EXPECT_TRUE(sl->SetThumbBitmaps(240, 241, false, 0xFF000000, 0, 0));
            sl->SetMargins(0, 0, 0, 0);
            // Going by the caption, each step is 0.2 dB from +12 at 0: 60 is 0 dB, 180 is -24 dB,
            // and the held fader at 100 shows -8 dB.
            sl->SetRange(0, 180, false);
            sl->SetPos(state == 0 ? 0 : state == 1 ? 60 : state == 2 ? 180 : 100);
            if (state == 3)
                SendMouse(sl, QEvent::MouseButtonPress, QPoint(6, sl->PositionToPixel(100)), Qt::LeftButton);
            EXPECT_EQ(sl->size(), QSize(38, 110));
            painted.push_back(sl);
            // Each fader takes 48 px and each pair 20 more, so x ends at 8 + 2 × (4 × 48 + 20) =
            // 432 and the label column starts at 442.
            x += 48;
        }
        x += 20;
    }

    // --- labels and group boxes ---
    const int labelsX = x + 10;
    // One transparent heading and one value in the text colour, then five opaque labels 16 px
    // apart, one per background colour.
    auto* plain = Caption(&page, QStringLiteral("Music Level"), labelsX, y, 120);
    auto* value = new CStaticTrans(QStringLiteral("-3.0dB"), &page);
    value->setGeometry(labelsX, y + 18, 120, 14);
    value->SetTextColor(SKIN_CLR_TEXT);
    const COLORREF bks[] = {0x38322B, 0x5B482C, 0x4E3D23, 0x646464, 0xFFEE64};
    int ly = y + 36;
    for (COLORREF bk : bks) {
        auto* l = new CStaticTrans(QStringLiteral("opaque label"), &page);
        l->setGeometry(labelsX, ly, 120, 14);
        l->SetBkColor(bk);
        // Only the 0xFFEE64 background gets black text; the others use the skin text colour.
        l->SetTextColor(bk == 0xFFEE64 ? 0x000000 : SKIN_CLR_TEXT);
        painted.push_back(l);
        ly += 16;
    }
    painted.push_back(plain);
    painted.push_back(value);

    // Two boxes in the same colours beside the labels; the second is disabled so both looks show
    // side by side.
    auto* box = new CSxGroupBox(QStringLiteral("User EQ limit"), &page);
    box->setGeometry(labelsX + 140, y, 200, 70);
    box->SetLineColor(0x93886D, false);
    box->SetTextColor(0x93886D, false);
    auto* off = new CSxGroupBox(QStringLiteral("Disabled"), &page);
    off->setGeometry(labelsX + 140, y + 80, 200, 50);
    off->SetLineColor(0x93886D, false);
    off->SetTextColor(0x93886D, false);
    off->setEnabled(false);
    painted.push_back(box);
    painted.push_back(off);

    // --- every skin bitmap as drawn, and the hand cursor ---
    y += 130;
    // y moved 130 px past the fader row's top, below both the 110 px faders and the disabled box
    // that ends 130 px down.
    Caption(&page, QStringLiteral("Skin bitmaps (tracks, thumbs, pictures) and cursor 139"), 8, y, 500);
    y += 18;
    QPixmap sheet(page.width() - 16, 150);
    sheet.fill(ColorFromRef(SKIN_CLR_PAGE_BK));
    {
        QPainter p(&sheet);
        int sx = 0, sy = 0, rowH = 0;
        // Lays bitmaps out left to right with 4 px gaps, starting a new row below the tallest
        // bitmap so far when the next one would cross the right edge.
        for (const CSkinBitmapEntry& e : SkinBitmapCatalog()) {
            if (e.nHeight > 40)
                continue; // the tall ones are shown in the sliders above
            if (sx + e.nWidth > sheet.width()) {
                sx = 0;
                sy += rowH + 4;
                rowH = 0;
            }
            p.drawPixmap(sx, sy, CSkin::LoadBitmap(e.nId));
            sx += e.nWidth + 4;
            rowH = std::max(rowH, e.nHeight);
        }
        p.drawPixmap(sheet.width() - 40, 0, CSkin::LoadCursor(IDC_HAND_CURSOR).pixmap());
        p.drawPixmap(sheet.width() - 60, 0, CSkin::LoadBitmap(237).scaled(11, 60));
    }
    // A plain widget whose window brush is the sheet, so Qt's background fill paints the picture;
    // it is not in painted, so its paints are not counted.
    auto* sheetLabel = new QWidget(&page);
    sheetLabel->setGeometry(8, y, sheet.width(), sheet.height());
    sheetLabel->setAutoFillBackground(true);
    QPalette pal = sheetLabel->palette();
    pal.setBrush(QPalette::Window, sheet);
    sheetLabel->setPalette(pal);

    // Painting must never schedule another paint (that would repaint forever).
    page.show();
    // Lets the paints from showing finish before the counter is installed, so only the repaints
    // below are counted.
    QCoreApplication::processEvents();
    CPaintCounter counter;
    for (QWidget* w : painted)
        w->installEventFilter(&counter);
    // repaint paints at once instead of queueing, so each control adds exactly one before the
    // event loop runs again.
    for (QWidget* w : painted)
        w->repaint();
    const int direct = counter.paints;
    EXPECT_EQ(direct, int(painted.size()));
    // Any update a paint queued is delivered now; the second pass catches one queued while the
    // first was being delivered.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, direct) << "a paint invalidated its control";

    const QImage img = page.grab().toImage();
    const QString path = OutputPath();
    EXPECT_TRUE(img.save(path)) << path.toStdString();

    // Ids asked for since ClearRequests and not found; only the first is printed.
    const std::vector<UINT> bad = CSkin::UnresolvedRequests();
    EXPECT_TRUE(bad.empty()) << "first unresolved id: " << (bad.empty() ? 0 : bad.front());
}
