// Drop-down button and drop button: opening, choosing with the mouse, keys and
// the wheel, and the WM_DROPLIST_SELECT the parent gets (posted, id + index).
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

#include "controls/comboxbtn.h"
#include "controls/dropbtn.h"
#include "controls/skin.h"
#include "controls/droplist.h"
#include "controls/droplistpopup.h"
#include "eventhelpers_b.h"
#include "parentspy.h"

namespace {
using Msg = CParentSpy::Msg;

// Id passed to CreateList. It is what WM_DROPLIST_SELECT carries in wParam, unlike the button's
// own control id 1201.
constexpr UINT kNotifyId = 4453;
// Captions for list indexes 0 to 4. The tests below refer to entries by these indexes.
const char* const kSteps[] = {"0.2", "0.4", "0.6", "0.8", "1.0"};

// Puts the pointer back where it was, so later tests start from the same place.
struct CCursorKeeper {
    // The position is saved when the fixture is built and restored when it is destroyed.
    QPoint saved = QCursor::pos();
    ~CCursorKeeper() { QCursor::setPos(saved); }
};

class DropDown : public ::testing::Test
{
protected:
    // The page is a real shown window. It must be exposed before the tests run, because popup
    // placement is checked in global coordinates.
    void SetUp() override
    {
        page.setGeometry(100, 100, 400, 300);
        btn = new CComboxBtn(&page, 1201);
        btn->move(20, 30);
        btn->SetBitmaps(195, 196);
        // CreateList comes before the entries are added, so that AddString and ResetContent have a
        // list to act on.
        btn->CreateList(&page, kNotifyId);
        btn->SetTextColor(0xB4A683, 0xB4A683);
        btn->ResetContent();
        btn->setText("0.2");
        for (const char* s : kSteps)
            btn->AddString(s);
        btn->SetListWidth(120);
        btn->SetHoverFocus(true);
        page.show();
        ASSERT_TRUE(evb::WaitExposed(&page));
    }

    CDropList* List() { return btn->GetList(); }
    CDropListPopup* Popup() { return btn->GetPopup(); }
    // Item centres are in list-viewport coordinates, which is where the clicks and hovers are
    // sent.
    QPoint ItemCentre(int i) { return List()->visualItemRect(List()->item(i)).center(); }
    void Open()
    {
        // Point (10, 9) lies inside the 70 x 19 face, left of the arrow.
        evb::Click(btn, QPoint(10, 9));
        ASSERT_TRUE(Popup()->isVisible());
    }
    void Wheel(int delta)
    {
        QWheelEvent e(QPointF(10, 9), btn->mapToGlobal(QPointF(10, 9)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(btn, &e);
    }
    // Messages posted to the page are delivered only by the event loop.
    std::vector<Msg> Delivered()
    {
        EXPECT_TRUE(page.got.empty()) << "the button must post, not send";
        QCoreApplication::processEvents();
        std::vector<Msg> r;
        r.swap(page.got);
        return r;
    }
    void ExpectSelect(const std::vector<Msg>& got, int index)
    {
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].msg, WM_DROPLIST_SELECT);
        EXPECT_EQ(got[0].w, kNotifyId);
        EXPECT_EQ(got[0].l, index);
    }

    // Members are destroyed in reverse order, so the pointer is restored after the page and button
    // are gone.
    CCursorKeeper cursor;
    CParentSpy page;
    CComboxBtn* btn = nullptr;
};
} // namespace

TEST_F(DropDown, SetupGivesSkinSizeCaptionAndFirstEntrySelected)
{
    EXPECT_EQ(btn->size(), QSize(70, 19));
    EXPECT_EQ(btn->text(), "0.2");
    EXPECT_EQ(btn->GetCurSel(), 0);
    EXPECT_EQ(List()->GetItemHeight(), 14);
    EXPECT_FALSE(Popup()->isVisible());
}

TEST_F(DropDown, ACaptionTooLongForTheFaceIsDrawnSmaller)
{
    // caption, drawn smaller than the others, reads whole (else it ends in an ellipsis)
    struct Case {
        const char* text;
        bool smaller, whole;
    } cases[] = {{"0.2", false, true}, {"Bluetooth", true, true}, {"12dB Butterworth", true, false}};
    // This is the reference size, read while the caption is still "0.2".
    const int normal = btn->CaptionFont().pixelSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        btn->setText(c.text);
        const QFont font = btn->CaptionFont();
        EXPECT_EQ(font.pixelSize() < normal, c.smaller);
        const int room = btn->CaptionRect().width();
        // The caption gets the face width 70 minus 2, minus the 20-pixel arrow: 48 pixels.
        EXPECT_EQ(room, 70 - 2 - 20) << "left of the arrow";
        EXPECT_EQ(QFontMetrics(font).elidedText(c.text, Qt::ElideRight, room) == c.text, c.whole);
    }
}

