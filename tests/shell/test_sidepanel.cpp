// The side panel's two pages, the OK/Cancel prompt and the unlock dialog:
// PC mode files in a temporary "Mode" folder, mode recall and store, the
// panel lock and its password, the address, and a screenshot of both tabs.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "controls/bitmapslider.h"
#include "controls/limitinputedit.h"
#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/bytewriter.h"
#include "model/deviceparamimage.h"
#include "support/msgspy.h"
#include "support/testoutput.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/maincontroldlg.h"
#include "pages/okcanceldlg.h"
#include "shell/otherdlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "pages/stringutil.h"
#include "shell/systemsettingdlg.h"
#include "pages/uitext.h"
#include "shell/unlockdlg.h"
#include "shell/volumedlg.h"

namespace {
// Serializes the whole model through a byte writer so two snapshots can be compared byte for byte;
// the upload tests use this to show that a rejected file left the model as it was.
std::vector<std::uint8_t> ModelBytes(CAudioData& m)
{
    CByteWriter w;
    m.Serialize(w);
    return w.Data();
}

// Returns an empty array when the file cannot be opened, so a vanished file compares as empty
// instead of stopping the test.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends one key press per character, with key code 0 and the character as its text and no release
// events, so the widget's own input filter decides what is kept.
void TypeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Sends a press with a key code and no text, for keys such as Escape and Return.
void PressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Everything the model would send now, in order.
std::vector<CFrame> DrainFrames(CAudioData& m)
{
    std::vector<CFrame> frames;
    // The cap of 200 ends the loop even if the model never returns an empty frame; normally the
    // first empty frame stops it.
    for (int i = 0; i < 200; ++i) {
        CFrame f = m.NextDirtyFrame();
        if (f.IsEmpty())
            break;
        frames.push_back(std::move(f));
    }
    return frames;
}

class SidePanelTest : public testing::Test
{
protected:
    // Globals are reset before the model is built, and every dirty flag is then cleared, so frames
    // drained later come only from what the test itself does.
    void SetUp() override
    {
        LoadUiTextSets(1);
        ResetShellGlobals();
        ResetPageGlobals();
        ResetLinkState();
        ResetSystemGlobals();
        gDeviceParamImage.Clear();
        model = std::make_unique<CAudioData>();
        model->SetAllDirty(false);
        // Pages reach the model through theApp, so it must point at this fixture's model before
        // any page is made.
        theApp.m_pAudioData = model.get();
        // Every message box is recorded and answered at once with `answer`; the previous responder
        // is kept for TearDown.
        m_oldPrompt = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            shown.push_back(s);
            return answer;
        });
        // Each OK/Cancel question is recorded, then answered by clicking OK, clicking Cancel or
        // pressing Escape, as `okCancel` says.
        m_oldOkCancel = COkCancelDlg::SetResponder([this](COkCancelDlg& dlg) {
            prompts.push_back(dlg.QuestionLabel()->text());
            if (okCancel == 1)
                dlg.OkButton()->click();
            else if (okCancel == 0)
                dlg.CancelButton()->click();
            else
                PressKey(&dlg, Qt::Key_Escape);
        });
    }
    // Both responders go back, and theApp drops its pointer because the model dies with the
    // fixture; gOnline is cleared since many tests set it.
    void TearDown() override
    {
        CPrompt::SetResponder(m_oldPrompt);
        COkCancelDlg::SetResponder(m_oldOkCancel);
        theApp.m_pAudioData = nullptr;
        gOnline = 0;
    }
    // Yields an empty string when nothing was shown, so cases that expect no message compare with
    // "".
    QString LastText() const { return shown.empty() ? QString() : shown.back().text; }

    std::unique_ptr<CAudioData> model;
    std::vector<CPrompt::Shown> shown;
    std::vector<QString> prompts;
    int answer = CPrompt::IdYes;
    int okCancel = 1; // 1 OK, 0 Cancel, 2 Esc

private:
    CPrompt::Responder m_oldPrompt;
    COkCancelDlg::Responder m_oldOkCancel;
};

