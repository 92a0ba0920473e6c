// The mode-file store as the hidden system page uses it (".qvxdat" presets of
// the three hidden records): the name rules, the listing, the chosen file,
// the all-or-nothing read of the exact size, the atomic save with its replace
// question from the disk, and folders that are missing or read-only.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "model/audiodata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "pages/modefilestore.h"
#include "pages/okcanceldlg.h"
#include "pages/uitext.h"
#include "platform/prompt.h"

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

std::vector<std::uint8_t> HiddenBytes(CAudioData& m)
{
    CByteWriter w;
    m.SerializeHidden(w);
    return w.Data();
}

class PresetStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadUiTextSets(1);
        ResetModelGlobals();
        gDeviceParamImage.Clear();
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + "/Mode"; // not there yet
        store.SetFolder(folder);
        m_oldPrompt = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            shown.push_back(s.text);
            return answer;
        });
        m_oldOkCancel = COkCancelDlg::SetResponder([this](COkCancelDlg& d) {
            shown.push_back(d.TitleLabel()->text() + "|" + d.QuestionLabel()->text());
            (confirm ? d.OkButton() : d.CancelButton())->click();
        });
    }
    void TearDown() override
    {
        CPrompt::SetResponder(m_oldPrompt);
        COkCancelDlg::SetResponder(m_oldOkCancel);
    }
    bool Save(const QString& name)
    {
        return store.Save(nullptr, name, [this](CByteWriter& ar) { model.SerializeHidden(ar); });
    }
    bool Load()
    {
        return store.Load(nullptr, [this](CByteReader& ar) { return model.SerializeHidden(ar); });
    }
    QString Last() const { return shown.empty() ? QString() : shown.back(); }

    QTemporaryDir tmp;
    QString folder;
    CModeFileStore store{{QStringLiteral(".qvxdat"), CAudioData::kHiddenFileSize, 0, true}};
    CAudioData model;
    std::vector<QString> shown;
    int answer = CPrompt::IdYes;
    bool confirm = true;

private:
    CPrompt::Responder m_oldPrompt;
    COkCancelDlg::Responder m_oldOkCancel;
};
} // namespace

TEST(PresetFileName, OnePlainNameOfAtMostTwentyCharacters)
{
    struct Case {
        QString name;
        bool ok;
    } cases[] = {
        {"Stage 1", true},
        {"a.b", true},
        {"Bühne", true},
        {QString(20, 'x'), true},
        {QString(21, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"a/b", false},
        {"../up", false},
        {"a\\b", false},
        {"c:d", false},
        {"all*", false},
        {"one?", false},
        {"tab\there", false},
        {QString("nul") + QChar(0) + "x", false},
        {QString("del") + QChar(0x7F), false},
        {QString("rtl") + QChar(0x202E) + "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CModeFileStore::CheckFileName(c.name).isEmpty(), c.ok) << c.name.toStdString();
}

TEST_F(PresetStoreTest, SaveCreatesTheFolderListsAndReadsBack)
{
    model.m_dataHideMusic.GetFilter(1)->SetGainIndex(150);
    const std::vector<std::uint8_t> saved = HiddenBytes(model);
    ASSERT_TRUE(Save("  Stage  "));                 // trimmed
    EXPECT_TRUE(Save("Bar"));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(QFileInfo(folder + "/Stage.qvxdat").size(), CAudioData::kHiddenFileSize);
    // Not listed: a folder and a link wearing the extension, a hidden file,
    // a name too long for the field, another extension's case.
    QDir(folder).mkdir("dir.qvxdat");
    QFile::link(folder + "/Bar.qvxdat", folder + "/link.qvxdat");
    for (const QString& odd : {QString(".dot.qvxdat"), QString(21, 'n') + ".qvxdat", QString("upper.QVXDAT")})
        ASSERT_TRUE(WriteAll(folder + "/" + odd, QByteArray(CAudioData::kHiddenFileSize, 0)));
    EXPECT_EQ(store.List(), 2);
    EXPECT_EQ(store.Names(), (QStringList{"Bar.qvxdat", "Stage.qvxdat"}));
    EXPECT_EQ(CModeFileStore::ShownName("a.b.qvxdat"), "a.b");

    // Nothing chosen yet, then the chosen file comes back whole.
    EXPECT_FALSE(Load());
    EXPECT_EQ(Last(), "Please select the file to upload!");
    store.Select(1);
    model.m_dataHideMusic.GetFilter(1)->SetGainIndex(120);
    shown.clear();
    EXPECT_TRUE(Load());
    ASSERT_EQ(shown.size(), 1u); // the upload confirmation only
    EXPECT_EQ(HiddenBytes(model), saved);

    // The confirmation answered No: nothing is read.
    model.m_dataHideMusic.GetFilter(1)->SetGainIndex(99);
    answer = CPrompt::IdNo;
    EXPECT_FALSE(Load());
    EXPECT_EQ(model.m_dataHideMusic.GetFilter(1)->GetGainIndex(), 99);
}

TEST_F(PresetStoreTest, ShortLongOddOrVanishedFilesChangeNothing)
{
    ASSERT_TRUE(Save("good"));
    const QByteArray good = ReadAll(folder + "/good.qvxdat");
    ASSERT_EQ(good.size(), CAudioData::kHiddenFileSize);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"short", good.left(good.size() - 1)},
        {"long", good + QByteArray(1, '\0')},
        {"odd", QByteArray(CAudioData::kHiddenFileSize, char(0xFF))},
        {"empty", QByteArray()},
    };
    model.m_dataHideMusic.GetFilter(0)->SetGainIndex(33);
    const std::vector<std::uint8_t> before = HiddenBytes(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteAll(folder + "/" + c.name + ".qvxdat", c.bytes));
        store.List();
        store.Select(int(store.Names().indexOf(QString(c.name) + ".qvxdat")));
        shown.clear();
        EXPECT_FALSE(Load());
        EXPECT_EQ(Last(), "File read Error");
        EXPECT_EQ(HiddenBytes(model), before);
    }

    // The chosen file vanishes: a read error now, and no choice after a relisting.
    store.Select(int(store.Names().indexOf("good.qvxdat")));
    ASSERT_TRUE(QFile::remove(folder + "/good.qvxdat"));
    EXPECT_FALSE(Load());
    EXPECT_EQ(Last(), "File read Error");
    store.List();
    EXPECT_EQ(store.SelectedRow(), -1);
    EXPECT_FALSE(Load());
    EXPECT_EQ(Last(), "Please select the file to upload!");

    // The chosen file is replaced, after the listing, by a FIFO nobody writes
    // or by a link to a good file: a read error at once, never a wait.
    ASSERT_TRUE(Save("good"));
    store.List();
    const QString chosen = folder + "/good.qvxdat";
    const QString elsewhere = tmp.path() + "/elsewhere.qvxdat";
    ASSERT_TRUE(QFile::copy(chosen, elsewhere));
    const std::function<bool()> replacements[] = {
        [&] { return ::mkfifo(QFile::encodeName(chosen).constData(), 0600) == 0; },
        [&] { return QFile::link(elsewhere, chosen); },
    };
    for (const auto& replace : replacements) {
        store.Select(int(store.Names().indexOf("good.qvxdat")));
        ASSERT_TRUE(QFile::remove(chosen));
        ASSERT_TRUE(replace());
        shown.clear();
        EXPECT_FALSE(Load());
        EXPECT_EQ(Last(), "File read Error");
        EXPECT_EQ(HiddenBytes(model), before);
    }
}

