// The bitmap slider's notifications are how a dragged fader reaches the unit:
// these tests pin which message goes out, with which id and position, and that
// it is posted (queued), never sent.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "controls/bitmapslider.h"
#include "controls/skin.h"
#include "platform/wndbase.h"

namespace {

// One recorded notification. The defaulted == lets EXPECT_EQ compare whole vectors of them.
struct Msg
{
    UINT msg;
    WPARAM w;
    LPARAM l;
    bool operator==(const Msg&) const = default;
};

// Printing lets a failed comparison show the message name, id and position. Any other message code
// prints as "?".
std::ostream& operator<<(std::ostream& os, const Msg& m)
{
    const char* name = m.msg == WM_SLIDER_MOVING ? "MOVING" : m.msg == WM_SLIDER_MOVED ? "MOVED" : "?";
    return os << "{" << name << ", id " << m.w << ", pos " << m.l << "}";
}

// Parent of the slider under test. WindowProc records every message the slider delivers, and
// keyPressEvent records keys that propagated past the slider.
class CSink : public QWidget, public CWndBase
{
public:
    CSink() : CWndBase(this) {}
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        got.push_back({m, w, l});
        return 0;
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        keysReached.push_back(e->key());
        QWidget::keyPressEvent(e);
    }
    std::vector<Msg> got;
    std::vector<int> keysReached; // keys the slider let through to its dialog
};

// Control id that every slider notification must carry in wParam.
constexpr int kId = 1728;

Msg Moving(int pos) { return {WM_SLIDER_MOVING, WPARAM(kId), LPARAM(pos)}; }
Msg Moved(int pos) { return {WM_SLIDER_MOVED, WPARAM(kId), LPARAM(pos)}; }

// One layout per orientation, as the pages configure them:
//  vertical gain fader: channel 238/239 (38 x 110), thumb 240/241 (12 x 24), range 0..180;
//  horizontal level slider: channel 182/181 (140 x 12), thumb 252/251 (24 x 12), range 0..100.
// Both have the thumb centre travelling from 12 to (length - 12).
struct Orientation
{
    bool bVertical;
    int nMax;
    int nLength;
};

class SliderTest : public ::testing::TestWithParam<Orientation>
{
protected:
    // The slider is a child of sink, so its notifications go to the sink. The channel bitmaps set
    // the slider's size along the axis. Margins are 0, so the thumb length alone bounds the
    // travel. After SetRange the position sits at the minimum.
    void SetUp() override
    {
        const Orientation o = GetParam();
        slider = new CBitmapSlider(&sink);
        slider->SetDlgCtrlID(kId);
        slider->SetVertical(o.bVertical);
        if (o.bVertical) {
            ASSERT_TRUE(slider->SetChannelBitmaps(238, 239, false, 0xFF000000, 0, 0));
            ASSERT_TRUE(slider->SetThumbBitmaps(240, 241, false, 0xFF000000, 0, 0));
        } else {
            ASSERT_TRUE(slider->SetChannelBitmaps(182, 181, false, 0xFF000000, 0, 0));
            ASSERT_TRUE(slider->SetThumbBitmaps(252, 251, false, 0xFF000000, 0, 0));
        }
        slider->SetMargins(0, 0, 0, 0);
        slider->SetRange(0, o.nMax, false);
    }