TEST_F(DropDown, DisabledButtonShowsItsFaceGreyed)
{
    const QPoint face(btn->width() / 3, btn->height() / 2);
    const QColor on = btn->grab().toImage().pixel(face);
    btn->setEnabled(false);
    const QColor off = btn->grab().toImage().pixel(face);
    EXPECT_EQ(off, CSkin::LoadDisabledBitmap(195).toImage().pixel(face)) << "the normal face, greyed";
    EXPECT_NE(off, on);
    // The greyed face must be no more saturated than the normal one.
    EXPECT_LT(off.hsvSaturation(), on.hsvSaturation() + 1);
}

TEST_F(DropDown, OpensBelowTheButtonSizedToItsEntries)
{
    Open();
    const QPoint g = btn->mapToGlobal(QPoint(0, 0));
    const QRect r = Popup()->geometry();
    EXPECT_EQ(r.left(), g.x());
    // The popup starts one row above the button's bottom edge, at y + 18.
    EXPECT_EQ(r.top(), g.y() + 19 - 1) << "overlaps the button's last pixel row";
    // The popup is 5 × 14 = 70 pixels below the button's bottom edge. With the overlap row its
    // height is 71.
    EXPECT_EQ(r.top() + r.height(), g.y() + 19 + 70) << "5 entries of 14 px";
    EXPECT_EQ(r.width(), 120);
    EXPECT_EQ(r, btn->GetPopupRect());
    EXPECT_TRUE(Delivered().empty()) << "opening notifies nobody";

    Popup()->hide();
    btn->ResetContent();
    for (int i = 0; i < 13; ++i)
        btn->AddString(QString("Type %1").arg(i));
    Open();
    // 13 × 14 = 182 pixels exceeds the 130-pixel limit, so the height is 130 plus the overlap row
    // and the list scrolls.
    EXPECT_EQ(Popup()->geometry().height(), 130 + 1) << "cut to the 130-px maximum";
    EXPECT_GT(List()->verticalScrollBar()->maximum(), 0);
}

TEST_F(DropDown, OpensAboveWhenItWouldPassTheWorkArea)
{
    const QRect work = btn->screen()->availableGeometry();
    // The button's bottom edge is now about 11 pixels above the work area's bottom, too close for
    // a 71-pixel popup below it.
    page.move(page.x(), work.bottom() - 60);
    QCoreApplication::processEvents();
    Open();
    const QPoint g = btn->mapToGlobal(QPoint(0, 0));
    const QRect r = Popup()->geometry();
    // When opened above, the popup ends exactly at the button's top edge and has no overlap row,
    // so its height is 70.
    EXPECT_EQ(r.top() + r.height(), g.y());
    EXPECT_EQ(r.height(), 70);
}

