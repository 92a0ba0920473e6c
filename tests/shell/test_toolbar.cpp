// The page tool bar: which buttons each page shows, EQ reset (one frame per
// target, bands back to defaults without band frames) and EQ bypass.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "curve/recorder.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "model/audiosystemdata.h"
#include "model/deviceparamimage.h"
#include "platform/prompt.h"
#include "platform/dialogunits.h"
#include "pages/okcanceldlg.h"
#include "shell/otherdlg.h"
#include "pages/pageglobals.h"
#include "shell/shellglobals.h"
#include "pages/uitext.h"
#include "support/fakecapturestream.h"

namespace {
// Each test gets a fresh tool bar over a clean model and an empty command queue. The OK/Cancel
// dialog's responder is replaced so every reset prompt is answered without a user: it counts the
// prompt, then clicks OK or Cancel according to `ok`.
class ToolBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set 1 makes the English texts current, which the button-text check against "Main L"
        // below relies on.
        LoadUiTextSets(1);
        // Page, channel, link and mode globals are shared by all tests, so they are reset here to
        // keep one case's values out of the next.
        ResetShellGlobals();
        ResetPageGlobals();
        ResetSystemGlobals();
        ResetModelGlobals();
        gDeviceParamImage.Clear();
        gHideTab = 0;
        model = std::make_unique<CAudioData>();
        // Starting clean lets a test use NextDirtyFrame to tell whether an action marked any word
        // for sending.
        model->SetAllDirty(false);
        bar = std::make_unique<COtherDlg>();
        bar->SetAudioData(model.get());
        bar->SetCommand(&command);
        // The previous responder is kept and put back in TearDown, so the replacement lasts only
        // as long as this test.
        m_old = COkCancelDlg::SetResponder([this](COkCancelDlg& d) {
            ++prompts;
            if (ok)
                d.OkButton()->click();
            else
                d.CancelButton()->click();
        });
    }
    void TearDown() override { COkCancelDlg::SetResponder(m_old); }
    // Walks every queued frame in queue order and checks that each is a 9-byte EQ reset frame. It
    // collects byte 5, the target, and then empties the queue so the next case starts from
    // nothing.
    std::vector<int> QueuedTargets()
    {
        std::vector<int> t;
        for (int i = 0; i < command.GetQueueCount(); ++i) {
            const CSendData* r = command.GetQueue().GetAt(i);
            EXPECT_EQ(r->GetLength(), 9);
            const std::uint8_t* d = r->GetData();
            EXPECT_EQ(d[3], 0xB7);
            EXPECT_EQ(d[4], 0x1A);
            EXPECT_EQ(d[6], 0x01);
            // The last byte is 0xF5 plus bytes 3 to 6, kept to 8 bits. For target 9 that is
            // 245+183+26+9+1 = 464, and 464-256 = 208, which is 0xD0.
            EXPECT_EQ(d[8], std::uint8_t(0xF5 + 0xB7 + 0x1A + d[5] + 0x01));
            t.push_back(d[5]);
        }
        command.ClearQueue();
        return t;
    }

    std::unique_ptr<CAudioData> model;
    CCommand command;
    std::unique_ptr<COtherDlg> bar;
    // Counts how many times the reset confirmation was shown. `ok` decides whether it is accepted.
    int prompts = 0;
    bool ok = true;

private:
    COkCancelDlg::Responder m_old;
};
} // namespace

