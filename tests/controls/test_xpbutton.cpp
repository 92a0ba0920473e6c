// The skinned push button: which bitmap it shows, the size it takes, and the
// click notification to its dialog.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "controls/skin.h"
#include "controls/xpbutton.h"
#include "parentspy.h"

namespace {

class XPButtonTest : public ::testing::Test
{
protected:
    // The button is owned by the spy, which receives its WM_COMMAND. Its geometry starts at 30×30
    // but is replaced once a valid bitmap sets the size.
    void SetUp() override
    {
        button = new CXPButton(QStringLiteral("Go"), &sink);
        button->SetDlgCtrlID(6519);
        button->setGeometry(4, 4, 30, 30);
        // Distinct ids per look so the chosen one is visible: state 0 plain/hover/lit, state 1 marked.
        button->SetBitmaps(192, 196, 228, 243, 242, 158);
    }
    // A move event carries NoButton as the acting button, and every other event carries
    // LeftButton. The held argument supplies the button state during the event.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent ev(type, QPointF(at), button->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                       held, Qt::NoModifier);
        QApplication::sendEvent(button, &ev);
    }
    CParentSpy sink;
    CXPButton* button = nullptr;
};

} // namespace

TEST_F(XPButtonTest, NeverCheckedShowsTheSecondTripleAndTakesItsBitmapSize)
{
    // The check state is 1 from the start, so the second triple's first id, 243, is shown and sets
    // the size to 15×15. After check 0, id 192 sets it to 50×20.
    EXPECT_EQ(button->GetCheck(), 1);
    EXPECT_EQ(button->CurrentBitmapId(), 243u);
    EXPECT_EQ(button->size(), QSize(15, 15));
    button->SetCheck(0);
    EXPECT_EQ(button->CurrentBitmapId(), 192u);
    EXPECT_EQ(button->size(), QSize(50, 20));
}

TEST_F(XPButtonTest, LookFollowsHoverAndPressAndClickReachesTheDialogOnlyWhenReleasedOver)
{
    button->SetCheck(0);
    const QPoint inside(10, 10), outside(80, 10);
    Mouse(QEvent::MouseMove, inside, Qt::NoButton);
    EXPECT_EQ(button->CurrentBitmapId(), 196u) << "hover";
    Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_EQ(button->CurrentBitmapId(), 228u) << "pressed";
    // Dragging off while still pressed shows the plain face, but the pressed flag is kept, so
    // moving back over the button restores the lit face.
    Mouse(QEvent::MouseMove, outside, Qt::LeftButton);
    EXPECT_EQ(button->CurrentBitmapId(), 192u) << "held but dragged off: normal look";
    EXPECT_TRUE(button->IsPressed());
    Mouse(QEvent::MouseMove, inside, Qt::LeftButton);
    EXPECT_EQ(button->CurrentBitmapId(), 228u) << "back over it: pressed again";
    Mouse(QEvent::MouseMove, outside, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, outside, Qt::NoButton);
    EXPECT_TRUE(sink.got.empty()) << "released outside: no click";

    Mouse(QEvent::MouseMove, inside, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    // The notification is counted before any event processing runs. The later processEvents call
    // shows that no queued copy arrives afterwards.
    ASSERT_EQ(sink.got.size(), 1u) << "the click notification is sent at once, not queued";
    EXPECT_EQ(sink.got[0].msg, WM_COMMAND);
    EXPECT_EQ(LOWORD(sink.got[0].w), 6519u);
    EXPECT_EQ(HIWORD(sink.got[0].w), BN_CLICKED);
    EXPECT_EQ(button->GetCheck(), 0) << "a click never changes the check state";
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.got.size(), 1u);
}

