// The side panel and tool bar through the real main window, online with the
// fake unit over TCP loopback: a PC mode file's upload lands in the unit's
// memory (a bad file sends nothing), mode recall and store reach the unit and
// the name rows follow, the panel lock and its password arrive as the unit's
// frames, and each EQ reset target reaches the unit as its one frame.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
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
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/linkbatches.h"
#include "model/audiodata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/framebuilder.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/lumbradlg.h"
#include "shell/maincontroldlg.h"
#include "pages/okcanceldlg.h"
#include "shell/otherdlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "shell/systemsettingdlg.h"
#include "pages/uitext.h"
#include "shell/volumedlg.h"
#include "support/appobjects.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"
#include "support/onlinewindow.h"

namespace {
std::vector<Bytes> ToBytes(const std::vector<CFrame>& frames)
{
    std::vector<Bytes> out;
    for (const CFrame& f : frames)
        out.push_back(f.GetBytes());
    return out;
}

// A system value's parameter frame (B7 1E sub value).
Bytes SystemFrame(int sub, int value)
{
    return CFrameBuilder().BuildFrame9(0xB7, 0x1E, std::uint8_t(sub), std::uint16_t(value)).GetBytes();
}

// A system block as the PC sends it: B7 1E sub and the data bytes.
Bytes SystemBlock(int sub, const Bytes& data)
{
    Bytes f = {0xF5, 0xC0, std::uint8_t(data.size() + 4), 0xB7, 0x1E, std::uint8_t(sub)};
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(0);
    f.back() = CFrameBuilder::Checksum(f.data(), int(f.size()));
    return f;
}

Bytes Padded(const char* name)
{
    Bytes b(image::kModeNameLen, ' ');
    std::memcpy(b.data(), name, std::strlen(name));
    return b;
}

Bytes ModelBytes(CAudioData& m)
{
    CByteWriter w;
    m.Serialize(w);
    return w.Data();
}

bool WriteFile(const QString& path, const Bytes& b)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
           && f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size())) == qint64(b.size());
}

class SidePanelE2eTest : public COnlineWindowTest
{
protected:
    // The test pattern: distinct values in every word.
    void FillUnit(CFakeUnit& unit) override { unit.FillPattern(); }
    CMainControlDlg& Main() { return dlg->VolumeDlg()->m_mainControlDlg; }
    CSystemSettingDlg& System() { return dlg->VolumeDlg()->m_systemSettingDlg; }
    // A few link ticks, to see that nothing goes out.
    static void Idle() { CLinkPump::RunUntil([] { return false; }, 150); }
    // The words of module m that travel in its record.
    static std::pair<int, int> Travelling(int m)
    {
        return m == 1 ? std::pair{image::kMusicRightFirstEqWord, image::kMusicRightFirstEqWord + image::kMusicRightEqWords}
                      : std::pair{0, image::kWordCount[m]};
    }
};
} // namespace