// Each test gets a new temporary folder holding an empty "Mode" subfolder, and the page is pointed
// at it before it lists files.
class ModeFileTest : public SidePanelTest
{
protected:
    void SetUp() override
    {
        SidePanelTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.path() + "/Mode";
        QDir().mkpath(folder);
        page = std::make_unique<CSystemSettingDlg>();
        page->SetModeFolder(folder);
        // The spy stands in for the main window and counts the messages the page posts, such as
        // WM_UPLOAD_ALL.
        page->SetMainWnd(&spy);
        page->ListModeFiles();
    }
    // Goes through the name box like a user, so the page's own trimming and name checks apply.
    void Save(const QString& name)
    {
        page->FileNameEdit()->setText(name);
        page->SaveModeFile();
    }
    // Column 1 holds each row's name; column 0 holds its row number.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < page->FileList()->topLevelItemCount(); ++i)
            rows << page->FileList()->topLevelItem(i)->text(1);
        return rows;
    }

    QTemporaryDir tmp;
    QString folder;
    CMsgSpy spy;
    std::unique_ptr<CSystemSettingDlg> page;
};
} // namespace

// ---- PC mode files ------------------------------------------------------

TEST_F(ModeFileTest, SaveListUploadAndDelete)
{
    EXPECT_EQ(page->FileList()->topLevelItemCount(), 0);
    model->m_dataVolSetting.SetMaxMusicVolume(33);
    // The blanks around "song" are dropped: the file is song.q9dat.
    Save("  song ");
    Save("alpha");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(QFileInfo(folder + "/song.q9dat").size(), CAudioData::kModeFileSize);
    EXPECT_EQ(Rows(), (QStringList{"alpha", "song"})); // sorted by name
    // Row numbers start at 1: the row at index 1 shows "2".
    EXPECT_EQ(page->FileList()->topLevelItem(1)->text(0), "2");

    // Replacing asks first, from the disk; No keeps the file as it was.
    const QByteArray before = ReadAll(folder + "/song.q9dat");
    model->m_dataVolSetting.SetMaxMusicVolume(40);
    // The model now differs from the file, so the byte comparison below shows that No wrote
    // nothing.
    answer = CPrompt::IdNo;
    Save("song");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Does it replace the original model:song.q9dat?");
    EXPECT_EQ(ReadAll(folder + "/song.q9dat"), before);
    answer = CPrompt::IdYes;
    // Back to 33, so the uploads below can be checked against the value stored in song.q9dat.
    model->m_dataVolSetting.SetMaxMusicVolume(33);

    // Upload: refused offline and before a row was chosen.
    shown.clear();
    // The online check comes first: offline and with no row chosen, the connect message is the one
    // shown.
    page->UploadModeFile();
    EXPECT_EQ(LastText(), "Please connect the device");
    gOnline = 1;
    page->UploadModeFile();
    EXPECT_EQ(LastText(), "Please select the file to upload!");

    page->OnFileListClick(1);
    // Choosing a row puts its name, without the extension, into the name box.
    EXPECT_EQ(page->FileNameEdit()->text(), "song");
    // These three values differ from what the upload should leave, so each expectation below
    // proves the upload changed it.
    model->m_dataVolSetting.SetMaxMusicVolume(10);
    gMusicChannel = 1;
    gMainOutSideLeft = 0;
    page->UploadModeFile();
    EXPECT_EQ(model->m_dataVolSetting.GetMaxMusicVolume(), 33);
    EXPECT_EQ(spy.Count(WM_UPLOAD_ALL), 1);
    EXPECT_EQ(gMusicChannel, 0);
    EXPECT_EQ(gMainOutSideLeft, 1);

    // Deleting the row above moves "song" up; the choice follows the name.
    okCancel = 0;
    page->DeleteModeFile(0);
    EXPECT_TRUE(QFile::exists(folder + "/alpha.q9dat")); // Cancel deletes nothing
    okCancel = 1;
    page->DeleteModeFile(0);
    // Two prompts, because the cancelled question was recorded too.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], "确定删除alpha?");
    EXPECT_FALSE(QFile::exists(folder + "/alpha.q9dat"));
    EXPECT_EQ(Rows(), QStringList{"song"});
    // "song" moved from row 1 to row 0 and stays chosen, so the choice follows the name and not
    // the row index.
    EXPECT_EQ(page->SelectedFileName(), "song.q9dat");
    model->m_dataVolSetting.SetMaxMusicVolume(10);
    page->UploadModeFile();
    EXPECT_EQ(model->m_dataVolSetting.GetMaxMusicVolume(), 33);
    EXPECT_EQ(spy.Count(WM_UPLOAD_ALL), 2);

    // The chosen file vanished: "File read Error", nothing sent.
    QFile::remove(folder + "/song.q9dat");
    page->UploadModeFile();
    EXPECT_EQ(LastText(), "File read Error");
    EXPECT_EQ(spy.Count(WM_UPLOAD_ALL), 2);
}