TEST_F(ToolBarTest, VisibleButtonsByPage)
{
    // page, LR link, triple (Sync/Left/Right), mode (Manual/Auto/Sing/Disco), reset, bypass
    struct Case {
        // Each row holds the page number, the LR link value, and whether the Sync/Left/Right
        // group, the mode group, Reset and Bypass are expected visible.
        int page, lr;
        bool triple, mode, reset, bypass;
    } cases[] = {
        {0, 0, true, false, true, true},   {1, 0, false, false, true, false}, {2, 0, true, false, true, true},
        {3, 0, true, false, true, true},   {4, 0, false, false, true, true},  {5, 0, true, true, true, true},
        {6, 0, true, true, true, true},    {7, 0, false, true, true, true},   {8, 0, false, true, true, true},
        {9, 0, false, false, true, true},  {10, 0, false, false, false, false}, {11, 0, false, false, false, false},
        {0, 1, false, false, true, true},  {2, 1, true, false, true, true},   {5, 1, false, true, true, true},
    };
    for (const Case& c : cases) {
        // Adds the page and link to any failure message, since all rows share one loop.
        SCOPED_TRACE(testing::Message() << "page " << c.page << " lr " << c.lr);
        gCurPage = c.page;
        gLRLink = c.lr;
        // UpdateForPage reads gCurPage and gLRLink, so it must run after both are set. With the
        // link on, the triple group hides on page 0 and page 5 but stays on page 2.
        bar->UpdateForPage();
        // isVisibleTo checks against the bar itself, so these checks work without the bar ever
        // being shown on screen. Spectrum and Catch stay visible in every row.
        EXPECT_TRUE(bar->m_btnSpectrum->isVisibleTo(bar.get()));
        EXPECT_TRUE(bar->m_btnCatch->isVisibleTo(bar.get()));
        for (CXPButton* b : {bar->m_btnSync, bar->m_btnLeft, bar->m_btnRight})
            EXPECT_EQ(b->isVisibleTo(bar.get()), c.triple);
        for (CXPButton* b : {bar->m_btnManual, bar->m_btnAuto, bar->m_btnSing, bar->m_btnDisco})
            EXPECT_EQ(b->isVisibleTo(bar.get()), c.mode);
        EXPECT_EQ(bar->m_btnEqReset->isVisibleTo(bar.get()), c.reset);
        EXPECT_EQ(bar->m_btnEqBypass->isVisibleTo(bar.get()), c.bypass);
    }
    // Texts of the pair buttons follow the page.
    gLRLink = 0;
    // With the link off, page 5 relabels the pair buttons. The left one must read "Main L".
    gCurPage = 5;
    bar->UpdateForPage();
    EXPECT_EQ(bar->m_btnLeft->text(), "Main L");
    // Hidden system tab: no EQ buttons.
    gCurPage = 12;
    // gHideTab 3 on page 12 is the hidden system tab, and Reset must disappear there.
    gHideTab = 3;
    bar->UpdateForPage();
    EXPECT_FALSE(bar->m_btnEqReset->isVisibleTo(bar.get()));
}

// For each row the test sets the page and selection, presses Reset with the prompt accepted, and
// compares the queued targets in order. With the mic link on, page 2 queues both 3 and 4.
TEST_F(ToolBarTest, EqResetQueuesOneFramePerTarget)
{
    // The shown page and selection, and the targets it must queue.
    struct Case {
        int page, channel, tab, micLink;
        std::vector<int> targets;
    } cases[] = {
        {0, 0, 0, 0, {0}},  {0, 1, 0, 0, {1}},  {1, 0, 0, 0, {2}},     {2, 0, 0, 0, {3}},  {3, 1, 0, 0, {4}},
        {2, 0, 0, 1, {3, 4}}, {4, 0, 0, 0, {5}}, {4, 0, 1, 0, {6}},    {4, 0, 2, 0, {7}},  {5, 1, 0, 0, {8}},
        {5, 3, 0, 0, {9}},  {6, 0, 0, 0, {10}}, {6, 2, 0, 0, {11}},    {7, 1, 0, 0, {12}}, {8, 0, 0, 0, {13}},
        {9, 0, 0, 0, {14}}, {12, 0, 0, 0, {15}}, {12, 0, 1, 0, {16}},  {12, 0, 2, 0, {17}},
        {12, 0, 3, 0, {}}, // the hidden system tab asks, and resets nothing
    };
    // Reset acts only in manual mode; the automatic-mode case in the next test shows that it does
    // nothing there.
    gManualMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " channel " << c.channel << " tab " << c.tab);
        model->GetMusicData(0)->SetManualMode(1);
        gCurPage = c.page;
        // Music, mic, centre and sub take only the low bit of the channel, while main out and
        // surround take it whole. Channel 3 therefore gives 1 for the first group and 3 for the
        // second.
        gMusicChannel = gMicChannel = c.channel & 1;
        gMainOutChannel = gAroundChannel = c.channel;
        gCenChannel = gSubChannel = c.channel & 1;
        gEffectTab = c.tab;
        // Both the effect tab and the hidden tab take the row's tab, so one row drives whichever
        // of them the page reads.
        gHideTab = c.tab;
        gMicLink = c.micLink;
        bar->ResetEQ();
        EXPECT_EQ(QueuedTargets(), c.targets);
    }
    // One prompt per row: 5+5+5+4+1 = 20. This includes the hidden-tab row, which prompts but
    // queues nothing.
    EXPECT_EQ(prompts, 20);
}