TEST_F(SidePanelE2eTest, ModeFileUploadLandsInTheUnitAndABadFileSendsNothing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + "/Mode";
    ASSERT_TRUE(QDir().mkpath(folder));

    // A file made elsewhere: its values differ from what the unit holds.
    CAudioData other;
    other.m_dataVolSetting.SetMusicVolume(17);
    other.m_dataVolSetting.SetMaxMusicVolume(60);
    other.m_dataVolSetting.SetMaxMicVolume(40);
    other.GetMICData(1)->GetFilter(4)->SetGainIndex(150);
    other.GetEchoData(1)->SetDelay(123);
    other.m_dataReverb.SetReverbTime(7);
    // Words outside the value tables, as a unit may send them: a model that
    // holds them saves a file that is taken all the same.
    CFilter& offTable = *other.GetMICData(0)->GetFilter(2);
    offTable.InitType(7);
    offTable.SetGainIndex(200);
    offTable.SetQIndex(150);
    offTable.SetSlopeIndex(40);
    const std::int16_t xover[4] = {13, 100, 0, 360};
    ASSERT_TRUE(other.GetMICData(0)->GetEqPart(0).GetEq().SetXover(xover));
    const Bytes good = ModelBytes(other);
    ASSERT_EQ(good.size(), std::size_t(CAudioData::kModeFileSize));
    Bytes odd(good.size(), 0xFF);
    ASSERT_TRUE(WriteFile(folder + "/good.q9dat", good));
    Bytes longer = good;
    longer.push_back(0);
    ASSERT_TRUE(WriteFile(folder + "/long.q9dat", longer));
    ASSERT_TRUE(WriteFile(folder + "/odd.q9dat", odd));
    ASSERT_TRUE(WriteFile(folder + "/short.q9dat", Bytes(good.begin(), good.end() - 1)));

    CSystemSettingDlg& page = System();
    page.SetModeFolder(folder);
    page.ListModeFiles();
    ASSERT_EQ(page.FileNames(), (QStringList{"good.q9dat", "long.q9dat", "odd.q9dat", "short.q9dat"}));

    // A truncated, an oversized and a well-sized but invalid file: refused
    // before anything changes; the unit hears nothing.
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(page.FileNames()[row].toStdString());
        const Bytes modelBefore = ModelBytes(*model);
        const std::vector<std::uint16_t> unitBefore(tcp.m_unit.m_image.m_wRecords,
                                                    tcp.m_unit.m_image.m_wRecords + image::kRecordWords);
        const int writes = tcp.m_unit.m_nWrites;
        const std::size_t mark = Mark();
        prompts.clear();
        page.OnFileListClick(row);
        page.UploadModeFile();
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.back(), "File read Error");
        EXPECT_EQ(gUploadPending, 0);
        Idle();
        EXPECT_TRUE(Since(mark).empty());
        EXPECT_EQ(tcp.m_unit.m_nWrites, writes);
        EXPECT_EQ(std::vector<std::uint16_t>(tcp.m_unit.m_image.m_wRecords,
                                             tcp.m_unit.m_image.m_wRecords + image::kRecordWords),
                  unitBefore);
        EXPECT_EQ(ModelBytes(*model), modelBefore);
    }

    // The good file: every record goes out and the unit holds the file's
    // values (what a file does not carry, like the hidden EQs, keeps the
    // unit's own; its sound-enhance gains are held by the unit's limits).
    CDeviceParamImage expect = tcp.m_unit.m_image;
    Bytes modelAfter;
    {
        CAudioData fromFile;
        fromFile.LoadFromImage(expect);
        fromFile.LoadHiddenFromImage(expect);
        CByteReader r(good.data(), good.size());
        ASSERT_TRUE(fromFile.Serialize(r));
        fromFile.StoreUploadToImage(expect);
        modelAfter = ModelBytes(fromFile);
    }
    const std::size_t mark = Mark();
    prompts.clear();
    page.OnFileListClick(0);
    page.UploadModeFile();
    EXPECT_EQ(prompts, (std::vector<QString>{UiText(13, 13)}));
    EXPECT_EQ(gUploadPending, 1);
    ASSERT_TRUE(Settle(15000));
    const std::vector<Bytes> sent = Since(mark);
    EXPECT_EQ(sent, ToBytes(CLinkBatches::Upload(CFrameBuilder(), kLinkNet)));
    EXPECT_EQ(sent.size(), std::size_t(image::kModuleCount + 1));
    for (int m = 0; m < image::kModuleCount; ++m) {
        const auto [from, to] = Travelling(m);
        for (int w = from; w < to; ++w)
            ASSERT_EQ(tcp.m_unit.m_image.GetWord(m, w), expect.GetWord(m, w)) << m << ":" << w;
    }
    // The file's values, but the unit's sound-enhance limits: the file's own
    // never replace them.
    EXPECT_NE(modelAfter, good);
    EXPECT_EQ(ModelBytes(*model), modelAfter);
    EXPECT_EQ(model->m_dataSoundEnhance.GetMusicBassMaxGain(), std::int16_t(tcp.m_unit.m_image.GetWord(21, 31)));
    EXPECT_EQ(Main().LevelLabel(CMainControlDlg::VolMusic)->text(), "17");
    EXPECT_EQ(page.MaxLabel(1)->text(), "40");
}