TEST_F(ModeFileTest, ListFitsItsColumnsAndShowsTheChosenRow)
{
    for (const char* name : {"alpha", "Twenty chars exactly", "gamma"})
        Save(QString::fromLatin1(name));
    // processEvents lets the layout settle before header and scroll bar geometry are read.
    page->resize(240, 533);
    page->show();
    QCoreApplication::processEvents();
    QTreeWidget* list = page->FileList();
    QScrollBar* sideways = list->horizontalScrollBar();
    EXPECT_EQ(list->header()->sectionSize(0), 50);
    // The header fits the viewport, so no horizontal scrolling is possible and the scroll bar
    // stays hidden with a maximum of 0.
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    EXPECT_FALSE(sideways->isVisible());
    EXPECT_EQ(sideways->maximum(), 0);

    // A click on the second column of a row chooses it and scrolls nothing.
    const int nameX = list->header()->sectionPosition(1);
    // The point lies 40 pixels right of the centre of row 1.
    const QPoint at = list->visualItemRect(list->topLevelItem(1)).center() + QPoint(40, 0);
    // Press with the left button held, then release with no button held, as a real click delivers
    // them.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
    EXPECT_EQ(page->SelectedFileName(), page->FileNames().value(1));
    EXPECT_EQ(sideways->value(), 0);
    EXPECT_EQ(list->header()->sectionPosition(1), nameX);

    // The chosen row in the highlight colour, the others in the cell colour.
    const QImage img = page->grab().toImage();
    img.save(TestOutDir().filePath("modefiles.png"));
    auto cell = [&](int row) {
        const QRect r = list->visualItemRect(list->topLevelItem(row));
        const QPoint p = list->viewport()->mapTo(page.get(), QPoint(r.left() + 4, r.center().y()));
        return QColor(img.pixel(p));
    };
    EXPECT_EQ(cell(1), QColor(0, 120, 215));
    EXPECT_EQ(cell(0), QColor(109, 136, 147));
    EXPECT_EQ(cell(2), QColor(109, 136, 147));
}

TEST_F(ModeFileTest, BadNamesAreRefusedAndNothingLeavesTheFolder)
{
    // Dot names, path separators, a tab, NUL, DEL and a right-to-left override character.
    const QString names[] = {".", "..", "a/b", "../evil", "a\\b", "x\ty", QString("a") + QChar(0) + "b",
                             QString("z") + QChar(0x7F), QString("r") + QChar(0x202E) + "t"};
    for (const QString& n : names) {
        shown.clear();
        Save(n);
        ASSERT_EQ(shown.size(), 1u) << n.toStdString();
        // The expected wording comes from the checker itself, so the test fixes that exactly one
        // message appears and that it is the checker's, not what it says.
        EXPECT_EQ(shown[0].text, CModeFileStore::CheckFileName(n))
            << n.toStdString();
    }
    // Empty or blank: nothing at all happens.
    shown.clear();
    // Both names are empty once trimmed: no message and no file.
    Save("");
    Save("   ");
    EXPECT_TRUE(shown.empty());
    // Hidden entries are included so that no leftover temporary file slips through.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The temporary root still holds only "Mode", so no name such as "../evil" wrote outside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Mode"});
}

TEST_F(ModeFileTest, ShortLongOrOddFilesChangeNothing)
{
    Save("good");
    QByteArray good = ReadAll(folder + "/good.q9dat");
    ASSERT_EQ(good.size(), CAudioData::kModeFileSize);
    QByteArray garbage(CAudioData::kModeFileSize, char(0xFF));
    // One byte short, one byte long, the right size but all 0xFF bytes, and empty.
    const QByteArray files[] = {good.left(good.size() - 1), good + QByteArray(1, '\0'), garbage, QByteArray()};
    // Not listed: a folder and a link that wear the extension.
    QDir(folder).mkdir("dir.q9dat");
    QFile::link(folder + "/good.q9dat", folder + "/link.q9dat");
    gOnline = 1;
    model->m_dataVolSetting.SetMaxMusicVolume(12);
    // Snapshot taken after the last change, so any byte the failed uploads alter shows here.
    const std::vector<std::uint8_t> before = ModelBytes(*model);
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString name = QString("bad%1").arg(n++);
        QFile f(folder + "/" + name + ".q9dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        page->ListModeFiles();
        // After each write the list holds bad0 up to the newest bad file, then "good"; the folder
        // and the link never appear.
        EXPECT_EQ(Rows(), (QStringList{"bad0", "bad1", "bad2", "bad3"}.mid(0, n) << "good"));
        // The newest bad file is always the last bad row, index n-1.
        page->OnFileListClick(n - 1);
        gMusicChannel = 1;
        shown.clear();
        page->UploadModeFile();
        EXPECT_EQ(LastText(), "File read Error") << name.toStdString();
        EXPECT_EQ(ModelBytes(*model), before) << name.toStdString();
        EXPECT_EQ(gMusicChannel, 1);
        // The count stays 0 across every iteration, as nothing was ever sent.
        EXPECT_EQ(spy.Count(WM_UPLOAD_ALL), 0);
    }
}

