// The hidden system page's hidden modes: the mode list for current modes in
// and outside 0..15, Load Mode's question and what it sends, Save Mode that
// writes the name row only once confirmed and stops on a name that does not
// fit, and the preset list whose chosen file is its current entry.
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "controls/limitinputedit.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/audiosystemdata.h"
#include "model/deviceparamimage.h"
#include "pagemodelfixture.h"
#include "pages/hidden/hidesystemsettingdlg.h"
#include "pages/okcanceldlg.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"
#include "platform/messages.h"
#include "platform/prompt.h"
#include "support/msgspy.h"

namespace {
// Fixture for the hidden modes: every stored mode gets a known name, prompts and OK/Cancel dialogs
// are answered by the test's own fields, the page reports to a message spy as its main window, and
// the unit counts as online.
class HiddenModeTest : public CPageModelTest
{
protected:
    void SetUp() override
    {
        CPageModelTest::SetUp();
        ResetSystemGlobals();
        ResetLinkState();
        // The names "Hidden 1".."Hidden 16" make the combo text predictable, for example
        // "16-Hidden 16" for row 15.
        for (int i = 0; i < image::kModeCount; ++i) {
            const std::string name = "Hidden " + std::to_string(i + 1);
            gDeviceParamImage.SetHideModeName(i, name.data(), name.size());
        }
        // Each prompt's text is recorded in `shown`, and `answer` is returned as the user's
        // choice; the previous responder is kept so TearDown can put it back.
        m_oldPrompt = CPrompt::SetResponder([this](const CPrompt::Shown& s) {
            shown.push_back(s.text);
            return answer;
        });
        // OK/Cancel dialogs are closed by clicking the button that `confirm` selects, so a test
        // can refuse a delete.
        m_oldOkCancel = COkCancelDlg::SetResponder(
            [this](COkCancelDlg& d) { (confirm ? d.OkButton() : d.CancelButton())->click(); });
        page = std::make_unique<CHideSystemSettingDlg>();
        page->SetMainWnd(&spy);
        gOnline = 1;
    }
    void TearDown() override
    {
        page.reset();
        CPrompt::SetResponder(m_oldPrompt);
        COkCancelDlg::SetResponder(m_oldOkCancel);
        ResetLinkState();
        gDeviceParamImage.Clear();
        CPageModelTest::TearDown();
    }
    // Reads the whole 20-byte name row, padding included, so comparisons see trailing spaces that
    // the page trims for display.
    static QString Row(int i) { return QString::fromLatin1(reinterpret_cast<const char*>(gHideModeNames[i]), 20); }
    // Gives an empty string when nothing was shown, so a test can compare without first checking
    // the size.
    QString Last() const { return shown.empty() ? QString() : shown.back(); }

    std::unique_ptr<CHideSystemSettingDlg> page;
    CMsgSpy spy;
    std::vector<QString> shown;
    int answer = CPrompt::IdOk;
    bool confirm = true;

private:
    CPrompt::Responder m_oldPrompt;
    COkCancelDlg::Responder m_oldOkCancel;
};
} // namespace