TEST_F(XPButtonTest, MissingBitmapNeverSizesTheButton)
{
    CSkin::ClearRequests();
    // The 30×22 geometry is set first, so neither all-zero ids nor the unknown id 31000 may
    // replace it.
    button->setGeometry(4, 4, 30, 22);
    button->SetBitmaps(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(button->size(), QSize(30, 22));
    button->SetBitmaps(31000, 31000, 31000, 31000, 31000, 31000);
    button->SetCheck(1);
    EXPECT_EQ(button->size(), QSize(30, 22));
    EXPECT_FALSE(button->grab().isNull()) << "paints a plain field instead";
    // The request log is cleared at the start of the test, and id 0 must not appear in it even
    // though SetBitmaps was given zeros.
    EXPECT_TRUE(CSkin::RequestedBitmapIds().count(0) == 0) << "an unset id is never asked for";
}

TEST_F(XPButtonTest, HandCursorUnlessSwitchedOff)
{
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    // The default cursor is the skin's hand bitmap, identified by its (5, 0) hot spot.
    EXPECT_EQ(button->cursor().hotSpot(), QPoint(5, 0));
    button->SetHandCursor(false);
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(XPButtonTest, DisabledButtonShowsItAndOffersNoHoverOrHand)
{
    // The Link button's faces: light with a black caption.
    button->SetBitmaps(205, 205, 205, 206, 206, 206);
    button->SetTextColor(0x000000);
    button->setText(QStringLiteral("Link"));
    button->SetCheck(0);
    Mouse(QEvent::MouseMove, QPoint(10, 10), Qt::NoButton);
    ASSERT_TRUE(button->IsHover());
    const QImage on = button->grab().toImage();

    button->setEnabled(false);
    EXPECT_FALSE(button->IsHover()) << "no hover look is left on a disabled button";
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
    const QImage off = button->grab().toImage();
    ASSERT_EQ(on.size(), off.size());
    // The face loses its colour and its light; every pixel of it changes.
    const QPoint face(on.width() / 2, 4);
    EXPECT_GT(QColor(on.pixel(face)).hsvSaturation(), 80);
    EXPECT_LT(QColor(off.pixel(face)).hsvSaturation(), 60);
    EXPECT_LT(QColor(off.pixel(face)).value(), QColor(on.pixel(face)).value() - 40);
    EXPECT_NE(on, off);

    button->setEnabled(true);
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    // Once re-enabled, the same pixel must equal bitmap 205's own pixel, so no trace of the
    // disabled look remains.
    EXPECT_EQ(button->grab().toImage().pixel(face), CSkin::LoadBitmap(205).toImage().pixel(face));
}

TEST(XPButtonCaption, TooWideCaptionIsCutAtAWordAndEndsInDots)
{
    const QFontMetrics fm(CSkin::ArialPixelFont(14));
    EXPECT_EQ(CXPButton::ElideAtWord(QStringLiteral("Main"), fm, 200), QStringLiteral("Main"));
    const QString full = QStringLiteral("Load File Data");
    // The width is one pixel wider than "Load File...", so the cut falls after "File" rather than
    // inside a word.
    const int width = fm.horizontalAdvance(QStringLiteral("Load File...")) + 1;
    EXPECT_EQ(CXPButton::ElideAtWord(full, fm, width), QStringLiteral("Load File..."));
    // A single word with no break still ends in dots and fits within 40 px.
    const QString one = CXPButton::ElideAtWord(QStringLiteral("Supercalifragilistic"), fm, 40);
    EXPECT_TRUE(one.endsWith(QStringLiteral("...")));
    EXPECT_LE(fm.horizontalAdvance(one), 40);
}

TEST(XPButtonCaption, CaptionAFewPixelsTooWideShowsWholeInASmallerSize)
{
    // The page bar's faces are 65 px wide: its longest captions fit one pixel
    // size down; a caption far too wide is still cut, in the full size.
    struct Case {
        const char* text;
        int width;
        bool whole;
    } const cases[] = {{"Dynamic EQ", 65, true}, {"AuxFunction", 65, true}, {"Music", 65, true},
                       {"Load File Data", 40, false}, {"Supercalifragilistic", 65, false}};
    for (const Case& c : cases) {
        CXPButton b{QString::fromLatin1(c.text)};
        b.resize(c.width, 30);
        const QString shown = b.ShownCaption();
        const QFont f = b.CaptionFont();
        // Captions must fit two pixels inside the width. Whole captions may shrink by at most
        // kMaxCaptionShrinkPx from the 14 px font, and cut ones keep the full size.
        EXPECT_LE(QFontMetrics(f).horizontalAdvance(shown), c.width - 2) << c.text;
        if (c.whole) {
            EXPECT_EQ(shown, QString::fromLatin1(c.text));
            EXPECT_GE(f.pixelSize(), CSkin::ArialPixelFont(14).pixelSize() - CXPButton::kMaxCaptionShrinkPx) << c.text;
        } else {
            EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << c.text;
            EXPECT_EQ(f.pixelSize(), CSkin::ArialPixelFont(14).pixelSize()) << c.text;
        }
    }
}

TEST(XPButtonCaption, FontsHaveTheirCellHeights)
{
    // A font named for a cell size must keep its line height within that cell; the 14 px font is
    // also at least 12 px.
    EXPECT_LE(QFontMetrics(CSkin::ArialPixelFont(14)).height(), 14);
    EXPECT_GE(QFontMetrics(CSkin::ArialPixelFont(14)).height(), 12);
    EXPECT_LE(QFontMetrics(CSkin::ArialPixelFont(12)).height(), 12);
}