TEST_F(ModeFileTest, FailedSaveKeepsTheOldFile)
{
    Save("keep");
    const QByteArray old = ReadAll(folder + "/keep.q9dat");
    ASSERT_EQ(old.size(), CAudioData::kModeFileSize);
    model->m_dataVolSetting.SetMaxMusicVolume(5);

    // A write that fails part-way (here: a file size limit, which holds for
    // every user) leaves the old file and no stray temporary behind.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write fail with an error instead
    // of killing the test process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // A limit of 1000 bytes makes the write of a mode file fail part-way.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Save("keep");
    // Limit and handler are restored before any check, so the rest of this test and later tests
    // can write normally.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(LastText(), "ModeFile Write Error");
    EXPECT_EQ(ReadAll(folder + "/keep.q9dat"), old);
    // Only keep.q9dat remains, hidden files included, so no temporary was left.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.q9dat"});

    // A read-only folder (only meaningful when not running as root).
    if (geteuid() != 0) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        shown.clear();
        Save("keep");
        // Write permission comes back so the temporary folder can still be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(LastText(), "ModeFile Write Error");
        EXPECT_EQ(ReadAll(folder + "/keep.q9dat"), old);
    }

    // A missing folder is never created by the page.
    page->SetModeFolder(tmp.path() + "/Missing");
    shown.clear();
    Save("new");
    EXPECT_EQ(LastText(), "ModeFile Write Error");
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/Missing"));
}

// ---- user modes -----------------------------------------------------------

TEST_F(SidePanelTest, RecallAndStoreUserModes)
{
    CMsgSpy spy;
    CSystemSettingDlg page;
    page.SetMainWnd(&spy);
    // Slots 0 to 15 get the names "Mode 1" to "Mode 16".
    for (int i = 0; i < 16; ++i) {
        const std::string name = "Mode " + std::to_string(i + 1);
        gDeviceParamImage.SetModeName(i, name.data(), name.size());
    }
    model->m_dataSystem.SetCurMode(2);
    model->m_dataVolSetting.SetMaxMicVolume(61);
    // Dirty flags are cleared after the model edits, so the drains below see only the page's own
    // frames.
    model->SetAllDirty(false);
    page.UpdateControls();
    EXPECT_EQ(gCurMode, 2);
    ASSERT_EQ(page.ModeCombo()->count(), 16);
    EXPECT_EQ(page.ModeCombo()->currentIndex(), 2);
    // Names show without their padding; the stored names keep it.
    EXPECT_EQ(page.ModeCombo()->itemText(15), "16-Mode 16");
    EXPECT_EQ(page.ModeNameEdit()->text(), "Mode 3");
    // Stored names are padded with spaces to 20 characters: "Mode 3" is 6 characters plus 14
    // spaces.
    EXPECT_EQ(CharsToCString(gModeNames[2], 20), "Mode 3" + QString(14, ' '));
    // Index 1 of the limit labels and sliders shows the maximum mic volume, 61.
    EXPECT_EQ(page.MaxLabel(1)->text(), "61");
    EXPECT_EQ(page.MaxSlider(1)->GetPos(), 61);

    page.RecallDeviceMode();
    EXPECT_EQ(LastText(), "Please connect the device");
    gOnline = 1;
    okCancel = 0;
    // With Cancel the page posts no recall message.
    page.RecallDeviceMode();
    EXPECT_EQ(spy.Count(WM_RECALL_MODE), 0);
    okCancel = 1;
    page.OnModeSelChange(4);
    EXPECT_EQ(gCurMode, 4);
    page.RecallDeviceMode();
    ASSERT_EQ(prompts.size(), 2u);
    // The question and the message's lParam both use the 1-based number, 5 for index 4, and the
    // page leaves the model's current mode at 4.
    EXPECT_EQ(prompts[1], "Mode switching to5-Mode 5?");
    ASSERT_EQ(spy.Count(WM_RECALL_MODE), 1);
    EXPECT_EQ(spy.m_msgs.back().lParam, 5);
    EXPECT_EQ(model->m_dataSystem.GetCurMode(), 4);
    EXPECT_TRUE(DrainFrames(*model).empty()); // the recall itself is the main window's

    // Store under a new name: system block 1 carries index and name.
    page.OnModeSelChange(5);
    page.ModeNameEdit()->SetText("Party");
    answer = CPrompt::IdOk;
    page.SaveDeviceMode();
    // The message uses the 1-based number 6 and the new name.
    EXPECT_EQ(LastText(), "Schema is saved as6-Party?");
    // "Party" is 5 characters plus 15 spaces, making 20.
    EXPECT_EQ(CharsToCString(gModeNames[5], 20), "Party" + QString(15, ' '));
    std::vector<CFrame> frames = DrainFrames(*model);
    // One frame only, with the chosen index at byte 6 and the padded name from byte 8.
    ASSERT_EQ(frames.size(), 1u);
    const CFrame& f = frames[0];
    EXPECT_EQ(f[3], 0xB7);
    EXPECT_EQ(f[4], 0x1E);
    EXPECT_EQ(f[5], 0x01);
    EXPECT_EQ(f[6], 5);
    EXPECT_EQ(std::memcmp(f.GetData() + 8, "Party     ", 10), 0);
    EXPECT_EQ(page.ModeCombo()->currentIndex(), 5);

    // A current mode outside 0..15 selects nothing; Load and Save then do nothing.
    model->m_dataSystem.SetCurMode(20);
    page.UpdateControls();
    EXPECT_EQ(page.ModeCombo()->currentIndex(), -1);
    EXPECT_TRUE(page.ModeNameEdit()->text().isEmpty());
    shown.clear();
    prompts.clear();
    page.RecallDeviceMode();
    page.SaveDeviceMode();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(prompts.empty());
    // The count of 1 is still the earlier recall.
    EXPECT_EQ(spy.Count(WM_RECALL_MODE), 1);
}

