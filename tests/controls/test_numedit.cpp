// Numeric edit and its spin: parsing, clamping, stepping, and the WM_COMMAND
// each sends directly to the page.
#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "controls/numedit.h"
#include "controls/numspin.h"
#include "eventhelpers_b.h"
#include "parentspy.h"

namespace {
using Msg = CParentSpy::Msg;

// The edit's control id; Commands() counts WM_COMMANDs by this id to tell the edit's reports from
// the spin's.
constexpr int kEditId = 1301;
constexpr int kSpinId = 1302;

// Builds an edit and a spin on one spied page, with the spin placed to the right of the edit. Each
// test wires them together itself, through MakeGain or its own calls.
class NumField : public ::testing::Test
{
protected:
    NumField()
    {
        edit = new CNumEdit(&page, kEditId);
        spin = new CNumSpin(&page, kSpinId);
        edit->setGeometry(10, 10, 60, 20);
        spin->setGeometry(70, 10, 16, 20);
    }
    // Band gain: 0..180 shown as −24.0 .. +12.0 dB.
    void MakeGain(int pos = 120)
    {
        // The buddy is set first so that the later SetPos32 reaches the edit and formats its text.
        // The shown value is index × 0.2 − 24, so 0..180 spans −24.0 to +12.0 and index 120 shows
        // 0.0dB.
        spin->SetBuddy(edit);
        edit->SetStep(0.2);
        edit->SetOffset(24.0);
        edit->SetUnit("dB");
        edit->SetMode(CNumEdit::MODE_STEP_UNIT);
        spin->SetRange32(0, 180);
        // Eight characters is enough for the longest gain text, "-24.0dB", with one to spare.
        edit->SetLimitText(8);
        spin->SetPos32(pos);
    }
    // Replaces the text as typed keys; an empty text leaves the field cleared.
    void Type(const QString& s)
    {
        // Selecting everything and pressing Backspace empties the field through the key path, so
        // the typed characters then mark the edit as modified.
        edit->selectAll();
        evb::Key(edit, Qt::Key_Backspace);
        evb::Type(edit, s);
    }
    void LeaveField()
    {
        // A synthetic focus-out is what commits typed text. The field does not need real window
        // focus for it.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    // WM_COMMANDs reach the page synchronously, before any event processing.
    int Commands(int id)
    {
        int n = 0;
        for (const Msg& m : page.got) {
            // Only commands whose low word carries this id are counted. Each one must also carry a
            // zero notification code in the high word.
            if (m.msg == WM_COMMAND && LOWORD(m.w) == unsigned(id)) {
                EXPECT_EQ(HIWORD(m.w), 0u);
                ++n;
            }
        }
        return n;
    }

    CParentSpy page;
    CNumEdit* edit;
    CNumSpin* spin;
};
} // namespace

TEST_F(NumField, TypedGainIsParsedClampedAndReported)
{
    struct Case {
        const char* typed;
        int index;
        const char* shown;
    };
    // Expected index = (value + 24) / 0.2, clamped to 0..180, and only the leading number is read.
    // For example, "-3.4" gives 20.6 / 0.2 = 103; "20" gives 220, which is clamped to 180; and
    // "1.2k" reads 1.2 and gives 126. The halfway cases "-3.5" (102.5) and ".5e" (122.5) are
    // expected to go to the higher index, 103 and 123. "0x1A" reads only the leading 0, and
    // "1e999" still clamps to the top.
    const Case cases[] = {
        {"-3.4", 103, "-3.4dB"},  {"-3.5", 103, "-3.4dB"}, {"20", 180, "12.0dB"},  {"-30", 0, "-24.0dB"},
        {"3dB", 135, "3.0dB"},    {"1.2k", 126, "1.2dB"},  {"-0", 120, "0.0dB"},   {"0x1A", 120, "0.0dB"},
        {"1e1", 170, "10.0dB"},   {"1e999", 180, "12.0dB"}, {" +5dB", 145, "5.0dB"}, {"5,5", 145, "5.0dB"},
        {"12.0", 180, "12.0dB"},  {"-24.0", 0, "-24.0dB"}, {".5e", 123, "0.6dB"},
    };
    for (const Case& c : cases) {
        page.got.clear();
        // The page log is cleared before the field is rebuilt at index 60, so the single
        // WM_COMMAND counted comes from the commit alone.
        MakeGain(60);
        Type(c.typed);
        EXPECT_TRUE(edit->IsModified());
        LeaveField();
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(Commands(kEditId), 1) << c.typed;
        EXPECT_EQ(spin->GetPos32(), c.index) << c.typed;
        EXPECT_FALSE(edit->IsModified());
    }
}

TEST_F(NumField, NumbersIgnoreTheLocale)
{
    const QLocale old;
    // The default locale is switched to German, whose decimal separator is a comma, so the check
    // shows that parsing does not follow it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MakeGain(0);
    EXPECT_EQ(edit->text(), "-24.0dB");
    Type("-3,4");
    LeaveField();
    EXPECT_EQ(spin->GetPos32(), 105) << "a comma is no decimal point: -3 → index 105";
    EXPECT_EQ(edit->text(), "-3.0dB");
    // The saved default is restored so that later tests run in the locale they started with.
    QLocale::setDefault(old);
}

TEST_F(NumField, LeavingWithoutTypingSendsNothing)
{
    MakeGain(107);
    LeaveField();
    // Index 107 shows 107 × 0.2 − 24 = −2.6dB. The unchanged text after a focus-out shows that an
    // unmodified field is not re-read.
    EXPECT_EQ(edit->text(), "-2.6dB");
    EXPECT_TRUE(page.got.empty());
    // 181 and −1 lie just outside 0..180. The position and text are expected to stay at 107.
    spin->SetPos32(181); // outside the range: ignored
    spin->SetPos32(-1);
    EXPECT_EQ(spin->GetPos32(), 107);
    EXPECT_EQ(edit->text(), "-2.6dB");
}

// Text that holds no number is no entry, in every mode and also where the
// page showed "--" for a value outside the field: the field shows again what
// it showed, its index stays, and the page hears nothing.
TEST_F(NumField, TextWithoutANumberIsNoEntry)
{
    static float table[361];
    for (int i = 0; i <= 360; ++i)
        table[i] = float(20 + 10 * i);
    struct Field {
        const char* name;
        std::function<void()> make;
        int index;
        const char* shown;
    };
    // Each row rebuilds a field and records its index and the text it shows. The frequency row
    // shows table[100] = 20 + 10 × 100 = 1020, with two decimals. The limit row shows 150 × 0.2 −
    // 24 = 6.0, with no unit.
    const Field fields[] = {
        {"gain", [this] { MakeGain(60); }, 60, "-12.0dB"},
        {"gain showing --", [this] { MakeGain(60); edit->setText("--"); }, 60, "--"},
        {"frequency",
         [this] {
             spin->SetBuddy(edit);
             spin->SetRange32(0, 360);
             edit->SetTable(table);
             edit->SetMode(CNumEdit::MODE_TABLE);
             spin->SetPos32(100);
         },
         100, "1020.00"},
        {"limit",
         [this] {
             spin->SetBuddy(edit);
             edit->SetStep(0.2);
             edit->SetOffset(24.0);
             edit->SetMode(CNumEdit::MODE_STEP_CLAMPED);
             spin->SetRange32(120, 180);
             spin->SetPos32(150);
         },
         150, "6.0"},
    };
    // Signs, dots and exponents with no digit before them do not count as a number, nor do NaN,
    // infinity or a bare unit. The empty string is included as well.
    const char* const texts[] = {"", " ", "abc", "-", "--3", ".", "+", "+-1", "-.e5", "nan", "-inf", "dB"};
    for (const Field& f : fields) {
        for (const char* t : texts) {
            // The field is rebuilt for every text, so each entry starts from the same index and
            // shown text.
            f.make();
            page.got.clear();
            Type(t);
            LeaveField();
            EXPECT_EQ(edit->text().toStdString(), f.shown) << f.name << " '" << t << "'";
            EXPECT_TRUE(page.got.empty()) << f.name << " '" << t << "'";
            EXPECT_FALSE(edit->IsModified()) << f.name << " '" << t << "'";
            EXPECT_EQ(spin->GetPos32(), f.index) << f.name << " '" << t << "'";
        }
    }
}

TEST_F(NumField, TableModeTakesTheNearestEntry)
{
    static float table[361];
    for (int i = 0; i <= 360; ++i)
        table[i] = float(20 + 10 * i);
    spin->SetBuddy(edit);
    spin->SetRange32(0, 360);
    edit->SetTable(table);
    edit->SetMode(CNumEdit::MODE_TABLE);
    spin->SetPos32(100);
    EXPECT_EQ(edit->text(), "1020.00");
    struct Case {
        const char* typed;
        int index;
    };
    // Table values are 20 + 10·i, and a typed value takes the index of the closest entry. "125"
    // lies halfway between 120 (index 10) and 130 (index 11) and is expected at 11. "124.9" goes
    // to 10, "100Hz" reads 100 and gives index 8, and values past either end clamp to 0 or 360.
    const Case cases[] = {{"5", 0}, {"99999", 360}, {"125", 11}, {"124.9", 10}, {"130", 11}, {"100Hz", 8}};
    for (const Case& c : cases) {
        page.got.clear();
        Type(c.typed);
        LeaveField();
        EXPECT_EQ(spin->GetPos32(), c.index) << c.typed;
        EXPECT_EQ(edit->text(), QString::number(20 + 10 * c.index) + ".00") << c.typed;
        EXPECT_EQ(Commands(kEditId), 1);
    }

    // Re-ranged to 0..28 with another table: only entries 0..28 change.
    static float slope[29];
    for (int i = 0; i <= 28; ++i)
        slope[i] = 0.4f + 0.05f * float(i);
    // slope[28] = 0.4 + 0.05 × 28 = 1.8, which is shown with two decimals.
    spin->SetRange32(0, 28);
    edit->SetTable(slope);
    spin->SetPos32(28);
    EXPECT_EQ(edit->text(), "1.80");
    // After widening to 0..100, index 50 is expected to show 520, which is the first table's
    // value. So the entries past 28 were not replaced by the shorter table.
    spin->SetRange32(0, 100);
    spin->SetPos32(50);
    EXPECT_EQ(edit->text(), "520.00");
}

TEST_F(NumField, ClampedModeStoresTheClampedIndex)
{
    spin->SetBuddy(edit);
    edit->SetStep(0.2);
    edit->SetOffset(24.0);
    edit->SetMode(CNumEdit::MODE_STEP_CLAMPED);
    spin->SetRange32(120, 180);
    // No position was set, so the held index starts outside 120..180. UpdateText is expected to
    // store the low bound 120, and the text shows 120 × 0.2 − 24 = 0.0.
    edit->UpdateText();
    EXPECT_EQ(edit->GetValue(), 120);
    EXPECT_EQ(edit->text(), "0.0");
}

TEST_F(NumField, ArrowKeysStepAndNotifyEvenAtABound)
{
    // At the top bound, an Up step leaves the index at 180 but the spin still sends its command.
    // The edit's own id is never used for arrow steps.
    MakeGain(180);
    evb::Key(edit, Qt::Key_Up);
    EXPECT_EQ(spin->GetPos32(), 180);
    EXPECT_EQ(Commands(kSpinId), 1);
    evb::Key(edit, Qt::Key_Down);
    EXPECT_EQ(spin->GetPos32(), 179);
    EXPECT_EQ(edit->text(), "11.8dB");
    EXPECT_EQ(Commands(kSpinId), 2);
    EXPECT_EQ(Commands(kEditId), 0);
}

// Typed text is read first; text without a number steps from the index held.
TEST_F(NumField, ArrowAfterTypingStepsFromTheTypedValue)
{
    struct Case {
        const char* typed;
        int index;
        const char* shown;
    };
    // "5" is read first, giving 145, so the step lands on 146, which shows 5.2dB. Text with no
    // number steps from the held 60 to 61, which shows −11.8dB.
    const Case cases[] = {{"5", 146, "5.2dB"}, {"abc", 61, "-11.8dB"}, {"", 61, "-11.8dB"}};
    for (const Case& c : cases) {
        page.got.clear();
        MakeGain(60);
        Type(c.typed);
        evb::Key(edit, Qt::Key_Up);
        EXPECT_EQ(spin->GetPos32(), c.index) << c.typed;
        EXPECT_EQ(edit->text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(Commands(kSpinId), 1) << c.typed;
        EXPECT_EQ(Commands(kEditId), 0) << c.typed;
    }
}

TEST_F(NumField, StepMultiplierInClampedMode)
{
    spin->SetBuddy(edit);
    edit->SetStep(0.2);
    edit->SetOffset(24.0);
    edit->SetMode(CNumEdit::MODE_STEP_CLAMPED);
    spin->SetRange32(60, 180);
    spin->SetPos32(150);
    // With a multiplier of 3, an arrow key moves three indices: 150 → 153.
    edit->SetStepMultiplier(3);
    evb::Key(edit, Qt::Key_Up);
    EXPECT_EQ(spin->GetPos32(), 153);
    // A delta of 5 under multiplier 3 leaves the index unchanged. Under multiplier 1 the same
    // delta moves 150 → 155.
    spin->OnDeltaPos(5, true); // k = 3 takes only single steps
    EXPECT_EQ(spin->GetPos32(), 153);
    edit->SetStepMultiplier(1);
    spin->SetPos32(150);
    spin->OnDeltaPos(5, true);
    EXPECT_EQ(spin->GetPos32(), 155);
    edit->SetStepMultiplier(9); // outside 1..5: no step
    spin->OnDeltaPos(1, true);
    EXPECT_EQ(spin->GetPos32(), 155);
}

TEST_F(NumField, StepWithTheFocusElsewhereChangesNothing)
{
    MakeGain(100);
    // Passing false as the second argument produces no step and no message.
    spin->OnDeltaPos(1, false);
    EXPECT_EQ(spin->GetPos32(), 100);
    EXPECT_TRUE(page.got.empty());
}

TEST_F(NumField, HeldArrowReportsOnTheTimerAndOnRelease)
{
    MakeGain(100);
    page.show();
    ASSERT_TRUE(evb::WaitActive(&page));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // (8, 3) lies in the upper half of the 16×20 spin.
    evb::Press(spin, QPoint(8, 3));
    EXPECT_EQ(spin->GetPos32(), 101) << "the first step shows at once";
    EXPECT_EQ(Commands(kSpinId), 0) << "while held, only the timer reports";
    // Over about 950 ms, the repeat timer is expected to fire one to three reports. Meanwhile the
    // position keeps advancing past 102 with every repeat.
    evb::Wait(950);
    const int nHeld = Commands(kSpinId);
    EXPECT_GE(nHeld, 1);
    EXPECT_LE(nHeld, 3);
    EXPECT_GT(spin->GetPos32(), 102) << "the buddy follows every repeated step";
    // Releasing the button adds exactly one more report and stops the repeat timer. The text then
    // matches the final index formatted as index × 0.2 − 24.
    evb::Release(spin, QPoint(8, 3));
    EXPECT_EQ(Commands(kSpinId), nHeld + 1);
    EXPECT_FALSE(spin->IsTimerActive(CNumSpin::IDT_SPIN_REPEAT));
    EXPECT_EQ(edit->text(), QString::number(spin->GetPos32() * 0.2 - 24.0, 'f', 1) + "dB");
}

TEST_F(NumField, PaintingDoesNotAskForMorePainting)
{
    MakeGain(120);
    page.show();
    ASSERT_TRUE(evb::WaitExposed(&page));
    struct CPaintCounter : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // The first 50 ms let the paints from showing the page settle before the filter starts
    // counting.
    evb::Wait(50);
    edit->installEventFilter(&counter);
    edit->update();
    evb::Wait(100);
    EXPECT_GE(counter.n, 1);
    const int n = counter.n;
    // A count that stays the same over 150 ms shows that a paint does not schedule another paint.
    evb::Wait(150);
    EXPECT_EQ(counter.n, n);
}

// A number at the start of the text is read as atof reads it in the "C"
// locale (the rest, a unit, ignored); text that does not start with one has
// no value, which is not the same as 0.
TEST(NumEditParse, AtofInTheCLocale)
{
    struct Case {
        const char* s;
        double v;
    };
    // Only the leading number is read. "1e" and "1e+" keep the 1 because no exponent digits
    // follow, "0x10" reads just the 0, and "1e-999" underflows to 0.
    const Case numbers[] = {{"  -3.5dB", -3.5}, {"+.25", 0.25}, {"7.", 7.0},    {"1e2x", 100.0}, {"1e", 1.0},
                            {"1e+", 1.0},       {"0x10", 0.0},  {"\t12", 12.0}, {"1e-999", 0.0}, {"-0", 0.0},
                            {"1.2k", 1.2},      {"3dB", 3.0},   {"100Hz", 100.0}};
    for (const Case& c : numbers) {
        const std::optional<double> v = CNumEdit::ParseNumber(c.s);
        ASSERT_TRUE(v.has_value()) << c.s;
        EXPECT_DOUBLE_EQ(*v, c.v) << c.s;
    }
    const char* const noNumbers[] = {"", " ", "\t", "-", "+", ".", "-.", "+-1", "--3", "-.e5",
                                     "e5", "abc", "dB", "NaN", "infinity", "-inf"};
    for (const char* s : noNumbers)
        EXPECT_FALSE(CNumEdit::ParseNumber(s).has_value()) << "'" << s << "'";
    // An overflowing exponent gives a finite value below −1e300, not infinity, so the clamping
    // steps still receive a real number.
    const std::optional<double> huge = CNumEdit::ParseNumber("-1e999");
    ASSERT_TRUE(huge.has_value());
    EXPECT_TRUE(std::isfinite(*huge));
    EXPECT_LT(*huge, -1e300);
}