    QPointF At(int along) const
    {
        // A cross-axis offset of 6 lies inside the 12-pixel-thick thumb in both layouts.
        return GetParam().bVertical ? QPointF(6, along) : QPointF(along, 6);
    }
    void Mouse(QEvent::Type type, int along, Qt::MouseButtons held)
    {
        // The trigger button is always LeftButton. The caller chooses whether it counts as held:
        // held for press and move, not for release.
        QMouseEvent ev(type, At(along), slider->mapToGlobal(At(along)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(slider, &ev);
    }
    void Press(int along) { Mouse(QEvent::MouseButtonPress, along, Qt::LeftButton); }
    void MoveTo(int along) { Mouse(QEvent::MouseMove, along, Qt::LeftButton); }
    void Release(int along) { Mouse(QEvent::MouseButtonRelease, along, Qt::NoButton); }
    void Key(int key)
    {
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(slider, &ev);
    }
    void Wheel(int delta)
    {
        // The wheel event is placed 20 pixels along the axis and carries only a vertical angle
        // delta. Positive values turn away from the user.
        QWheelEvent ev(At(20), slider->mapToGlobal(At(20)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &ev);
    }
    // Everything the slider did must still be queued: posted, not sent.
    std::vector<Msg> Deliver()
    {
        // The check must come before processEvents. A sent message would already be in sink.got,
        // while a posted one arrives only once the loop runs.
        EXPECT_TRUE(sink.got.empty()) << "a slider notification was sent, not posted";
        QCoreApplication::processEvents();
        std::vector<Msg> out;
        // Swapping empties sink.got, so the next Deliver sees only new messages.
        out.swap(sink.got);
        return out;
    }
    // Calls the repeat-timer handler directly, so drag announcements can be stepped without
    // waiting on real time.
    void Tick() { slider->OnTimer(CBitmapSlider::IDT_SLIDER_REPEAT); }

    CSink sink;
    // The slider is a Qt child of sink and is deleted with it.
    CBitmapSlider* slider = nullptr;
};

using Msgs = std::vector<Msg>;

} // namespace

TEST_P(SliderTest, TakesTheChannelSizeAndMapsTheEndsOfTheTravel)
{
    const Orientation o = GetParam();
    // Worked example for the horizontal layout: length 140, range 0..100. Position 0 maps to pixel
    // 12, and position 100 maps to 140 - 12 = 128.
    EXPECT_EQ(o.bVertical ? slider->height() : slider->width(), o.nLength);
    EXPECT_EQ(slider->PositionToPixel(0), 12);
    EXPECT_EQ(slider->PositionToPixel(o.nMax), o.nLength - 12);
    EXPECT_EQ(slider->PixelToPosition(12), 0);
    EXPECT_EQ(slider->PixelToPosition(o.nLength - 12), o.nMax);
}

TEST_P(SliderTest, ThumbDragPostsMovingPerTickAndMovedOnRelease)
{
    const Orientation o = GetParam();
    slider->SetPos(o.nMax / 2);
    const int centre = slider->PositionToPixel(o.nMax / 2);
    // The 3-pixel grab offset is kept while dragging. Moving to centre + 3 + 30 therefore puts the
    // thumb centre at centre + 30, as checked below.
    Press(centre + 3); // on the thumb, off its centre: the offset is kept
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(slider->GetPos(), o.nMax / 2) << "a press on the thumb does not move it";
    Tick();
    EXPECT_EQ(Deliver(), Msgs{}) << "holding the thumb still posts nothing";

    MoveTo(centre + 3 + 20);
    MoveTo(centre + 3 + 30);
    const int dragged = slider->GetPos();
    EXPECT_EQ(dragged, slider->PixelToPosition(centre + 30));
    EXPECT_EQ(Deliver(), Msgs{}) << "moves are announced on the tick, not at once";
    // Two ticks give only one MOVING, because the second tick finds no new position.
    Tick();
    Tick();
    EXPECT_EQ(Deliver(), Msgs{Moving(dragged)}) << "one MOVING per tick with a change";

    // Past the far end the thumb stops at the maximum.
    MoveTo(o.nLength + 50);
    Tick();
    EXPECT_EQ(Deliver(), Msgs{Moving(o.nMax)});

    // To the minimum end: reported and repainted like any other move.
    MoveTo(-40);
    EXPECT_EQ(slider->GetPos(), 0);
    Tick();
    EXPECT_EQ(Deliver(), Msgs{Moving(0)});

    // The move back is never ticked before the release. Only MOVED goes out, and the release also
    // ends the drag and stops the repeat timer.
    MoveTo(centre + 3);
    Release(centre + 3);
    EXPECT_EQ(Deliver(), Msgs{Moved(slider->GetPos())});
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_FALSE(slider->IsTimerActive(CBitmapSlider::IDT_SLIDER_REPEAT));
}

TEST_P(SliderTest, ClickOnThumbWithoutMovingPostsMovedWithTheSamePosition)
{
    slider->SetPos(7);
    const int c = slider->PositionToPixel(7);
    Press(c);
    Release(c);
    EXPECT_EQ(Deliver(), Msgs{Moved(7)});
}

TEST_P(SliderTest, ShortTrackPressStepsOneUnitAndPostsMovedOnRelease)
{
    const Orientation o = GetParam();
    slider->SetPos(10);
    // Pixel length - 2 lies beyond the thumb at position 10 in both layouts, so this is a press on
    // the track.
    Press(o.nLength - 2); // far beyond the thumb, toward the maximum
    EXPECT_EQ(slider->GetPos(), 11) << "a track press moves one unit whatever the distance";
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_TRUE(slider->IsTimerActive(CBitmapSlider::IDT_SLIDER_REPEAT));
    MoveTo(o.nLength / 2); // no drag after a track press
    EXPECT_EQ(slider->GetPos(), 11);
    Release(o.nLength - 2);
    EXPECT_EQ(Deliver(), Msgs{Moved(11)}) << "a step released before the first tick must still reach the parent";

    // Pixel 1 lies before the thumb at position 11, so the press steps down to 10.
    Press(1); // toward the minimum
    Release(1);
    EXPECT_EQ(Deliver(), Msgs{Moved(10)});
}

TEST_P(SliderTest, LongTrackPressPostsOneMovingAndNothingOnRelease)
{
    slider->SetPos(10);
    Press(GetParam().nLength - 2);
    QElapsedTimer t;
    t.start();
    // Here the real repeat timer runs for three periods. Its posts are delivered by these
    // processEvents calls, so sink.got is read directly rather than through Deliver.
    while (t.elapsed() < 3 * CBitmapSlider::SLIDER_REPEAT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(sink.got, Msgs{Moving(11)}) << "the repeat timer announces the step once";
    sink.got.clear();
    // The step was already announced as MOVING, so the release adds nothing.
    Release(GetParam().nLength - 2);
    EXPECT_EQ(Deliver(), Msgs{});
}

TEST_P(SliderTest, KeysStepClampAndAlwaysPostMoved)
{
    const Orientation o = GetParam();
    const int up = o.bVertical ? -1 : +1; // Up moves toward the top (vertical) or right (horizontal)
    struct Case
    {
        int key;
        int from;
        int to;
    };
    // PageUp and PageDown move 20 and clamp at 0 and nMax. Home and End jump to the ends. Left and
    // Right leave the position unchanged, yet every key listed still posts MOVED.
    const Case cases[] = {
        {Qt::Key_PageUp, 50, 30},         {Qt::Key_PageDown, 50, 70},  {Qt::Key_PageUp, 5, 0},
        {Qt::Key_PageDown, o.nMax - 3, o.nMax}, {Qt::Key_Home, 50, 0}, {Qt::Key_End, 50, o.nMax},
        {Qt::Key_End, o.nMax, o.nMax},     {Qt::Key_Up, 50, 50 + up},   {Qt::Key_Down, 50, 50 - up},
        {Qt::Key_Left, 50, 50},            {Qt::Key_Right, 50, 50},
    };
    for (const Case& c : cases) {
        slider->SetPos(c.from);
        Key(c.key);
        EXPECT_EQ(Deliver(), Msgs{Moved(c.to)}) << "key " << c.key << " from " << c.from;
    }
    // None of these keys moves the slider, and none of them reaches the sink either.
    Key(Qt::Key_A);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Return);
    EXPECT_EQ(Deliver(), Msgs{}) << "other keys post nothing";
    EXPECT_TRUE(sink.keysReached.empty()) << "the slider keeps every key but Tab from its dialog";
}

TEST_P(SliderTest, WheelStepsPerFullNotch)
{
    const Orientation o = GetParam();
    slider->SetPos(50);
    // A high-resolution wheel: three messages of 40 make one notch away from the user.
    Wheel(40);
    Wheel(40);
    Wheel(40);
    // Vertical posts MOVED(50) for each partial message and MOVED(49) on the third. Horizontal
    // stays silent until the full notch steps it to 51.
    const int stepped = o.bVertical ? 49 : 51; // vertical thumb moves up, horizontal right
    if (o.bVertical)
        EXPECT_EQ(Deliver(), (Msgs{Moved(50), Moved(50), Moved(stepped)})) << "vertical posts on every message";
    else
        EXPECT_EQ(Deliver(), Msgs{Moved(stepped)}) << "horizontal posts only with the step";

    Wheel(-120);
    EXPECT_EQ(Deliver(), Msgs{Moved(50)});
    // -500 is more than four notches, but it still moves only one step from 50.
    Wheel(-500); // an oversized delta is one step
    EXPECT_EQ(Deliver(), Msgs{Moved(o.bVertical ? 51 : 49)});
}

INSTANTIATE_TEST_SUITE_P(Orientations, SliderTest,
                         ::testing::Values(Orientation{true, 180, 110}, Orientation{false, 100, 140}),
                         [](const auto& info) { return info.param.bVertical ? "Vertical" : "Horizontal"; });

TEST(BitmapSlider, SetRangeAndSetPosClampAndNeverNotify)
{
    CSink sink;
    auto* s = new CBitmapSlider(&sink);
    s->SetDlgCtrlID(kId);
    s->SetPos(40);
    s->SetRange(0, 180, false);
    EXPECT_EQ(s->GetPos(), 0) << "SetRange puts the position at the minimum";
    const struct
    {
        int min, max, set, want;
    } cases[] = {{0, 180, 200, 180}, {0, 180, -5, 0}, {10, 20, 15, 15}, {30, 20, 25, 30}};
    for (const auto& c : cases) {
        s->SetRange(c.min, c.max, false);
        s->SetPos(c.set);
        EXPECT_EQ(s->GetPos(), c.want) << c.min << ".." << c.max << " set " << c.set;
    }
    // Processing events here means that a posted notification would also have arrived by the
    // check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink.got.empty());
}

TEST(BitmapSlider, EmptyRangeAndZeroSpanMapWithoutDividingByZero)
{
    CSink sink;
    auto* s = new CBitmapSlider(&sink);
    s->SetDlgCtrlID(kId);
    s->SetVertical(false);
    ASSERT_TRUE(s->SetChannelBitmaps(182, 181));
    ASSERT_TRUE(s->SetThumbBitmaps(252, 251));
    // With the range 5..5 the span is zero. Every pixel maps to 5, and 5 maps to the start of the
    // travel at 12.
    s->SetRange(5, 5, false);
    EXPECT_EQ(s->PositionToPixel(5), 12);
    EXPECT_EQ(s->PixelToPosition(100), 5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 6), QPointF(100, 6), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(s, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 6), QPointF(130, 6), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(s, &move);
    EXPECT_EQ(s->GetPos(), 5);
    // Renders the widget offscreen, which exercises paintEvent with the zero span.
    s->grab(); // paints without trouble

    // Margins eating the whole travel: span 0.
    s->SetRange(0, 100, false);
    // 140 - 58 - 58 leaves 24 pixels, exactly the thumb length. The thumb centre is then fixed at
    // 58 + 12 = 70 for every position.
    s->SetMargins(58, 0, 58, 0);
    EXPECT_EQ(s->PixelToPosition(70), 0);
    EXPECT_EQ(s->PositionToPixel(100), 70);
}

TEST(BitmapSlider, BitmapsThatDoNotResolveLeaveNoChannelAndKeepTheSize)
{
    CSink sink;
    auto* s = new CBitmapSlider(&sink);
    // The geometry is set first, so the failed calls below can be shown to leave the size
    // unchanged.
    s->setGeometry(10, 10, 23, 21);
    EXPECT_FALSE(s->SetChannelBitmaps(9999, 0));
    EXPECT_EQ(s->size(), QSize(23, 21));
    EXPECT_FALSE(s->SetChannelBitmaps(182, 252)) << "an active part of another size is refused";
    EXPECT_EQ(s->size(), QSize(23, 21));
    EXPECT_TRUE(s->SetChannelBitmaps(182, 181));
    EXPECT_EQ(s->size(), QSize(140, 12));
    // Thumb 240/241 is the vertical fader's 12 x 24 thumb, which does not fit the 12-pixel-high
    // horizontal channel.
    EXPECT_FALSE(s->SetThumbBitmaps(240, 241)) << "a thumb taller than the track is refused";
    EXPECT_TRUE(s->SetChannelBitmaps(0, 0)) << "id 0 removes the channel";
    EXPECT_EQ(s->size(), QSize(140, 12));
}

TEST(BitmapSlider, FrequencyMappingSnapsPerMode)
{
    // No parent and no bitmaps are needed, because the frequency mapping uses only the range
    // 0..240.
    CBitmapSlider s;
    s.SetRange(0, 240, false);
    const struct
    {
        int hz, pos, mode, back;
    } cases[] = {{1000, 135, 1, 1000}, {2000, 159, 3, 2000}, {2000, 159, 4, 2000},
                 {5000, 191, 2, 5000}, {100, 55, 5, 100},    {20000, 239, 0, 20000}};
    for (const auto& c : cases) {
        s.SetFrequency(c.hz);
        EXPECT_EQ(s.GetPos(), c.pos) << c.hz;
        s.SetFrequencyMode(c.mode);
        EXPECT_EQ(s.GetFrequency(), c.back) << c.hz;
    }
    s.SetFrequencyMode(0);
    s.SetFrequency(1000);
    // Under mode 0, 1000 Hz reads back 973, while the 20000 Hz case under mode 0 reads back
    // unchanged.
    EXPECT_EQ(s.GetFrequency(), 973) << "without a mode the mapped value is returned";
    s.SetFrequency(0);
    EXPECT_EQ(s.GetPos(), 0);
}

TEST(BitmapSlider, DisabledSliderIgnoresMouseAndKeys)
{
    CSink sink;
    auto* s = new CBitmapSlider(&sink);
    s->SetVertical(false);
    s->SetChannelBitmaps(182, 181);
    s->SetThumbBitmaps(252, 251);
    s->SetRange(0, 100, false);
    s->SetPos(50);
    s->EnableSlider(false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(130, 6), QPointF(130, 6), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Position 50 sits at pixel 12 + 50 * 116 / 100 = 70. A press at 130 would therefore be a
    // track press toward the maximum if the slider were enabled.
    QApplication::sendEvent(s, &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(s, &key);
    // Lets any posted message arrive before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(s->GetPos(), 50);
    EXPECT_TRUE(sink.got.empty());
    EXPECT_TRUE(sink.keysReached.empty()) << "a dropped key does not reach the dialog either";
}