TEST_F(SidePanelTest, MainControlModeButtonsAndVolumes)
{
    CMsgSpy spy;
    CMainControlDlg page;
    page.SetMainWnd(&spy);
    const std::string name = "Club";
    // Slot 3 is what button number 4 recalls.
    gDeviceParamImage.SetModeName(3, name.data(), name.size());
    page.OnModeButton(4);
    EXPECT_EQ(LastText(), "Please connect the device");
    // Offline, the page shows the connect message without asking for confirmation.
    EXPECT_TRUE(prompts.empty());
    gOnline = 1;
    okCancel = 2; // Esc: not confirmed, nothing changes
    page.OnModeButton(4);
    EXPECT_EQ(spy.Count(WM_RECALL_MODE), 0);
    okCancel = 1;
    page.OnModeButton(4);
    EXPECT_EQ(prompts.back(), "Mode switching to4-Club?");
    ASSERT_EQ(spy.Count(WM_RECALL_MODE), 1);
    EXPECT_EQ(spy.m_msgs.back().lParam, 4);
    // OnModeButton takes the 1-based number and ModeButton a 0-based index: number 4 sets gCurMode
    // to 3 and checks button 3.
    EXPECT_EQ(gCurMode, 3);
    EXPECT_EQ(page.ModeButton(3)->GetCheck(), 1);
    // Index 10 lands on button 6, which is labelled with the 1-based number "11"; index 1 puts
    // "..." back on it.
    page.ShowCurrentMode(10);
    EXPECT_EQ(page.ModeButton(6)->GetCheck(), 1);
    EXPECT_EQ(page.ModeButton(6)->text(), "11");
    EXPECT_EQ(page.ModeButton(3)->GetCheck(), 0);
    page.ShowCurrentMode(1);
    EXPECT_EQ(page.ModeButton(6)->text(), "...");

    // A level dragged past its limit stops at the limit.
    CAudioVolSettingData& vol = model->m_dataVolSetting;
    vol.SetMusicVolume(30);
    vol.SetMaxMusicVolume(50);
    page.UpdateControls();
    // The slider is moved first, then its change handler is called, the way a drag delivers them.
    page.LevelSlider(CMainControlDlg::VolMusic)->SetPos(70);
    page.OnSliderChanged(IDC_MC_MUSIC_LEVEL, 70);
    EXPECT_EQ(vol.GetMusicVolume(), 50);
    EXPECT_EQ(page.LevelSlider(0)->GetPos(), 50);
    EXPECT_EQ(page.LevelLabel(0)->text(), "50");
    // A limit moved below the level leaves the level; the refresh shows the limit.
    page.LimitSlider(0)->SetPos(20);
    page.OnSliderChanged(IDC_MC_MUSIC_LIMIT, 20);
    EXPECT_EQ(vol.GetMaxMusicVolume(), 20);
    EXPECT_EQ(vol.GetMusicVolume(), 50);
    page.UpdateControls();
    EXPECT_EQ(page.LevelLabel(0)->text(), "20");
}