TEST_F(SidePanelE2eTest, ModeRecallThroughBothPagesReachesTheUnit)
{
    enum Via { MainButton, LoadMode };
    struct Case {
        Via via;
        int mode; // 1..16
        bool ok;
    } cases[] = {
        {MainButton, 4, true}, {MainButton, 6, false}, {MainButton, 1, true},
        {LoadMode, 12, true},  {LoadMode, 16, false},  {LoadMode, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "via " << c.via << " mode " << c.mode << " ok " << c.ok);
        const int curBefore = tcp.m_unit.m_image.m_wCurMode;
        const std::size_t mark = Mark();
        confirm = c.ok;
        prompts.clear();
        if (c.via == MainButton) {
            Main().ModeButton(c.mode - 1)->click();
        } else {
            System().ModeCombo()->setCurrentIndex(c.mode - 1);
            System().OnModeSelChange(c.mode - 1);
            System().RecallDeviceMode();
        }
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts[0].startsWith(QString("Mode switching to%1-Mode %1").arg(c.mode))) << prompts[0].toStdString();
        ASSERT_TRUE(Settle());
        if (!c.ok) {
            Idle();
            EXPECT_TRUE(Since(mark).empty());
            EXPECT_EQ(tcp.m_unit.m_image.m_wCurMode, curBefore);
            continue;
        }
        EXPECT_EQ(Since(mark), ToBytes(CLinkBatches::ModeRecall(CFrameBuilder(), kLinkNet, c.mode)));
        EXPECT_EQ(tcp.m_unit.m_image.m_wCurMode, c.mode - 1);
        const std::vector<std::uint16_t>& stored = tcp.m_unit.m_modes[c.mode - 1];
        EXPECT_EQ(model->m_dataVolSetting.GetMusicVolume(), std::int16_t(stored[image::kFirstWord[25] + 1]));
        EXPECT_EQ(gDeviceParamImage.GetWord(7, 5), stored[image::kFirstWord[7] + 5]);
        // Both pages show the recalled mode.
        const int lit = c.mode <= 6 ? c.mode - 1 : 6;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Main().ModeButton(i)->GetCheck(), i == lit ? 1 : 0) << i;
        EXPECT_EQ(Main().ModeButton(6)->text(), c.mode <= 6 ? QString("...") : QString::number(c.mode));
        EXPECT_EQ(System().ModeCombo()->currentIndex(), c.mode - 1);
    }
}