TEST_F(DropDown, HoverHighlightsSilentlyAndAClickChooses)
{
    Open();
    // Hovering moves the list selection but changes neither the caption nor the parent's messages.
    evb::Hover(List()->viewport(), ItemCentre(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(List()->GetCurSel(), 3);
    EXPECT_TRUE(page.got.empty());
    EXPECT_EQ(btn->text(), "0.2");

    evb::Click(List()->viewport(), ItemCentre(3));
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(btn->text(), "0.8");
    EXPECT_TRUE(btn->IsHover()) << "keeps the hover look after a choice";
    // 196 is the second bitmap given to SetBitmaps, the one shown while hovered.
    EXPECT_EQ(btn->CurrentBitmapId(), 196u);
    ExpectSelect(Delivered(), 3);
    EXPECT_EQ(List()->GetLastChoice(), 3);
}

TEST_F(DropDown, KeysChooseOnlyWithThePointerInsideThePopup)
{
    btn->SetCurSel(1);
    List()->SetLastChoice(1);
    Open();
    // With the pointer inside the popup, Down moves from entry 1 to entry 2 and chooses it at
    // once.
    QCursor::setPos(Popup()->geometry().center());
    evb::Key(List(), Qt::Key_Down);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(btn->text(), "0.6");
    ExpectSelect(Delivered(), 2);

    // Pointer elsewhere: not a choice; the last chosen entry comes back.
    Open();
    // With the pointer outside the popup, the key only closes it, and the list selection returns
    // to the last choice, 2.
    QCursor::setPos(Popup()->geometry().bottomRight() + QPoint(40, 40));
    evb::Key(List(), Qt::Key_Down);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(List()->GetCurSel(), 2);
    EXPECT_EQ(btn->text(), "0.6");
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(DropDown, WheelStepsAndPostsAlsoAtTheEnds)
{
    // Two -60 messages add up to one notch, which moves from entry 0 to entry 1.
    Wheel(-60);
    EXPECT_TRUE(Delivered().empty()) << "half a notch does nothing yet";
    Wheel(-60);
    EXPECT_EQ(btn->text(), "0.4");
    ExpectSelect(Delivered(), 1);

    btn->SetCurSel(4);
    EXPECT_TRUE(Delivered().empty()) << "SetCurSel notifies nobody";
    // At the last entry the wheel cannot move further, but it still posts index 4.
    Wheel(-120);
    EXPECT_EQ(btn->text(), "1.0");
    ExpectSelect(Delivered(), 4);

    btn->SetCurSel(0);
    Wheel(+120);
    EXPECT_EQ(btn->text(), "0.2");
    ExpectSelect(Delivered(), 0);
}

TEST_F(DropDown, EmptyListsAndBadIndexesAreNoOps)
{
    // Both out-of-range indexes are ignored, and so is a select message carrying index 99.
    btn->SetCurSel(7);
    btn->SetCurSel(-1);
    EXPECT_EQ(btn->GetCurSel(), 0);
    EXPECT_EQ(btn->text(), "0.2");
    SendMessage(btn, WM_DROPLIST_SELECT, 99, 0);
    EXPECT_EQ(btn->text(), "0.2");

    btn->ResetContent();
    EXPECT_EQ(btn->GetCurSel(), CComboxBtn::LB_ERR);
    // On the empty list, the wheel, SetCurSel and a forced OnSelChange must all post nothing.
    Wheel(-120);
    btn->SetCurSel(0);
    Open();
    Popup()->OnSelChange();
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(Popup()->geometry().height(), 130 + 1) << "an empty list opens at the maximum height";
}

TEST_F(DropDown, HeadersAreNeverChosen)
{
    btn->ResetContent();
    EXPECT_EQ(List()->AddItem("Filters", 1, 0xFFFFFF, 0xFFFFFF), 0);
    EXPECT_EQ(List()->AddItem("Bypass", 1, 0xFFFFFF, 0xFFFFFF), 1);
    // The second AddItem argument decides the outcome here. Value 1 made the first item a header
    // and the second item a normal entry, while value 3 is refused.
    EXPECT_EQ(List()->AddItem("Too far", 3, 0xFFFFFF, 0xFFFFFF), CDropList::LB_ERR);
    ASSERT_TRUE(List()->GetItem(0)->bHeader);
    EXPECT_FALSE(List()->GetItem(1)->bHeader);
    Open();
    QCursor::setPos(Popup()->geometry().center());
    // The pointer is placed inside the popup first. Clicking the header does not close it, but
    // clicking the entry below does choose it.
    evb::Click(List()->viewport(), ItemCentre(0));
    EXPECT_TRUE(Popup()->isVisible());
    evb::Click(List()->viewport(), ItemCentre(1));
    EXPECT_EQ(btn->text(), "Bypass");
    ExpectSelect(Delivered(), 1);
}

TEST(DropButton, DefaultsAndChoiceWithoutCaption)
{
    CCursorKeeper cursor;
    CParentSpy page;
    page.setGeometry(100, 100, 300, 300);
    auto* b = new CDropBtn(&page, 77);
    b->setGeometry(10, 10, 90, 22);
    b->setText("Bypass");
    // Setup gives the drop button its list and the notify id 3318 that its select message will
    // carry.
    ASSERT_TRUE(b->Setup(&page, 3318));
    EXPECT_EQ(b->GetFaceColor(), 0xCDD9FFu);
    EXPECT_EQ(b->GetHoverFaceColor(), 0xFFE5E9u);
    EXPECT_EQ(b->GetCaptionColor(), 0x00FF00u);
    CDropList* list = b->GetPopup()->GetList();
    for (int i = 0; i < 9; ++i)
        list->AddString(QString("Entry %1").arg(i));
    page.show();
    ASSERT_TRUE(evb::WaitExposed(&page));

    evb::Click(b, QPoint(5, 5));
    CDropListPopup* popup = b->GetPopup();
    ASSERT_TRUE(popup->isVisible());
    const QPoint g = b->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(popup->geometry().top(), g.y() + 22 - 1);
    // 9 entries of 15 pixels make 135, which is cut to 100 plus the overlap row.
    EXPECT_EQ(popup->geometry().height(), 100 + 1) << "9 entries of 15 px cut to 100";
    EXPECT_EQ(popup->geometry().width(), 90);

    // With caption setting off, a choice still posts its index but leaves the text "Bypass" on the
    // button.
    b->SetSetCaption(false);
    QCursor::setPos(popup->geometry().center());
    const QPoint p2 = list->visualItemRect(list->item(2)).center();
    evb::Click(list->viewport(), p2);
    EXPECT_EQ(b->text(), "Bypass");
    // Nothing has arrived yet because the message was posted. It arrives only with processEvents.
    EXPECT_TRUE(page.got.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(page.got.size(), 1u);
    EXPECT_EQ(page.got[0].msg, WM_DROPLIST_SELECT);
    EXPECT_EQ(page.got[0].w, 3318u);
    EXPECT_EQ(page.got[0].l, 2);
}