TEST_F(SidePanelTest, PanelLockAndPassword)
{
    CMainControlDlg page;
    std::memcpy(gDeviceParamImage.m_byLockPassword, "1234", 4);
    // With okCancel at 1 the confirmation is accepted, so the lock turns on and one frame goes
    // out.
    page.OnEnableLock();
    EXPECT_EQ(model->m_dataSystem.GetPanelLock(), 1);
    EXPECT_EQ(page.EnableLockButton()->GetCheck(), 1);
    EXPECT_EQ(page.EnableLockButton()->CurrentBitmapId(), UINT(IDB_LOCK_ENABLE_ON));
    std::vector<CFrame> frames = DrainFrames(*model);
    ASSERT_EQ(frames.size(), 1u);
    // The final byte is the 8-bit sum of the five bytes in its expression: 245+183+30+4+1 = 463,
    // which wraps to 207.
    EXPECT_EQ(frames[0].GetBytes(), (std::vector<std::uint8_t>{0xF5, 0xC0, 0x06, 0xB7, 0x1E, 0x04, 0x01, 0x00,
                                                               std::uint8_t(0xF5 + 0xB7 + 0x1E + 0x04 + 0x01)}));
    page.OnEnableLock(); // already on: OK changes nothing
    EXPECT_TRUE(DrainFrames(*model).empty());
    okCancel = 0;
    page.OnDisableLock();
    EXPECT_EQ(model->m_dataSystem.GetPanelLock(), 1);
    okCancel = 1;

    gOnline = 1;
    // While online and locked, only the old password field is open; the new one waits for a
    // successful check.
    page.UpdateControls();
    CLimitInputEdit* oldEdit = page.OldPasswordEdit();
    CLimitInputEdit* newEdit = page.NewPasswordEdit();
    EXPECT_TRUE(oldEdit->isEnabled());
    EXPECT_FALSE(newEdit->isEnabled());
    EXPECT_EQ(oldEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(newEdit->echoMode(), QLineEdit::Password);
    // Only digits, at most four, can be typed.
    TypeKeys(oldEdit, "a1b2c3d4e5");
    EXPECT_EQ(oldEdit->text(), "1234");
    oldEdit->clear();

    // Modify before a successful check reads the new field as empty: the
    // 4-digit message, the field emptied, nothing changed or sent.
    const QString newMessage = "The new password must be 4 bit password, please reenter it!";
    newEdit->setText("5678");
    shown.clear();
    page.OnModifyPassword();
    EXPECT_EQ(LastText(), newMessage);
    EXPECT_TRUE(newEdit->text().isEmpty());
    EXPECT_EQ(std::memcmp(gDeviceParamImage.m_byLockPassword, "1234", 4), 0);
    EXPECT_TRUE(DrainFrames(*model).empty());

    // Only the right password opens the new field; an empty message means none, since `shown` is
    // cleared before each try.
    struct Case {
        const char* typed;
        const char* message; // "" = none
        bool newEnabled;
    } cases[] = {
        {"12", "The old password must be 4 bit password, please reenter it!", false},
        {"", "The old password must be 4 bit password, please reenter it!", false},
        {"4321", "Password error", false},
        {"1234", "", true},
    };
    for (const Case& c : cases) {
        shown.clear();
        oldEdit->setText(c.typed);
        page.OnCheckOldPassword();
        EXPECT_EQ(LastText(), QString(c.message)) << c.typed;
        EXPECT_EQ(newEdit->isEnabled(), c.newEnabled) << c.typed;
    }
    // Two digits are refused in the same way as an empty field: message, field emptied, nothing
    // sent.
    newEdit->setText("99");
    page.OnModifyPassword();
    EXPECT_EQ(LastText(), newMessage);
    EXPECT_TRUE(newEdit->text().isEmpty());
    EXPECT_TRUE(DrainFrames(*model).empty());
    newEdit->setText("5678");
    // The new password goes into the device image and into one frame, with byte 5 at 0x05 and the
    // digits from byte 6.
    page.OnModifyPassword();
    EXPECT_EQ(LastText(), "Password modification completion");
    EXPECT_EQ(std::memcmp(gDeviceParamImage.m_byLockPassword, "5678", 4), 0);
    frames = DrainFrames(*model);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][5], 0x05);
    EXPECT_EQ(std::memcmp(frames[0].GetData() + 6, "5678", 4), 0);
    // Both fields are reset afterwards, so a further change needs a new check of the old password.
    EXPECT_FALSE(newEdit->isEnabled());
    EXPECT_TRUE(oldEdit->text().isEmpty());

    page.OnDisableLock();
    EXPECT_EQ(model->m_dataSystem.GetPanelLock(), 0);
    EXPECT_FALSE(oldEdit->isEnabled());
    EXPECT_EQ(page.DisableLockButton()->CurrentBitmapId(), UINT(IDB_LOCK_DISABLE_ON));
    // The lock off and New empty: Modify still says what it needs.
    DrainFrames(*model);
    shown.clear();
    page.OnModifyPassword();
    EXPECT_EQ(LastText(), newMessage);
    EXPECT_TRUE(DrainFrames(*model).empty());
}