TEST_F(SidePanelE2eTest, ModeStoreUnderANameReachesTheUnitAndTheNameRows)
{
    CSystemSettingDlg& page = System();
    struct Case {
        int mode; // 1..16
        const char* name;
        bool ok;
    } cases[] = {{10, "Ballad", true}, {3, "Rock", false}, {16, "Twenty chars exactly", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint16_t> before = tcp.m_unit.m_modes[c.mode - 1];
        const Bytes nameBefore(tcp.m_unit.m_image.m_byModeNames[c.mode - 1],
                               tcp.m_unit.m_image.m_byModeNames[c.mode - 1] + image::kModeNameLen);
        page.ModeCombo()->setCurrentIndex(c.mode - 1);
        page.OnModeSelChange(c.mode - 1);
        page.ModeNameEdit()->setText(c.name);
        const std::size_t mark = Mark();
        answer = c.ok ? CPrompt::IdOk : CPrompt::IdCancel;
        prompts.clear();
        page.SaveDeviceMode();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0], QString("Schema is saved as%1-%2?").arg(c.mode).arg(c.name));
        ASSERT_TRUE(Settle());
        Idle();
        const Bytes stored(tcp.m_unit.m_image.m_byModeNames[c.mode - 1],
                           tcp.m_unit.m_image.m_byModeNames[c.mode - 1] + image::kModeNameLen);
        if (!c.ok) {
            EXPECT_TRUE(Since(mark).empty());
            EXPECT_EQ(tcp.m_unit.m_modes[c.mode - 1], before);
            EXPECT_EQ(stored, nameBefore);
            continue;
        }
        Bytes data = {std::uint8_t(c.mode - 1), 0};
        const Bytes padded = Padded(c.name);
        data.insert(data.end(), padded.begin(), padded.end());
        EXPECT_EQ(Since(mark), (std::vector<Bytes>{SystemBlock(1, data)}));
        EXPECT_EQ(stored, padded);
        EXPECT_EQ(tcp.m_unit.m_image.m_wSaveMode, c.mode - 1);
        EXPECT_EQ(tcp.m_unit.m_modes[c.mode - 1],
                  std::vector<std::uint16_t>(tcp.m_unit.m_image.m_wRecords,
                                             tcp.m_unit.m_image.m_wRecords + image::kRecordWords));
        // The unit keeps the padded name; the list shows it without the padding.
        EXPECT_EQ(page.ModeCombo()->itemText(c.mode - 1), QString::number(c.mode) + "-" + QString::fromLatin1(c.name));
        EXPECT_EQ(page.ModeCombo()->currentIndex(), c.mode - 1);
    }

    // Recalling the stored mode brings the name into the question and the
    // stored settings back from the unit.
    confirm = true;
    prompts.clear();
    page.ModeCombo()->setCurrentIndex(9);
    page.OnModeSelChange(9);
    EXPECT_EQ(page.ModeNameEdit()->text(), "Ballad");
    page.RecallDeviceMode();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Mode switching to10-Ballad?");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(tcp.m_unit.m_image.m_wCurMode, 9);
    EXPECT_EQ(page.ModeCombo()->itemText(9), "10-Ballad");
    EXPECT_EQ(Main().ModeButton(6)->text(), "10");
}

TEST_F(SidePanelE2eTest, PanelLockAndPasswordFramesReachTheUnit)
{
    CMainControlDlg& page = Main();
    enum Action { Enable, Disable, Modify };
    const char* const oldMsg = "The old password must be 4 bit password, please reenter it!";
    const char* const newMsg = "The new password must be 4 bit password, please reenter it!";
    struct Step {
        Action action;
        const char* oldPw; // typed into the old-password field, then checked
        const char* newPw;
        std::vector<const char*> prompts; // every message shown, in order
        std::vector<Bytes> frames;      // what the unit receives
        int lock;                       // the unit's lock afterwards
        const char* password;           // the unit's password afterwards
    } steps[] = {
        {Enable, "", "", {"Enable Panel Lock Password?"}, {SystemFrame(4, 1)}, 1, "1234"},
        {Enable, "", "", {"Enable Panel Lock Password?"}, {}, 1, "1234"}, // already on
        // A failed check leaves the new field off: Modify reads it as empty.
        {Modify, "9999", "5678", {"Password error", newMsg}, {}, 1, "1234"},
        {Modify, "12", "5678", {oldMsg, newMsg}, {}, 1, "1234"},
        {Modify, "1234", "567", {newMsg}, {}, 1, "1234"},
        {Modify, "1234", "5678", {"Password modification completion"}, {SystemBlock(5, {'5', '6', '7', '8'})}, 1, "5678"},
        {Modify, "1234", "0000", {"Password error", newMsg}, {}, 1, "5678"}, // the old one no longer counts
        {Disable, "", "", {"Disable Panel Lock Password?"}, {SystemFrame(4, 0)}, 0, "5678"},
        {Disable, "", "", {"Disable Panel Lock Password?"}, {}, 0, "5678"}, // already off
        {Modify, "", "", {oldMsg, newMsg}, {}, 0, "5678"}, // lock off, fields empty
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        const std::size_t mark = Mark();
        prompts.clear();
        switch (s.action) {
        case Enable: page.EnableLockButton()->click(); break;
        case Disable: page.DisableLockButton()->click(); break;
        case Modify:
            page.OldPasswordEdit()->setText(s.oldPw);
            page.OnCheckOldPassword();
            page.NewPasswordEdit()->setText(s.newPw);
            page.OnModifyPassword();
            break;
        }
        ASSERT_TRUE(Settle());
        Idle();
        QStringList want;
        for (const char* p : s.prompts)
            want << QString::fromUtf8(p);
        EXPECT_EQ(QStringList(prompts.begin(), prompts.end()), want);
        EXPECT_EQ(Since(mark), s.frames);
        EXPECT_EQ(tcp.m_unit.m_image.m_wPanelLock, s.lock);
        EXPECT_EQ(Bytes(tcp.m_unit.m_image.m_byLockPassword, tcp.m_unit.m_image.m_byLockPassword + 4),
                  Bytes(s.password, s.password + 4));
        EXPECT_EQ(page.EnableLockButton()->GetCheck(), s.lock);
    }
}