TEST_F(PresetStoreTest, ReplaceIsAskedFromTheDiskAndAFailedSaveKeepsTheOldFile)
{
    ASSERT_TRUE(Save("keep"));
    const QByteArray old = ReadAll(folder + "/keep.qvxdat");
    model.m_dataHideMusic.GetFilter(0)->SetGainIndex(10);

    // A file that appeared after the last listing is asked about too; No keeps it.
    ASSERT_TRUE(WriteAll(folder + "/other.qvxdat", old));
    answer = CPrompt::IdNo;
    EXPECT_FALSE(Save("other"));
    EXPECT_EQ(Last(), "Does it replace the original model:other.qvxdat?");
    EXPECT_EQ(ReadAll(folder + "/other.qvxdat"), old);

    // A read-only folder (meaningful only when not running as root): the
    // old file stays and no temporary is left behind.
    if (geteuid() != 0) {
        answer = CPrompt::IdYes;
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        shown.clear();
        EXPECT_FALSE(Save("keep"));
        EXPECT_FALSE(Save("new"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(Last(), "ModeFile Write Error");
        EXPECT_EQ(ReadAll(folder + "/keep.qvxdat"), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"keep.qvxdat", "other.qvxdat"}));
    }

    // A folder that cannot be made (a file holds its name), for root as well.
    ASSERT_TRUE(WriteAll(tmp.path() + "/Blocked", QByteArray("x")));
    store.SetFolder(tmp.path() + "/Blocked");
    answer = CPrompt::IdYes;
    EXPECT_FALSE(Save("new"));
    EXPECT_EQ(Last(), "ModeFile Write Error");
    EXPECT_EQ(ReadAll(tmp.path() + "/Blocked"), "x");
    QFile::remove(tmp.path() + "/Blocked");
    store.SetFolder(folder);

    // A bad name is refused before anything is written; a blank one does nothing.
    shown.clear();
    EXPECT_FALSE(Save("../out"));
    EXPECT_EQ(Last(), CModeFileStore::CheckFileName("../out"));
    EXPECT_FALSE(Save("   "));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Mode"});
}

TEST_F(PresetStoreTest, DeleteAsksWithItsFixedPromptAndTheListGrowsAsNeeded)
{
    ASSERT_TRUE(Save("Bar"));
    ASSERT_TRUE(Save("Lounge"));
    store.List();
    store.Select(1);
    LoadUiTextSets(0); // the prompt stays the same in Chinese
    confirm = false;
    EXPECT_FALSE(store.Delete(nullptr, 0));
    EXPECT_EQ(Last(), "删除模式|确定删除Bar?");
    EXPECT_TRUE(QFile::exists(folder + "/Bar.qvxdat"));
    confirm = true;
    EXPECT_TRUE(store.Delete(nullptr, 1));
    EXPECT_FALSE(QFile::exists(folder + "/Lounge.qvxdat"));
    store.List();
    EXPECT_EQ(store.Names(), QStringList{"Bar.qvxdat"});
    EXPECT_EQ(store.SelectedRow(), -1); // the chosen file is gone

    // No fixed number of names: every preset of the folder is listed.
    const QByteArray bytes = ReadAll(folder + "/Bar.qvxdat");
    for (int i = 0; i < 1100; ++i)
        ASSERT_TRUE(WriteAll(folder + QString("/p%1.qvxdat").arg(i, 4, 10, QChar('0')), bytes));
    EXPECT_EQ(store.List(), 1101);
}