TEST_F(SidePanelTest, RecallQuestionWithALongNameShowsWhole)
{
    CMainControlDlg page;
    const std::string name = "Twenty chars exactly";
    // A 20-character name, the longest the padded names hold, makes the longest question.
    gDeviceParamImage.SetModeName(5, name.data(), name.size());
    gOnline = 1;
    QImage shot;
    QRect text, label, ok;
    // This responder measures the word-wrapped text inside the label's contents, grabs the dialog,
    // then cancels.
    COkCancelDlg::SetResponder([&](COkCancelDlg& dlg) {
        CStaticTrans* q = dlg.QuestionLabel();
        label = q->geometry();
        ok = dlg.OkButton()->geometry();
        text = QFontMetrics(q->font()).boundingRect(q->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                    q->text());
        // The text box is in the label's own coordinates, while the label and OK geometries are in
        // the dialog's, so it is moved by the label's top-left corner.
        text.translate(label.topLeft());
        shot = dlg.grab().toImage();
        dlg.CancelButton()->click();
    });
    page.OnModeButton(6);
    // Cancel leaves button 5 unchecked.
    EXPECT_EQ(page.ModeButton(5)->GetCheck(), 0);
    shot.save(TestOutDir().filePath("prompt_recall.png"));
    EXPECT_TRUE(label.contains(text)) << "the question, its '?' included, lies inside its label";
    EXPECT_LE(label.bottom(), ok.top());
}

TEST_F(SidePanelTest, AddressIsCheckedBeforeItIsUsed)
{
    CMainControlDlg page;
    EXPECT_EQ(page.AddressEdit()->text(), "127.0.0.1");
    EXPECT_EQ(page.PortEdit()->text(), "8899");
    // The port is shown but cannot be edited.
    EXPECT_TRUE(page.PortEdit()->isReadOnly());
    struct Case {
        const char* typed;
        const char* message;
        const char* ip;
    } cases[] = {
        {"", "Please enter the connection IP address", "127.0.0.1"},
        {"10.0.0", "Please enter the full IP address", "127.0.0.1"},
        {"10..0.1", "Please enter the full IP address", "127.0.0.1"},
        {"256.1.1.1", "Please enter the full IP address", "127.0.0.1"},
        {"127.000.0.2", "", "127.0.0.2"},
    };
    for (const Case& c : cases) {
        shown.clear();
        page.AddressEdit()->setText(c.typed);
        page.OnApplyAddress();
        EXPECT_EQ(LastText(), QString(c.message)) << c.typed;
        EXPECT_EQ(gDeviceIP, c.ip) << c.typed;
    }
}

// ---- prompts ----------------------------------------------------------------

TEST_F(SidePanelTest, OkCancelAnswersOnlyThroughItsOkButton)
{
    // The fixture's responder is cleared; each run below installs its own.
    COkCancelDlg::SetResponder({}); // this test answers itself
    // DoModal returns once the responder has acted; the dialog is hidden then, and its labels keep
    // their texts.
    auto run = [](std::function<void(COkCancelDlg&)> answer) {
        COkCancelDlg::SetResponder(std::move(answer));
        COkCancelDlg dlg;
        dlg.SetText("Title", "Question?");
        dlg.DoModal();
        EXPECT_EQ(dlg.TitleLabel()->text(), "Title");
        EXPECT_EQ(dlg.QuestionLabel()->text(), "Question?");
        EXPECT_FALSE(dlg.isVisible());
    };
    run([](COkCancelDlg& d) { d.OkButton()->click(); });
    // OK sets the four confirm globals so that they sum to 4; Escape brings the sum to 0.
    EXPECT_EQ(gConfirmLock + gConfirmRecall + gConfirmDelete + gConfirmReset, 4);
    run([](COkCancelDlg& d) { PressKey(&d, Qt::Key_Escape); });
    EXPECT_EQ(gConfirmLock + gConfirmRecall + gConfirmDelete + gConfirmReset, 0);
    run([](COkCancelDlg& d) { d.OkButton()->click(); });
    run([](COkCancelDlg& d) { PressKey(&d, Qt::Key_Return); }); // Enter does not confirm
    EXPECT_EQ(gConfirmReset, 0);
    // The responder does nothing, yet DoModal still returns, and delete is left unconfirmed.
    run([](COkCancelDlg&) {}); // closed some other way
    EXPECT_EQ(gConfirmDelete, 0);
}