TEST_F(SidePanelE2eTest, EqResetSendsOneFramePerTargetToTheUnit)
{
    COtherDlg* bar = dlg->OtherDlg();
    ASSERT_TRUE(bar);
    struct Case {
        int page, channel, tab, micLink;
        std::vector<int> targets;
    } cases[] = {
        {0, 0, 0, 0, {0}},    {0, 1, 0, 0, {1}},  {1, 0, 0, 0, {2}},   {2, 0, 0, 0, {3}},   {3, 1, 0, 0, {4}},
        {2, 0, 0, 1, {3, 4}}, {4, 0, 0, 0, {5}},  {4, 0, 1, 0, {6}},   {4, 0, 2, 0, {7}},   {5, 1, 0, 0, {8}},
        {5, 3, 0, 0, {9}},    {6, 0, 0, 0, {10}}, {6, 2, 0, 0, {11}},  {7, 1, 0, 0, {12}},  {8, 0, 0, 0, {13}},
        {9, 0, 0, 0, {14}},   {12, 0, 0, 0, {15}}, {12, 0, 1, 0, {16}}, {12, 0, 2, 0, {17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " channel " << c.channel << " tab " << c.tab);
        gCurPage = c.page;
        gManualMode = 1;
        gMusicChannel = gMicChannel = c.channel & 1;
        gMainOutChannel = gAroundChannel = c.channel;
        gCenChannel = gSubChannel = c.channel & 1;
        gEffectTab = c.tab;
        gHideTab = c.tab;
        gMicLink = c.micLink;
        // The unit's pattern leaves every EQ bypassed; unbypass the shown one.
        if (CAudioModuleData* p = bar->ShownEqInstance(); p && p->FindSlot("EqBypass") >= 0)
            p->SetWord(p->FindSlot("EqBypass"), 0);
        ASSERT_TRUE(Settle());
        const int resets = tcp.m_unit.m_nEqResets;
        const std::size_t mark = Mark();
        bar->ResetEQ();
        ASSERT_TRUE(Settle());
        Idle();
        std::vector<Bytes> expect;
        for (int t : c.targets)
            expect.push_back(Frame9(0x1A, t, 1));
        EXPECT_EQ(Since(mark), expect); // and no band word besides
        EXPECT_EQ(tcp.m_unit.m_nEqResets - resets, int(c.targets.size()));
        EXPECT_EQ(tcp.m_unit.m_nLastEqReset, c.targets.back());
    }
}

TEST_F(SidePanelE2eTest, NewAddressWhileOnlineDisconnectsInOrderThenSearches)
{
    const std::size_t mark = Mark();
    const int disconnects = tcp.m_unit.m_nDisconnects;
    Main().AddressEdit()->setText(QStringLiteral(" 127.0.0.1 "));
    Main().OnApplyAddress();
    EXPECT_EQ(gDeviceIP, "127.0.0.1");
    EXPECT_EQ(dlg->ConnectDlg(), nullptr) << "no search while the old link still runs";

    // The unit acknowledges the disconnect, the link ends, then the search starts by itself.
    ASSERT_TRUE(CLinkPump::RunUntil([this] { return dlg->ConnectDlg() != nullptr; }, 5000));
    EXPECT_EQ(tcp.m_unit.m_nDisconnects, disconnects + 1);
    EXPECT_NE(gOnline, 1);
    const auto sent = Since(mark);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), CFrameBuilder().BuildDisconnectFrame().GetBytes());
}
