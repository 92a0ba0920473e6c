// The UI text table and the application object's single-instance guard.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "pages/uitext.h"

namespace {
// One text slot: its group and slot numbers, plus the English and Chinese texts it must hold.
struct KnownText {
    int group;
    int slot;
    const char* english;
    const char* chinese;
};

// Slots other code reads by number, and the ones with a trap in them.
const KnownText kKnown[] = {
    {0, 0, "Music", "音乐"},
    {0, 14, "Professional karaoke processor   20.6", "Professional karaoke processor   20.6"},
    {0, 15, "Off Line", "设备未连接"},
    {0, 17, "Link", "联机"},
    {0, 18, "English", "中文"},
    {0, 20, "OnLine", "设备已连接"},
    {0, 22, "Hide", "隐藏"},
    {10, 0, " User EQ Limit ", " 用户均衡限制 "}, // blanks kept on both ends
    {11, 0, "Main Setting", "主控界面"},
    {11, 1, "System Setting", "系统设定"},
    {12, 9, "Note: turn on function, L R channels can be adjusted independently", "说明:开启此功能，左右通道可独立调节"},
    {13, 3, "Prompt", "提示"},
    {13, 17, "Com search", "Com搜索"},
    {13, 18, "Network search", "网络搜索"},
    {13, 20, "Data update, please wait...", "数据更新中，请稍后..."},
    {13, 21, "The program is running!", "程序已经运行!"},
    {13, 24, "UnConnect", "未连接"},
    {13, 27, "The panel is locked. Please unlock it.", "面板已锁定，请解锁"},
    {13, 28, "USB search", "USB搜索"},
    {14, 6, "Password Error", "密码错误"},
    {14, 7, "Initialize...", "初始化..."},
};

// For its lifetime, swaps the prompt responder for one that records every prompt and answers OK,
// then restores the previous responder.
class ResponderScope
{
public:
    ResponderScope()
    {
        m_old = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            shown.push_back(s);
            return int(CPrompt::IdOk);
        });
    }
    ~ResponderScope() { CPrompt::SetResponder(m_old); }
    std::vector<CPrompt::Shown> shown;

private:
    CPrompt::Responder m_old;
};
} // namespace

TEST(UiText, KnownSlotsInBothLanguages)
{
    // Set 1 makes the current set equal to the English one, which the third check in the loop
    // confirms.
    LoadUiTextSets(1);
    for (const KnownText& t : kKnown) {
        SCOPED_TRACE(testing::Message() << "group " << t.group << " slot " << t.slot);
        EXPECT_EQ(gUiTextEnglish[t.group][t.slot], QString::fromUtf8(t.english));
        EXPECT_EQ(gUiTextChinese[t.group][t.slot], QString::fromUtf8(t.chinese));
        EXPECT_EQ(gUiTextCurrent[t.group][t.slot], QString::fromUtf8(t.english));
    }
    EXPECT_EQ(UiTextRowCount(), 209);
}

// Language 0 must give the Chinese set, and 1 and 7 the English set. Any number other than 0
// therefore falls to English.
TEST(UiText, OneSetWholesaleAndEmptySlotsStayEmpty)
{
    int filled = 0;
    for (int language : {0, 1, 7}) {
        LoadUiTextSets(language);
        const auto& want = language == 0 ? gUiTextChinese : gUiTextEnglish;
        // Reset on each pass, so the final count is that of the last language loaded. The
        // emptiness check proves the two sets fill the same slots, so any pass gives the same
        // count.
        filled = 0;
        for (int g = 0; g < kUiTextGroups; ++g) {
            for (int s = 0; s < kUiTextSlots; ++s) {
                ASSERT_EQ(gUiTextCurrent[g][s], want[g][s]) << language << " " << g << "/" << s;
                filled += gUiTextEnglish[g][s].isEmpty() ? 0 : 1;
                // Both sets fill exactly the same slots.
                ASSERT_EQ(gUiTextEnglish[g][s].isEmpty(), gUiTextChinese[g][s].isEmpty()) << g << "/" << s;
            }
        }
    }
    EXPECT_EQ(filled, 209);
    // A slot the table leaves empty reads as empty.
    EXPECT_TRUE(gUiTextCurrent[0][23].isEmpty());
    EXPECT_TRUE(gUiTextCurrent[14][49].isEmpty());
    // UiText returns empty for group 15, a negative group and slot 50 instead of failing.
    EXPECT_TRUE(UiText(15, 0).isEmpty());
    EXPECT_TRUE(UiText(-1, 3).isEmpty());
    EXPECT_TRUE(UiText(0, 50).isEmpty());
    // Puts English back for the tests that follow.
    LoadUiTextSets(1);
}