TEST_F(SidePanelTest, UnlockFlow)
{
    QWidget owner;
    owner.show();
    // The owner is disabled, so the checks below show that only a correct password enables it
    // again.
    owner.setEnabled(false);
    std::memcpy(gDeviceParamImage.m_byLockPassword, "1234", 4);
    auto* dlg = new CUnlockDlg(&owner);
    dlg->Show();
    CLimitInputEdit* edit = dlg->PasswordEdit();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    // Letters are dropped and only four digits are kept: "9x8y7z65" becomes "9876".
    TypeKeys(edit, "9x8y7z65");
    EXPECT_EQ(edit->text(), "9876");

    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"123", "The new password must be 4 bit password, please reenter it!"},
        {"4321", "Password error"},
    };
    for (const Case& c : cases) {
        edit->setText(c.typed);
        PressKey(edit, Qt::Key_Return); // Enter in the field runs the check
        EXPECT_EQ(LastText(), QString(c.message)) << c.typed;
        // Each failed try empties the field and leaves the dialog up and the owner disabled.
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_FALSE(owner.isEnabled());
    }
    // Closing while on line is ignored.
    gOnline = 1;
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    // The right password, sent through the OK button, hides the dialog and enables the owner
    // again.
    edit->setText("1234");
    dlg->OkButton()->click();
    EXPECT_EQ(LastText(), "Unlock success");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(owner.isEnabled());

    // Cancel ends the application: the owner closes.
    auto* again = new CUnlockDlg(&owner);
    again->Show();
    again->CancelButton()->click();
    EXPECT_FALSE(owner.isVisible());
}

// ---- the main window with both side-panel tabs -----------------------------

TEST_F(SidePanelTest, ScreenshotOfBothTabs)
{
    for (int i = 0; i < 16; ++i) {
        const std::string name = "Mode " + std::to_string(i + 1);
        gDeviceParamImage.SetModeName(i, name.data(), name.size());
    }
    model->m_dataVolSetting.SetMusicVolume(40);
    model->m_dataVolSetting.SetMaxMusicVolume(60);
    model->m_dataVolSetting.SetMicVolume(70);
    model->m_dataVolSetting.SetMaxMicVolume(84);
    model->m_dataVolSetting.SetEffectVolume(20);
    model->m_dataVolSetting.SetMaxEffectVolume(50);
    model->m_dataSystem.SetCurMode(7);
    // Old skin requests are cleared, so only this window's lookups are checked at the end.
    CSkin::ClearRequests();
    auto dlg = std::make_unique<CLumbraDlg>();
    dlg->show();
    // A 300 ms event loop lets the window's startup run before the pictures are taken.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    // The connect prompt timer is stopped so it cannot fire during the grabs.
    dlg->KillTimer(IDT_CONNECT_PROMPT);
    CVolumeDlg* panel = dlg->VolumeDlg();
    panel->m_mainControlDlg.UpdateControls();
    // Mode index 7 appears on button 6 as its 1-based number "8".
    EXPECT_EQ(panel->m_mainControlDlg.ModeButton(6)->text(), "8");
    const QImage main = dlg->grab().toImage();
    // Switching tabs shows the system page with index 7 chosen in its combo.
    panel->SystemSettingButton()->click();
    EXPECT_TRUE(panel->m_systemSettingDlg.isVisible());
    EXPECT_EQ(panel->m_systemSettingDlg.ModeCombo()->currentIndex(), 7);
    const QImage system = dlg->grab().toImage();
    // Any skin id that was asked for and never found fails the test.
    for (UINT id : CSkin::UnresolvedRequests())
        ADD_FAILURE() << "unresolved skin id " << id;
    const QDir out = TestOutDir();
    EXPECT_TRUE(main.save(out.filePath("sidepanel_main.png")));
    EXPECT_TRUE(system.save(out.filePath("sidepanel_system.png")));
}
