// Fixed-width text fields of the device image and the small string helpers.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

#include "platform/prompt.h"
#include "pages/stringutil.h"

namespace {
struct PromptLog {
    PromptLog()
    {
        m_old = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            texts.push_back(s.text);
            return int(CPrompt::IdOk);
        });
    }
    ~PromptLog() { CPrompt::SetResponder(m_old); }
    std::vector<QString> texts;
    CPrompt::Responder m_old;
};
} // namespace

TEST(TextField, WritesPaddedAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* text;
        bool ok;
        const char* want; // 4 bytes + a guard byte that must never change
    } cases[] = {
        {"abc", true, "abc X"},
        {"abcd", true, "abcdX"},
        {"", true, "    X"},
        {"abcde", false, "wxyzX"},
    };
    for (const Case& c : cases) {
        PromptLog log;
        char field[5] = {'w', 'x', 'y', 'z', 'X'};
        EXPECT_EQ(CStringToField(field, 4, QString::fromLatin1(c.text)), c.ok) << c.text;
        EXPECT_EQ(std::memcmp(field, c.want, 5), 0) << c.text;
        EXPECT_EQ(log.texts.size(), c.ok ? 0u : 1u) << c.text;
        if (!c.ok) {
            EXPECT_EQ(log.texts[0], "char Len error");
        }
    }
    // A character without an 8-bit form is refused too, field untouched.
    PromptLog log;
    char field[4] = {'1', '2', '3', '4'};
    EXPECT_FALSE(CStringToField(field, 4, QStringLiteral("a\u4E2D")));
    EXPECT_EQ(std::memcmp(field, "1234", 4), 0);
}

TEST(TextField, ReadsUpToTheFirstZeroKeepingSpaces)
{
    const char withZero[4] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(CharsToCString(withZero, 4), "ab");
    EXPECT_EQ(CharsToCString("    ", 4), "    ");
    char name[20];
    std::memset(name, ' ', sizeof name);
    EXPECT_EQ(CharsToCString(name, 20), QString(20, QLatin1Char(' ')));
    // A full field needs no terminator; high bytes come back as Latin-1.
    const char full[4] = {'1', '2', '3', char(0xE9)};
    EXPECT_EQ(CharsToCString(full, 4), QString::fromLatin1("123\xE9"));
    // Round trip keeps the trailing spaces.
    ASSERT_TRUE(CStringToField(name, 20, QStringLiteral("Mode1")));
    EXPECT_EQ(CharsToCString(name, 20), QStringLiteral("Mode1") + QString(15, QLatin1Char(' ')));
    // As prompts and lists show it: the padding goes, inner and leading spaces stay.
    auto shown = [](const char* field, int n) {
        return CharsToShownText(reinterpret_cast<const std::uint8_t*>(field), n);
    };
    EXPECT_EQ(shown(name, 20), "Mode1");
    const char inner[8] = {' ', 'a', ' ', 'b', ' ', 0, 'c', ' '};
    EXPECT_EQ(shown(inner, 8), " a b");
    EXPECT_EQ(shown("    ", 4), "");
}

TEST(StringHelpers, HexDecimalAndTerminatedFields)
{
    EXPECT_EQ(SwapHexPairs("A1B2C3"), "C3B2A1");
    EXPECT_EQ(IntToHex(0xAB, 4), "00AB");
    EXPECT_EQ(IntToHex(5, 0), "00");
    EXPECT_EQ(IntToHex(5, 9), "");
    EXPECT_EQ(HexToInt("1aF", -1), 0x1AF);
    EXPECT_EQ(HexToInt("12G", -1), -1);
    EXPECT_EQ(BytesToHex(std::string("\x01\xFF", 2)), "01FF");
    EXPECT_EQ(HexToBytes("01FF7"), std::string("\x01\xFF", 2));
    EXPECT_EQ(DigitsToInt("123", -1), 123);
    EXPECT_EQ(DigitsToInt("12a", -1), -1);
    EXPECT_EQ(DigitsToInt("", -1), 0);
    EXPECT_EQ(StringToIntInRange("99", 0, 84, 7), 7);
    EXPECT_EQ(StringToInt("99999999999999"), INT_MAX); // no overflow
    PromptLog log;
    char field[4];
    ASSERT_TRUE(CStringToTerminatedField(field, 4, QStringLiteral("a")));
    EXPECT_EQ(std::memcmp(field, "a  \0", 4), 0);
    EXPECT_FALSE(CStringToTerminatedField(field, 4, QStringLiteral("abcd")));
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST(ModeFolder, BesideTheProgramWhereItMayWriteElseTheUsersDataFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString user = tmp.path() + "/user";
    // A build or a copied program: its own folder.
    EXPECT_EQ(ModeFolderFor(tmp.path(), user), tmp.path() + "/Mode");
    // A folder the program cannot use (here: none at all): the user's.
    EXPECT_EQ(ModeFolderFor(tmp.path() + "/gone", user), user + "/Mode");
    // "Mode" beside the program that is a file, not a folder.
    QFile file(tmp.path() + "/Mode");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(ModeFolderFor(tmp.path(), user), user + "/Mode");
}