TEST_F(ToolBarTest, EqResetPutsBandsBackWithoutBandFrames)
{
    // Main page, Disco right (channel 3): channels 2 and 3 reset, target 9.
    gCurPage = 5;
    gManualMode = 1;
    gMainOutChannel = 3;
    // All four main-out channels are held so the test can check both the reset pair and the
    // untouched side.
    CAudioMainOutData* out[4] = {model->GetMainOutData(0), model->GetMainOutData(1), model->GetMainOutData(2),
                                 model->GetMainOutData(3)};
    // Every channel is moved off its defaults first: band 0's gain, band 3's type and the
    // high-pass crossover. A reset is then visible in each of those places.
    for (CAudioMainOutData* p : out) {
        p->GetFilter(0)->SetGainIndex(150);
        p->GetFilter(3)->SetType(3);
        p->GetHighPassFilter()->SetXoverFreqIndex(100);
    }
    // Clears the dirty marks made by the setters above, so the later NextDirtyFrame check sees
    // only what ResetEQ changed.
    model->SetAllDirty(false);
    // Read after the crossover was set to 100, so the later check shows that reset leaves the
    // high-pass filter alone.
    const int hpBefore = out[2]->GetHighPassFilter()->GetXoverFreqIndex();
    bar->ResetEQ();
    EXPECT_EQ(QueuedTargets(), std::vector<int>{9});
    // Band i must return to the main-out kind's default frequency, turned into an index by
    // FreqToIndex.
    const CEqDefaultFreqs* defaults = EqDefaultFreqsOfKind(kEqMainOut);
    for (int ch : {2, 3}) {
        // All ten bands of both reset channels go back to peak, gain index 120, Q 16 and slope 16.
        for (int i = 0; i < 10; ++i) {
            const CFilter* f = out[ch]->GetFilter(i);
            EXPECT_EQ(f->GetType(), kFilterPeak);
            EXPECT_EQ(f->GetGainIndex(), 120);
            EXPECT_EQ(f->GetQIndex(), 16);
            EXPECT_EQ(f->GetSlopeIndex(), 16);
            EXPECT_EQ(f->GetFreqIndex(), FreqToIndex(defaults->pFreqs[i]));
        }
        EXPECT_EQ(out[ch]->GetHighPassFilter()->GetXoverFreqIndex(), hpBefore);
    }
    // Channel 3 pairs with channel 2 only, so channel 0 keeps the gain of 150 set above.
    EXPECT_EQ(out[0]->GetFilter(0)->GetGainIndex(), 150); // the other side is untouched
    EXPECT_TRUE(model->NextDirtyFrame().IsEmpty());        // no band word is sent

    // Cancel, a bypassed EQ and automatic mode change nothing.
    ok = false;
    out[3]->GetFilter(0)->SetGainIndex(99);
    model->SetAllDirty(false);
    bar->ResetEQ();
    ok = true;
    gMainOutChannel = 0;
    // With the shown channel's EQ bypassed, reset returns before asking.
    out[0]->SetEqBypass(1);
    const int before = prompts;
    bar->ResetEQ();
    gMainOutChannel = 3;
    // Automatic mode also returns before asking, so neither of these two calls adds a prompt.
    gManualMode = 0;
    bar->ResetEQ();
    EXPECT_EQ(prompts, before); // no prompt on those two
    // Covers all three calls, the cancelled one included: none of them queued a frame.
    EXPECT_EQ(command.GetQueueCount(), 0);
    EXPECT_EQ(out[3]->GetFilter(0)->GetGainIndex(), 99);
}

TEST_F(ToolBarTest, EqBypassToggles)
{
    // Music: both channels follow channel 0's word.
    gCurPage = 0;
    // Channel 1 is shown, yet both music channels must change, following channel 0's bypass word.
    gMusicChannel = 1;
    bar->OnEqBypassButton();
    EXPECT_NE(model->GetMusicData(0)->GetEqBypass(), 0);
    EXPECT_NE(model->GetMusicData(1)->GetEqBypass(), 0);
    EXPECT_EQ(bar->m_btnEqBypass->GetCheck(), 1);
    // While bypassed, the Reset button's text turns grey, RGB(100,100,100).
    EXPECT_EQ(bar->m_btnEqReset->GetTextColor(), RGB(100, 100, 100));
    // A second press clears the bypass on both music channels and unchecks the button.
    bar->OnEqBypassButton();
    EXPECT_EQ(model->GetMusicData(1)->GetEqBypass(), 0);
    EXPECT_EQ(bar->m_btnEqBypass->GetCheck(), 0);

    // Mic pages without the link: only the shown microphone.
    gCurPage = 3;
    gMicChannel = 1;
    gMicLink = 0;
    // With the link off, only the shown microphone, mic 1, is bypassed.
    bar->OnEqBypassButton();
    EXPECT_EQ(model->GetMICData(0)->GetEqBypass(), 0);
    EXPECT_NE(model->GetMICData(1)->GetEqBypass(), 0);

    // Main page in automatic mode: the shown channel only.
    gCurPage = 5;
    gManualMode = 0;
    gMainOutChannel = 2;
    // In automatic mode only the shown main channel, 2, is bypassed; channel 0 stays off.
    bar->OnEqBypassButton();
    EXPECT_NE(model->GetMainOutData(2)->GetEqBypass(), 0);
    EXPECT_EQ(model->GetMainOutData(0)->GetEqBypass(), 0);
    // Dynamic EQ page: nothing.
    gCurPage = 1;
    model->SetAllDirty(false);
    // Page 1 has no bypass button in the first test, and a press here must mark nothing dirty.
    bar->OnEqBypassButton();
    EXPECT_TRUE(model->NextDirtyFrame().IsEmpty());
}