TEST(UiText, WindowsVersionNames)
{
    // Known major/minor pairs map to names. Pairs with no entry, such as 6.4 and 10.1, share one
    // fallback text.
    EXPECT_EQ(WindowsVersionName(10, 0), "Windows 10");
    EXPECT_EQ(WindowsVersionName(6, 3), "Windows 8.1");
    EXPECT_EQ(WindowsVersionName(5, 0), "Windows 2000");
    const QString fallback = WindowsVersionName(6, 4);
    EXPECT_TRUE(fallback.startsWith(QString::fromUtf8("当前系统低于Windows 2000")));
    EXPECT_EQ(WindowsVersionName(10, 1), fallback);
    // The running system's name is not "Windows 10" here.
    EXPECT_NE(GetWindowsVersionName(), "Windows 10");
}

TEST(SingleInstance, SecondStartIsRefusedInEnglish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResponderScope prompts;

    CLumbraApp first;
    first.SetLockDirectory(dir.path());
    // The first instance takes the lock by creating the file "Lumbra" in the lock folder, with no
    // message.
    ASSERT_TRUE(first.CheckSingleInstance());
    EXPECT_TRUE(QFile::exists(dir.filePath("Lumbra")));
    EXPECT_TRUE(prompts.shown.empty());

    // Start the second one with the Chinese texts current: InitInstance must
    // load the English ones before it looks at the lock.
    LoadUiTextSets(0);
    CLumbraApp second;
    second.SetLockDirectory(dir.path());
    EXPECT_FALSE(second.InitInstance());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "The program is running!");
    EXPECT_EQ(prompts.shown[0].caption, "Prompt");
    EXPECT_EQ(prompts.shown[0].buttons, int(CPrompt::Ok));
    // Refused before anything was made.
    EXPECT_EQ(second.m_pCommand, nullptr);
    EXPECT_EQ(second.m_pUsbHid, nullptr);
}

TEST(SingleInstance, LongRunningFirstInstanceKeepsItsLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResponderScope prompts;
    CLumbraApp first;
    first.SetLockDirectory(dir.path());
    ASSERT_TRUE(first.CheckSingleInstance());

    // An hour later the lock file is old, but its owner still runs.
    QFile lock(dir.filePath("Lumbra"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // Backdates the lock by an hour; refusal below shows the guard does not judge a lock by the
    // file's age.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();

    CLumbraApp second;
    second.SetLockDirectory(dir.path());
    EXPECT_FALSE(second.CheckSingleInstance());
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST(SingleInstance, LockIsFreedWhenTheFirstEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResponderScope prompts;
    {
        CLumbraApp first;
        first.SetLockDirectory(dir.path());
        ASSERT_TRUE(first.CheckSingleInstance());
        // ExitInstance must release the lock, so the next instance takes it without a message.
        first.ExitInstance();
    }
    CLumbraApp next;
    next.SetLockDirectory(dir.path());
    EXPECT_TRUE(next.CheckSingleInstance());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(SingleInstance, UnusableLockFolderDoesNotStopStartUp)
{
    ResponderScope prompts;
    CLumbraApp app;
    app.SetLockDirectory("/proc/no-such-folder-for-locks");
    // A folder where no lock can be made must not stop start-up, and must raise no message.
    EXPECT_TRUE(app.CheckSingleInstance());
    EXPECT_TRUE(prompts.shown.empty());
}
