// Limit-input edit: typed, pasted and dropped text pass the same filter, and
// the length limit counts bytes of the 8-bit text.
#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include "controls/limitinputedit.h"
#include "eventhelpers_b.h"

namespace {
// Checks that CLimitInputEdit keeps only characters 0x20 to 0x7A other than apostrophe and
// backslash whether text is typed, pasted or inserted, that its keyboard shortcuts leave the
// clipboard alone, that its length limit cuts typed and pasted text but not text set by the
// program, and its default colours. kMixed mixes allowed characters with apostrophe, backslash,
// characters above 0x7A, two non-ASCII characters and a tab; kKept is what passes: a, b, c,
// backtick, dollar, space, Z and 9.
const QString kMixed = QStringLiteral("a'b\\c{|}~`$ Z\u00e9\u4e2d\t9");
const QString kKept = QStringLiteral("abc`$ Z9");
} // namespace

TEST(LimitInputEdit, AllowedSetIsSpaceToZLessApostropheAndBackslash)
{
    int n = 0;
    for (char16_t c = 0; c < 0x100; ++c) {
        // 0x20 to 0x7A is 91 codes; dropping 0x27 and 0x5C leaves the 89 counted below.
        const bool expected = c >= 0x20 && c <= 0x7A && c != 0x27 && c != 0x5C;
        EXPECT_EQ(CLimitInputEdit::IsAllowedChar(c), expected) << int(c);
        n += expected;
    }
    EXPECT_EQ(n, 89);
    EXPECT_FALSE(CLimitInputEdit::IsAllowedChar(0x4E2D));
}

TEST(LimitInputEdit, TypedAndPastedTextFilteredAlike)
{
    CLimitInputEdit typed;
    evb::Type(&typed, kMixed);
    EXPECT_EQ(typed.text(), kKept);

    CLimitInputEdit pasted;
    QApplication::clipboard()->setText(kMixed);
    pasted.paste();
    EXPECT_EQ(pasted.text(), kKept);

    // Into the middle, replacing a selection.
    pasted.setSelection(1, 2);
    QApplication::clipboard()->setText("x'y");
    pasted.paste();
    // The selection (1, 2) covers bc; x'y filters to xy and replaces it, leaving the cursor after
    // it at 3.
    EXPECT_EQ(pasted.text(), "axy`$ Z9");
    EXPECT_EQ(pasted.cursorPosition(), 3);

    // Any insertion (drops and input methods go the same way).
    CLimitInputEdit dropped;
    dropped.insert(kMixed);
    EXPECT_EQ(dropped.text(), kKept);
}

TEST(LimitInputEdit, KeyboardClipboardStaysOffBackspaceWorks)
{
    CLimitInputEdit e;
    evb::Type(&e, "pass");
    QApplication::clipboard()->setText("zz");
    e.selectAll();
    // Ctrl+C and Ctrl+X with all selected change neither the text nor the clipboard, which still
    // holds zz.
    evb::Key(&e, Qt::Key_C, Qt::ControlModifier);
    evb::Key(&e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e.text(), "pass");
    EXPECT_EQ(QApplication::clipboard()->text(), "zz");
    e.end(false);
    // Ctrl+V at the end inserts nothing.
    evb::Key(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), "pass");
    evb::Key(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), "pas");
}

TEST(LimitInputEdit, LengthLimitCountsBytes)
{
    CLimitInputEdit e;
    e.SetLimitText(4);
    evb::Type(&e, "ab'cdef");
    // ab'cdef filters to abcdef and is then cut to 4.
    EXPECT_EQ(e.text(), "abcd");
    e.clear();
    QApplication::clipboard()->setText("a'b\\cdef");
    e.paste();
    EXPECT_EQ(e.text(), "abcd");
    // A paste fills the room left, at the cursor.
    e.setCursorPosition(1);
    evb::Key(&e, Qt::Key_Backspace);
    // Backspace at 1 removes a, leaving bcd with the cursor at 0; the paste filters to abcdef and
    // only its a fits, giving abcd again.
    e.paste();
    EXPECT_EQ(e.text(), "abcd");
    // Program text is shown as it is.
    e.SetText(QStringLiteral("Mode \u00e9'1 long"));
    // SetText passes neither filter nor limit: the apostrophe and accented letter stay and the
    // text is well over 4.
    EXPECT_EQ(e.text(), QStringLiteral("Mode \u00e9'1 long"));
    evb::Type(&e, "a");
    EXPECT_EQ(e.text(), QStringLiteral("Mode \u00e9'1 long")) << "no room left";
}

TEST(LimitInputEdit, ColoursDefaultWhiteOnBlack)
{
    CLimitInputEdit e;
    EXPECT_EQ(e.palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(0, 0, 0));
    e.SetTextColor(0xB4A683);
    // COLORREF is 0x00BBGGRR, so 0xB4A683 becomes RGB 83 A6 B4, and 0xFFFFFFFF gives a fully
    // transparent base.
    e.SetBkColor(0xFFFFFFFF);
    EXPECT_EQ(e.palette().color(QPalette::Text), QColor(0x83, 0xA6, 0xB4));
    EXPECT_EQ(e.palette().color(QPalette::Base).alpha(), 0);
}
