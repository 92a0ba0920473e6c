/*
 * Tests the Qt-based message and timer layer. A recorder widget that is also a CWndBase logs each
 * message its WindowProc receives and each timer id passed to OnTimer. A posted message must
 * arrive only once the event loop runs. A sent message must arrive at once and return the
 * handler's result. Posts to a plain QObject, to null or to a receiver deleted before the loop
 * runs fail or are dropped. Further cases cover notifying the parent, numbered timers, dialog-unit
 * rounding and BGR colour values.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "platform/dialogunits.h"
#include "platform/msghandler.h"
#include "platform/wndbase.h"

namespace {
struct Recorded {
    UINT msg;
    WPARAM w;
    LPARAM l;
};

class CRecorder : public QWidget, public CWndBase
{
public:
    CRecorder() : CWndBase(this) {}
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        got.push_back({m, w, l});
        // A fixed marker, so SendMessage returning it proves the call reached this handler
        // directly.
        return 42;
    }
    void OnTimer(unsigned id) override { ticks.push_back(id); }
    std::vector<Recorded> got;
    std::vector<unsigned> ticks;
};
} // namespace

TEST(MessageLayer, PostIsQueuedSendIsDirect)
{
    CRecorder r;
    EXPECT_TRUE(PostMessage(&r, WM_SLIDER_MOVED, 1234, 56));
    EXPECT_TRUE(r.got.empty()) << "a post must not run inside the caller";
    QCoreApplication::processEvents();
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].msg, WM_SLIDER_MOVED);
    EXPECT_EQ(r.got[0].w, 1234u);
    EXPECT_EQ(r.got[0].l, 56);

    EXPECT_EQ(SendMessage(&r, WM_DEVICE_ONLINE, 0, 0), 42);
    // No processEvents here: the send is recorded synchronously as the second entry.
    EXPECT_EQ(r.got.size(), 2u);
}

TEST(MessageLayer, PostToDeadOrForeignReceiverIsHarmless)
{
    QObject plain;
    EXPECT_FALSE(PostMessage(&plain, WM_USER));
    EXPECT_FALSE(PostMessage(nullptr, WM_USER));
    EXPECT_EQ(SendMessage(nullptr, WM_USER), 0);
    auto* r = new CRecorder;
    PostMessage(r, WM_USER + 1);
    delete r;
    QCoreApplication::processEvents(); // the queued call is dropped, no crash
}

TEST(MessageLayer, ControlNotifiesParent)
{
    CRecorder parent;
    auto* child = new CRecorder;
    child->setParent(&parent);
    child->SetDlgCtrlID(1007);
    // The child posts to its Qt parent with its control id in wParam, so the parent's log shows
    // which control spoke.
    child->PostToParent(WM_DROPLIST_SELECT, child->GetDlgCtrlID(), 3);
    QCoreApplication::processEvents();
    ASSERT_EQ(parent.got.size(), 1u);
    EXPECT_EQ(parent.got[0].w, 1007u);
    EXPECT_EQ(LOWORD(MAKEWPARAM(1007, 0)), 1007u);
    EXPECT_EQ(HIWORD(MAKEWPARAM(1007, 5)), 5u);
}

TEST(Timers, NumberedTimersFireAndStop)
{
    CRecorder r;
    r.SetTimer(15, 5);
    r.SetTimer(14, 1);
    QElapsedTimer t;
    t.start();
    // Bounded at two seconds, so timers that never fire fail the test rather than hang it.
    while (r.ticks.size() < 3 && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_GE(r.ticks.size(), 3u);
    r.KillTimer(15);
    r.KillTimer(14);
    EXPECT_FALSE(r.IsTimerActive(15));
    r.ticks.clear();
    t.restart();
    // After both kills, any tick recorded in this 30 ms window means a timer is still running.
    while (t.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(r.ticks.empty());
}

TEST(DialogUnits, ConvertsWithRounding)
{
    struct Case { int dlu; int x; int y; };
    const Case cases[] = {{0, 0, 0}, {1, 2, 2}, {4, 7, 8}, {10, 18, 19}, {100, 175, 188}, {-4, -7, -8}};
    for (const auto& c : cases) {
        EXPECT_EQ(CDialogUnits::ToPixelX(c.dlu), c.x) << c.dlu;
        EXPECT_EQ(CDialogUnits::ToPixelY(c.dlu), c.y) << c.dlu;
    }
    EXPECT_EQ(CDialogUnits::ToPixelRect(4, 8, 100, 16), QRect(7, 15, 175, 30));
}

TEST(Colours, ColorRefIsBgr)
{
    // The red value sits in the low byte of the ref and blue in the high byte.
    QColor c = ColorFromRef(0xB4A683);
    EXPECT_EQ(c.red(), 0x83);
    EXPECT_EQ(c.green(), 0xA6);
    EXPECT_EQ(c.blue(), 0xB4);
    EXPECT_EQ(RGB(0x83, 0xA6, 0xB4), 0xB4A683u);
}