TEST_F(ToolBarTest, SpectrumSwitchesOffWithTheMessageWhenTheAudioSourceFails)
{
    CDrawCurve view;
    view.resize(600, 300);
    view.InitPlotArea();
    bar->SetDrawCurve(&view);
    CDrawCurve* viewPtr = &view;
    // Counts as shown only if some bar has height and the spectrum flag is still on. Bars left on
    // screen after switching off therefore do not count.
    auto barsShown = [&] {
        for (int i = 0; i < view.GetBarCount(); ++i)
            if (view.GetBarHeight(i) > 0)
                return view.IsSpectrumOn() != 0;
        return false;
    };
    // What the user sees while each message is up.
    struct Seen {
        QString text;
        int spectrumCheck, state;
        bool bars;
    };
    std::vector<Seen> shown;
    // The state is recorded at the moment each message appears. This lets the test check that
    // Spectrum was already off before the message was up.
    const CPrompt::Responder old = CPrompt::SetResponder([&](const CPrompt::Shown& s) {
        shown.push_back({s.text, bar->m_btnSpectrum->GetCheck(), gSpectrumState, barsShown()});
        return int(CPrompt::IdOk);
    });
    // Runs the event loop until `done` holds or `ms` runs out. A timeout is not a failure here;
    // the checks that follow catch it.
    auto pumpUntil = [](const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    CCaptureLog log;
    CRecorder rec(256);
    rec.SetStreamFactory(CFakeCaptureStream::Factory(&log));
    // The callback receives the address of viewPtr rather than the view itself.
    rec.SetCallback(&viewPtr, SpectrumCallback);
    // The recorder is published globally for the tool bar and cleared again at the end, before
    // `rec` goes out of scope.
    gRecorder = &rec;
    auto running = [&] {
        return bar->m_btnSpectrum->GetCheck() == 1 && gSpectrumState == 1 && gRecorderRunning == 1 &&
               rec.IsRecording() && bar->m_btnCatch->isVisibleTo(bar.get());
    };
    auto off = [&] {
        return bar->m_btnSpectrum->GetCheck() == 0 && gSpectrumState == 0 && gRecorderRunning == 0 &&
               gRecorderOpen == 0 && !rec.IsOpen() && !bar->m_btnCatch->isVisibleTo(bar.get()) && !barsShown();
    };
    auto offWhileTheMessageWasUp = [&] {
        return shown.size() == 1 && shown[0].text == UiText(13, 19) && shown[0].spectrumCheck == 0 &&
               shown[0].state == 0 && !shown[0].bars;
    };

    bar->m_btnSpectrum->click();
    ASSERT_TRUE(running());
    // Waits up to 5 s for captured audio to reach the bars, since the capture thread fills them
    // asynchronously.
    pumpUntil(barsShown, 5000);
    ASSERT_TRUE(barsShown());

    // The audio server goes away while the bars run: the source deletes its
    // device and reports. Spectrum switches off, then says why.
    log.serverGone = true;
    pumpUntil([&] { return !shown.empty(); }, 5000);
    EXPECT_TRUE(offWhileTheMessageWasUp());
    EXPECT_TRUE(off());

    // Clicked while the server is still away: the message again, still off.
    shown.clear();
    // While the server stays away, Start gives no device, so the click brings the same message and
    // leaves everything off.
    bar->m_btnSpectrum->click();
    EXPECT_TRUE(offWhileTheMessageWasUp());
    EXPECT_TRUE(off());

    // Clicked once the server is back: it runs again.
    log.serverGone = false;
    shown.clear();
    bar->m_btnSpectrum->click();
    EXPECT_TRUE(running());
    EXPECT_TRUE(shown.empty());

    // The source fails and Spectrum is clicked before the report is handled:
    // the click switches it off, with no message and without touching the
    // deleted device.
    log.failNow = true;
    // Busy-waits until the capture thread has counted the failure. The click below then lands
    // after the device is deleted, and possibly before the failure report is handled.
    const int failedBefore = log.failed;
    while (log.failed == failedBefore)
        QThread::msleep(1);
    bar->m_btnSpectrum->click();
    // Pumps for 100 ms so any queued failure report gets handled. After that, no message may
    // appear.
    pumpUntil([] { return false; }, 100);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(off());

    gRecorder = nullptr;
    CPrompt::SetResponder(old);
}