TEST_F(HiddenModeTest, CurrentModesOutsideTheTableSelectNothing)
{
    struct Case {
        int mode;
        int row; // −1: none
    } cases[] = {{6, 6}, {0, 0}, {15, 15}, {16, -1}, {-1, -1}, {0x7FFF, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        model->m_dataSystem.SetHideCurMode(std::int16_t(c.mode));
        page->UpdateControls(0);
        // The global follows the stored value even when it is outside the table.
        EXPECT_EQ(gHideCurMode, c.mode);
        EXPECT_EQ(page->ModeCombo()->count(), 16);
        EXPECT_EQ(page->ModeCombo()->itemText(15), "16-Hidden 16"); // shown without the field's padding
        EXPECT_EQ(page->ModeCombo()->currentIndex(), c.row);
        EXPECT_EQ(page->ModeNameEdit()->text(), c.row < 0 ? QString() : Row(c.row).trimmed());
        // Without a mode, neither button asks or sends anything.
        shown.clear();
        page->RecallDeviceMode();
        page->SaveDeviceMode();
        // With a valid mode, Load and Save each ask one question (answered OK). The page's name
        // for the mode fits the field, so Save gets as far as its question.
        EXPECT_EQ(shown.size(), c.row < 0 ? 0u : 2u);
        shown.clear();
    }
    // One recall for each of the three in-range modes (6, 0 and 15).
    EXPECT_EQ(spy.Count(WM_RECALL_HIDE_MODE), 3);
}

TEST_F(HiddenModeTest, LoadModeAsksWithTheTablesNameAndSendsTheRecall)
{
    page->UpdateControls(0);
    page->OnModeSelChange(4);
    EXPECT_EQ(gHideCurMode, 4);
    page->ModeNameEdit()->setText("typed");
    model->m_dataSystem.SetHideCurModeDirty(false);

    // The online check comes first: offline, the only thing shown is the connect message.
    gOnline = 0;
    page->RecallDeviceMode();
    EXPECT_EQ(Last(), "Please connect the device");
    gOnline = 1;
    answer = CPrompt::IdCancel;
    page->RecallDeviceMode();
    // The question uses the table's name, not the typed "typed", and numbers modes from 1, so
    // selection 4 reads "5-Hidden 5".
    EXPECT_EQ(Last(), "Mode switching to5-Hidden 5?"); // the padding trimmed for display
    EXPECT_EQ(spy.Count(WM_RECALL_HIDE_MODE), 0);
    answer = CPrompt::IdOk;
    page->RecallDeviceMode();
    ASSERT_EQ(spy.Count(WM_RECALL_HIDE_MODE), 1);
    // lParam carries the same 1-based number.
    EXPECT_EQ(spy.m_msgs.back().lParam, 5);
    // The recall is sent only as a message: the stored mode and its dirty flag are left as they
    // were.
    EXPECT_EQ(model->m_dataSystem.GetHideCurMode(), 4);
    EXPECT_FALSE(model->m_dataSystem.IsHideCurModeDirty());
}

TEST_F(HiddenModeTest, SaveModeWritesTheNameOnlyOnceConfirmed)
{
    page->UpdateControls(0);
    page->OnModeSelChange(2);
    const QString before = Row(2);
    struct Case {
        QString typed;
        int answer;
        QString question; // empty: none is asked
        QString row;      // the name row afterwards
        bool sent;
    } cases[] = {
        {"Club", CPrompt::IdCancel, "Schema is saved as3-Club?", before, false},
        {QString(21, 'x'), CPrompt::IdOk, "", before, false}, // "char Len error" first
        {"Club", CPrompt::IdOk, "Schema is saved as3-Club?", "Club" + QString(16, ' '), true},
        {QString(20, 'y'), CPrompt::IdOk, "Schema is saved as3-" + QString(20, 'y') + "?", QString(20, 'y'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        page->ModeNameEdit()->SetText(c.typed);
        answer = c.answer;
        shown.clear();
        page->SaveDeviceMode();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.question.isEmpty() ? QString("char Len error") : c.question);
        EXPECT_EQ(Row(2), c.row);
        EXPECT_EQ(model->m_dataSystem.IsHideSaveModeDirty(), c.sent);
        if (c.sent) {
            // System block 33: the mode, a zero byte, the name row.
            const auto frame = model->NextDirtyFrame().GetBytes();
            ASSERT_EQ(frame.size(), 29u);
            EXPECT_EQ(frame[5], 33);
            EXPECT_EQ(frame[6], 2);
            // Bytes 8..27 hold the padded row exactly as it is stored.
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame.data() + 8), 20), c.row.toLatin1());
        }
    }
}

TEST_F(HiddenModeTest, TheChosenPresetIsTheListsCurrentEntry)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    page->SetModeFolder(tmp.path() + "/Mode");
    for (const char* name : {"Bar", "Club", "Stage"}) {
        page->FileNameEdit()->setText(name);
        page->SavePresetFile();
    }
    ASSERT_EQ(page->FileList()->topLevelItemCount(), 3);
    // Column 1 shows the name without its extension.
    EXPECT_EQ(page->FileList()->topLevelItem(2)->text(1), "Stage");

    page->OnFileListClick(1);
    EXPECT_EQ(page->FileNameEdit()->text(), "Club");
    EXPECT_EQ(page->FileList()->currentItem(), page->FileList()->topLevelItem(1));
    // A right double click makes its row the current entry, deleted or not.
    confirm = false;
    page->DeletePresetFile(2);
    EXPECT_EQ(page->Files().SelectedName(), "Stage.qvxdat");
    EXPECT_EQ(page->FileList()->currentItem(), page->FileList()->topLevelItem(2));
    confirm = true;
    // After a confirmed delete, the file is gone, so nothing is chosen and the list has no current
    // item.
    page->DeletePresetFile(2);
    EXPECT_EQ(page->FileList()->topLevelItemCount(), 2);
    EXPECT_EQ(page->Files().SelectedName(), QString());
    EXPECT_EQ(page->FileList()->currentItem(), nullptr);

    // IdYes answers the upload confirmation. The first upload fails because nothing has been
    // chosen.
    answer = CPrompt::IdYes;
    page->UploadPresetFile();
    EXPECT_EQ(Last(), "Please select the file to upload!");
    page->OnFileListClick(0);
    page->UploadPresetFile();
    EXPECT_EQ(spy.Count(WM_UPLOAD_HIDE_DATA), 1);
    // Offline, even with a file chosen, the connect message is shown and the upload count stays at
    // 1.
    gOnline = 0;
    page->UploadPresetFile();
    EXPECT_EQ(Last(), "Please connect the device");
    EXPECT_EQ(spy.Count(WM_UPLOAD_HIDE_DATA), 1);
}
