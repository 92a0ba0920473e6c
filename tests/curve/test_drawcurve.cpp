/*
 * Tests CDrawCurve, the equaliser curve view, against a fake model (CFakeCurveModel) and a message
 * spy (CMsgSpy). They cover plot and label layout, handles drawn across the plot edges, which
 * pages allow hover and drag, band reports sent on the notify tick, wheel steps of Q or slope,
 * spectrum bars and rendered pictures. The fixture resets the shared globals, builds the model and
 * view, lays out a 600×300 plot, makes the spy the owner and shows the music page. Each test then
 * changes bands through the model and redraws with UpdateCurve. It checks geometry, pixels of
 * GetImage or grab, or drives the mouse handlers and Tick and reads the reports back through
 * Taken.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>
#include <QThread>
#include <cmath>
#include <memory>
#include <vector>

#include "curve/fourier.h"
#include "curvefixture.h"
#include "platform/dialogunits.h"

namespace {
// Builds the path for a saved picture: the directory named by LUMBRA_TEST_OUT, or the current
// directory, then '/' and the file name.
QString OutPath(const char* name)
{
    // An unset variable and an empty one both read as empty, so both fall back to the current
    // directory.
    const QByteArray dir = qgetenv("LUMBRA_TEST_OUT");
    return (dir.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(dir)) + QLatin1Char('/') +
           QLatin1String(name);
}

// True when each of red, green and blue is within tol of the colour; alpha is ignored, and tol 0
// asks for an exact RGB match.
bool Near(QRgb px, const QColor& c, int tol = 6)
{
    return std::abs(qRed(px) - c.red()) <= tol && std::abs(qGreen(px) - c.green()) <= tol &&
           std::abs(qBlue(px) - c.blue()) <= tol;
}

// One 65536-byte block holds 16384 frames of interleaved 16-bit stereo: a full-scale sine on the
// left channel, sampled at 44.1 kHz, and silence on the right.
std::vector<std::uint8_t> SineBlock(double hz)
{
    std::vector<std::uint8_t> bytes(65536);
    // The samples are written in native byte order straight into the byte buffer.
    auto* s = reinterpret_cast<std::int16_t*>(bytes.data());
    for (int i = 0; i < 16384; ++i) {
        s[2 * i] = std::int16_t(std::lround(32767 * std::sin(2 * M_PI * hz * i / 44100.0)));
        s[2 * i + 1] = 0;
    }
    return bytes;
}

class CurveView : public ::testing::Test
{
protected:
    // Globals are cleared before the view is built, so no state from an earlier test leaks in. The
    // view is sized before InitPlotArea so the plot is laid out for 600×300, and the first test
    // expects exactly one layout handed to the model by this setup.
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
        gCurPage = 0;
        gSoundEnhanceShown = 0;
        gCurveHoverActive = 0;
        model = std::make_unique<CFakeCurveModel>();
        view = std::make_unique<CDrawCurve>();
        view->resize(600, 300);
        view->SetAudioData(model.get());
        view->InitPlotArea();
        view->SetOwner(&spy);
        // The music page on channel 0 with no band selected (-1) is the starting page for every
        // test.
        Show(kEqMusic, [this] { view->SetMusicChannel(0); }, -1);
    }
    // Model globals are reset again so the next test starts clean.
    void TearDown() override { ResetModelGlobals(); }

    // What a page does when it is shown.
    template <class Select>
    void Show(int page, Select select, int sel)
    {
        // Same order as a page: the global page first, then the view's page ID, then the channel
        // selector, and last the redraw with selected band sel.
        gCurEqPage = page;
        view->SetPageID(page);
        select();
        view->UpdateCurve(sel);
    }
    // Calls the notify timer handler directly, so a test decides when pending edits are reported
    // instead of waiting for the real timer.
    void Tick() { view->OnTimer(CDrawCurve::IDT_CURVE_NOTIFY); }
    // Returns the messages gathered so far and empties the spy, so each check sees only what came
    // since the last call.
    std::vector<CMsgSpy::Msg> Taken()
    {
        auto g = spy.got;
        spy.got.clear();
        return g;
    }

    // Declared before view, so the view, which points at the model and the spy, is destroyed
    // first.
    std::unique_ptr<CFakeCurveModel> model;
    CMsgSpy spy;
    std::unique_ptr<CDrawCurve> view;
};
} // namespace

// ------------------------------------------------------------------ geometry

TEST_F(CurveView, PlotGridAndLabelPositions)
{
    // For 600×300 the plot keeps 35 px on the left, 10 px at the top and on the right, and 20 px
    // at the bottom.
    const CRect plot = view->GetPlotRect();
    EXPECT_EQ(plot, (CRect{35, 10, 590, 280}));
    EXPECT_EQ(model->rectCalls, 1);
    // 555 px wide: 185 px per decade from 20 Hz.
    EXPECT_EQ(view->GetGridX(0), 35);
    EXPECT_EQ(view->GetGridX(8), 164);   // 100 Hz: trunc(log10(5)·185 + 35)
    // log10(1000/20)·185 + 35 = 1.699·185 + 35 = 349.3, truncated to 349.
    EXPECT_EQ(view->GetGridX(17), 349);  // 1 kHz
    // log10(500)·185 + 35 = 499.3 + 35 = 534.3, so 534.
    EXPECT_EQ(view->GetGridX(26), 534);  // 10 kHz

    // Expected top-left corners. dB labels sit at x 6, left of the plot, one per 6 dB; 36 dB over
    // 270 px is 7.5 px per dB, so rows fall about 45 px apart. Frequency labels sit at y 281,
    // under plot bottom 280.
    struct Want {
        const char* text;
        int x, y;
    } const want[] = {{"12", 6, 5},     {"6", 6, 50},      {"0dB", 6, 94},   {"-6", 6, 138},
                      {"-12", 6, 182},  {"-18", 6, 226},   {"-24", 6, 270},  {"20", 30, 281},
                      {"100", 156, 281}, {"1K", 344, 281}, {"10K", 526, 281}};
    const auto labels = view->GetGridLabels();
    // The checked labels and "20K" are among the 17 the view lays out.
    EXPECT_EQ(labels.size(), 17u);
    for (const Want& w : want) {
        auto it = std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.text == w.text; });
        // ASSERT ends the test here, so a missing label is never dereferenced through end().
        ASSERT_NE(it, labels.end()) << w.text;
        EXPECT_EQ(it->x, w.x) << w.text;
        EXPECT_EQ(it->y, w.y) << w.text;
    }

    // "20K" would run past the 10-px right margin at plot right - 8: it keeps
    // to the window instead, right-aligned at its edge.
    auto top = std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.text == "20K"; });
    ASSERT_NE(top, labels.end());
    // Bounds from the plot: right 590 minus 8 gives 582 as the exclusive limit, and the window
    // edge 600 less 30 leaves room for the label's width.
    EXPECT_LT(top->x, 582);
    EXPECT_GE(top->x, 600 - 30);
    EXPECT_EQ(top->y, 281);

    // A band at 1 kHz, 0 dB sits on the 0 dB line at the 1 kHz grid line.
    const CFilter* b = model->Band(kEqMusic, 0, 9); // 1240 Hz default; move it to 1 kHz
    model->Band(kEqMusic, 0, 9)->SetFreqIndex(204);
    model->Band(kEqMusic, 0, 9)->UpdateFreq();
    // Same x as GetGridX(17), the 1 kHz line.
    EXPECT_EQ(HandleCentre(b).x, 349);
    // The 0 dB line: 12 dB at 7.5 px per dB lies 90 px below plot top 10.
    EXPECT_EQ(HandleCentre(b).y, 10 + 90);
}

TEST_F(CurveView, HandlesAtThePlotEdgesAndTheTopLabelAreDrawnWhole)
{
    view->resize(960, 267);
    // A resize alone does not lay out again; ResizePlotArea recomputes the plot for 960×267.
    view->ResizePlotArea();
    // Colours of the handle, the axis label text and the background.
    const QColor handle(178, 218, 236), label(138, 199, 225), bk(35, 61, 78);
    // Band 1 at the bottom of the axis and -24 dB, the low-pass side at its top.
    CFilter* low = model->Band(kEqMusic, 0, 0);
    low->SetFreqIndex(0);
    low->UpdateFreq();
    low->SetGainIndex(0);
    low->UpdateGain();
    CFilter* lp = model->Band(kEqMusic, 0, 16);
    // Index 360 puts the low-pass side at the top end of the frequency axis.
    lp->SetXoverFreqIndex(360);
    lp->UpdateLPFFreq();
    view->UpdateCurve(-1);
    const QImage img = view->grab().toImage();
    // Saved only for looking at the picture; nothing reads the file back.
    img.save(OutPath("curve_edges.png"));
    const CRect plot = view->GetPlotRect();
    const CRect rl = low->GetHandleRect(), rr = lp->GetHandleRect();
    // These preconditions make sure the handles really overhang the plot; otherwise the pixel
    // checks below would test nothing about edge drawing.
    ASSERT_LT(rl.left, plot.left);
    ASSERT_GT(rl.bottom, plot.bottom);
    ASSERT_GT(rr.right, plot.right);
    EXPECT_TRUE(Near(img.pixel(rl.left + 3, rl.top + 8), handle, 30)) << "left half of handle 1";
    EXPECT_TRUE(Near(img.pixel(rl.left + 8, rl.bottom - 3), handle, 30)) << "lower half of handle 1";
    EXPECT_TRUE(Near(img.pixel(rr.right - 3, rr.top + 8), handle, 30)) << "right half of the L handle";
    // "20K" ends inside the window.
    int ink = 0, edgeInk = 0;
    // Scans the rows under the plot down to the last row, 266, across the right 35 columns. ink
    // counts label-coloured pixels there, and edgeInk counts them in the last column, 959, which
    // the label must not reach.
    for (int y = plot.bottom + 1; y < 267; ++y) {
        for (int x = 925; x < 960; ++x)
            ink += Near(img.pixel(x, y), label, 60);
        edgeInk += Near(img.pixel(959, y), label, 60);
    }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(edgeInk, 0);

    // Moved away, the handle leaves nothing in the margins: they look as a
    // full redraw draws them.
    low->SetFreqIndex(180);
    low->UpdateFreq();
    low->SetGainIndex(120);
    low->UpdateGain();
    view->UpdateCurve(-1);
    // copy() takes a deep copy, because the full redraw below paints into the same image.
    const QImage after = view->GetImage().copy();
    // DrawGrid followed by UpdateCurve is the full redraw used as the reference picture.
    view->DrawGrid();
    view->UpdateCurve(-1);
    const QImage full = view->GetImage();
    // Where the old handle was, the exact background must show, not leftover handle colour.
    EXPECT_TRUE(Near(after.pixel(rl.left + 3, rl.top + 8), bk, 0));
    for (int y = rl.top; y < rl.bottom; ++y) {
        for (int x = rl.left; x < rl.right; ++x) {
            // Only pixels of the old handle box that lie in the left or bottom margin are
            // compared.
            if (x < plot.left || y >= plot.bottom) {
                ASSERT_EQ(after.pixel(x, y), full.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(CurveView, APageThatDrawsNoHandlesClearsTheMarginsOfThePageBefore)
{
    // Band 1 at the bottom of the axis and at -24 dB: its handle reaches into
    // the left and bottom margins on the music page.
    CFilter* low = model->Band(kEqMusic, 0, 0);
    low->SetFreqIndex(0);
    low->UpdateFreq();
    low->SetGainIndex(0);
    low->UpdateGain();
    const CRect plot = view->GetPlotRect();
    const CRect rl = low->GetHandleRect();
    ASSERT_LT(rl.left, plot.left);
    ASSERT_GT(rl.bottom, plot.bottom);

    // curPage goes into gCurPage, eqPage to Show, and select is the channel selector the page
    // calls.
    struct Row {
        const char* what;
        const char* file;
        int curPage, eqPage;
        void (CDrawCurve::*select)(int);
    } const rows[] = {
        {"sound enhance", "curve_after_music_soundenhance.png", CDrawCurve::kPageSoundEnhance,
         kEqSoundEnhanceMusic, &CDrawCurve::SetSoundEnhanceMusicChannel},
        {"hidden system tab", "curve_after_music_hiddensystem.png", 12, CDrawCurve::kPageHiddenSystem,
         &CDrawCurve::SetMusicChannel},
    };
    // The pictures are taken as the next paint shows them: a grab of the
    // hidden view would resize it and so redraw everything.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        gCurPage = 0;
        // Each row starts from the music page again, so the handle is back in the margins before
        // the switch.
        Show(kEqMusic, [this] { view->SetMusicChannel(0); }, -1);
        // Precondition: the handle is drawn in the left margin on the music page.
        ASSERT_TRUE(Near(view->GetImage().pixel(rl.left + 3, rl.top + 8), QColor(178, 218, 236), 30));

        // The page is switched without a full redraw, and the margins must still come out as a
        // full redraw draws them.
        gCurPage = r.curPage;
        Show(r.eqPage, [&] { (view.get()->*r.select)(0); }, -1);
        // Deep copy taken before the reference redraw below paints over the same image.
        const QImage shown = view->GetImage().copy();
        shown.save(OutPath(r.file));
        view->DrawGrid();
        view->UpdateCurve(-1);
        const QImage full = view->GetImage();
        for (int y = rl.top; y < rl.bottom; ++y) {
            for (int x = rl.left; x < rl.right; ++x) {
                if (x < plot.left || y >= plot.bottom) {
                    ASSERT_EQ(shown.pixel(x, y), full.pixel(x, y)) << "margin pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(CurveView, TinyPlotIsNeitherLaidOutNorDrawn)
{
    view->resize(37, 300); // plot 2 px wide
    view->ResizePlotArea();
    EXPECT_FALSE(view->IsPlotValid());
    // The too-small layout is not passed on to the model, so the count stays at the one from
    // setup.
    EXPECT_EQ(model->rectCalls, 1) << "the model keeps its last valid layout";
    EXPECT_TRUE(view->GetGridLabels().empty());
    // Drawing and grabbing with an invalid plot only has to run through; nothing is checked.
    view->UpdateCurve(3);
    view->grab();
    view->resize(600, 30); // plot 0 px high
    view->ResizePlotArea();
    EXPECT_FALSE(view->IsPlotValid());
    view->resize(600, 300);
    view->ResizePlotArea();
    EXPECT_TRUE(view->IsPlotValid());
    // Once the size is valid again, the layout goes to the model a second time.
    EXPECT_EQ(model->rectCalls, 2);
}

TEST_F(CurveView, HiddenSystemPageShowsOnlyTheGrid)
{
    Show(CDrawCurve::kPageHiddenSystem, [] {}, -1);
    const QImage& img = view->GetImage();
    const QColor grid(14, 91, 106);
    // Horizontal grid lines lie 30 px apart, at y = 10 + 30·i, between plot top 10 and bottom 280.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(Near(img.pixel(60, 10 + 30 * i), grid, 0)) << "horizontal line " << i;
    // Point on the vertical 100 Hz grid line.
    EXPECT_TRUE(Near(img.pixel(view->GetGridX(8), 25), grid, 0));
    // A point off every grid line must stay pure black on this page.
    EXPECT_TRUE(Near(img.pixel(60, 25), Qt::black, 0)) << "no curve, no fill, no handle";
}

TEST_F(CurveView, SelectorsSetTheRouteCodeAndDropTheHover)
{
    // A band is hovered first, so each selector call can be seen dropping the hover.
    view->OnMouseMove(HandleCentre(model->Band(kEqMusic, 0, 4)));
    ASSERT_NE(view->GetHoverFilter(), nullptr);
    struct Row {
        void (CDrawCurve::*select)(int);
        // n is the channel passed to the selector and route the code GetIndexRoute must return
        // afterwards.
        int n, route;
    } const rows[] = {{&CDrawCurve::SetMusicChannel, 1, 1},      {&CDrawCurve::SetDynamicEQChannel, 0, 2},
                      {&CDrawCurve::SetMICChannel, 1, 4},        {&CDrawCurve::SetEchoChannel, 1, 6},
                      {&CDrawCurve::SetReverbChannel, 0, 7},     {&CDrawCurve::SetMainOutChannel, 3, 11},
                      {&CDrawCurve::SetAroundChannel, 2, 14},    {&CDrawCurve::SetCenChannel, 1, 17},
                      {&CDrawCurve::SetSubChannel, 1, 19},       {&CDrawCurve::SetRecordScoreChannel, 0, 20},
                      {&CDrawCurve::SetHideMusicChannel, 0, 22}, {&CDrawCurve::SetHideMICChannel, 1, 24},
                      {&CDrawCurve::SetSoundEnhanceMusicChannel, 0, 21},
                      {&CDrawCurve::SetSoundEnhanceMicChannel, 0, 31}};
    for (const Row& r : rows) {
        (view.get()->*r.select)(r.n);
        EXPECT_EQ(view->GetIndexRoute(), r.route);
        EXPECT_EQ(view->GetHoverFilter(), nullptr);
    }
}

// ------------------------------------------------------------------ editing

TEST_F(CurveView, DragReportsTheDraggedBandOncePerTickWithTheModelAlreadyUpdated)
{
    struct Row {
        int page, channel, band;
        void (CDrawCurve::*select)(int);
        // The LPARAM each report must carry for that page and channel.
        LPARAM route;
    } const rows[] = {{kEqMusic, 0, 1, &CDrawCurve::SetMusicChannel, 0},
                      {kEqHideMic, 1, 2, &CDrawCurve::SetHideMICChannel, 24},
                      {kEqSoundEnhanceMic, 0, 0, &CDrawCurve::SetSoundEnhanceMicChannel, 31}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        Show(r.page, [&] { (view.get()->*r.select)(r.channel); }, -1);
        CFilter* b = model->Band(r.page, r.channel, r.band);
        const int freq0 = b->GetFreqIndex();
        const CPoint c = HandleCentre(b);

        // Hovering first lets the press that follows find the band under the pointer.
        view->OnMouseMove(c);
        EXPECT_EQ(view->GetSelFilterIndex(), r.band);
        // Another band is selected in between, so the press itself has to make the dragged band
        // the selected one.
        view->UpdateCurve(r.band == 0 ? 2 : 0); // a page selects another band in between
        view->OnLButtonDown(c);
        EXPECT_EQ(view->GetSelFilterIndex(), r.band) << "the dragged band is the selected one";

        int freqAtMessage = -1;
        // Records the band's frequency at the moment the message goes out, proving the model
        // changed before the report.
        spy.onMessage = [&](CMsgSpy::Msg&) { freqAtMessage = b->GetFreqIndex(); };
        // Two moves before one tick must give a single report.
        view->OnMouseMove({c.x + 40, c.y + 30});
        view->OnMouseMove({c.x + 50, c.y + 36});
        Tick();
        Tick(); // nothing new in between: nothing sent
        // A new move after the idle tick makes the second report.
        view->OnMouseMove({c.x + 70, c.y + 45});
        Tick();
        view->OnLButtonUp({c.x + 70, c.y + 45});
        spy.onMessage = nullptr;

        const auto got = Taken();
        // Exactly two reports: one per tick that had a pending move.
        ASSERT_EQ(got.size(), 2u);
        for (const auto& m : got) {
            EXPECT_EQ(m.msg, WM_CURVE_BAND_CHANGED);
            EXPECT_EQ(m.w, WPARAM(r.band));
            EXPECT_EQ(m.l, r.route);
        }
        EXPECT_NE(b->GetFreqIndex(), freq0);
        EXPECT_EQ(freqAtMessage, b->GetFreqIndex());
        EXPECT_FALSE(b->m_bDragging || b->m_bHot) << "button up clears the band's flags";
    }
    // The music band's words reached the image (record 0, band 1: words 16 and 17).
    const CFilter* music = model->Band(kEqMusic, 0, 1);
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 16), std::uint16_t(music->GetFreqIndex()));
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 17), std::uint16_t(music->GetGainIndex()));
    EXPECT_TRUE(music->IsFreqDirty());
}

TEST_F(CurveView, NotificationsComeEvery150MsWhileEditsArePending)
{
    // The notify timer runs from setup on; no call here starts it.
    ASSERT_TRUE(view->IsTimerActive(CDrawCurve::IDT_CURVE_NOTIFY));
    QElapsedTimer clock;
    // Each report is stamped with the time since the press.
    spy.onMessage = [&](CMsgSpy::Msg& m) { m.ms = clock.elapsed(); };
    const CPoint c = HandleCentre(model->Band(kEqMusic, 0, 6));
    // Real Qt mouse events go through sendEvent, so the widget's own handlers and its real timer
    // run, not direct calls.
    auto send = [&](QEvent::Type type, CPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(p.x, p.y), QPointF(p.x, p.y), b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &e);
    };
    send(QEvent::MouseMove, c, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
    clock.start();
    for (int step = 0; clock.elapsed() < 520; ++step) {
        // x cycles through 40 offsets and y alternates ±4, so every move shifts the pointer.
        send(QEvent::MouseMove, {c.x + step % 40, c.y + (step % 2 ? 4 : -4)}, Qt::NoButton, Qt::LeftButton);
        // Event processing lets the real notify timer fire during the drag.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    send(QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton);
    const auto got = Taken();
    // About 520 ms at one tick per 150 ms gives roughly three reports; 2 to 4 leaves room for
    // timer jitter.
    ASSERT_GE(got.size(), 2u);
    ASSERT_LE(got.size(), 4u);
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_GE(got[i].ms - got[i - 1].ms, 100) << "at most one report per tick";
    for (const auto& m : got)
        EXPECT_EQ(m.w, 6u);
}

TEST_F(CurveView, HoverAndDragAreGatedPerPage)
{
    struct Row {
        const char* what;
        int page;
        void (CDrawCurve::*select)(int);
        // bypass for the band's page, the output-edit flag (0 is automatic on surround) and the
        // value put into gSoundEnhanceShown.
        int bypass, outputEdit, seShown;
        bool hovers;
    } const rows[] = {
        {"music", kEqMusic, &CDrawCurve::SetMusicChannel, 0, 1, 0, true},
        {"music bypassed", kEqMusic, &CDrawCurve::SetMusicChannel, 1, 1, 0, false},
        {"dynamic EQ ignores bypass", kEqDynamic, &CDrawCurve::SetDynamicEQChannel, 1, 1, 0, true},
        {"surround, automatic", kEqAround, &CDrawCurve::SetAroundChannel, 0, 0, 0, false},
        {"surround, manual", kEqAround, &CDrawCurve::SetAroundChannel, 0, 1, 0, true},
        {"surround bypassed", kEqAround, &CDrawCurve::SetAroundChannel, 1, 1, 0, false},
        {"sound-enhance page", kEqSoundEnhanceMusic, &CDrawCurve::SetSoundEnhanceMusicChannel, 0, 1, 1, false},
        {"hidden single page", kEqSoundEnhanceMusic, &CDrawCurve::SetSoundEnhanceMusicChannel, 0, 1, 0, true},
        {"hidden system page", CDrawCurve::kPageHiddenSystem, &CDrawCurve::SetMusicChannel, 0, 1, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The hidden system page is a view page, not an EQ page, so its row looks up bands and
        // bypass on the music page.
        const int casePage = r.page == CDrawCurve::kPageHiddenSystem ? kEqMusic : r.page;
        model->bypass[{casePage, 0}] = r.bypass;
        view->SetOutputEditEnabled(r.outputEdit);
        gSoundEnhanceShown = r.seShown;
        Show(r.page, [&] { (view.get()->*r.select)(0); }, -1);
        CFilter* b = model->Band(casePage, 0, 1);
        const int freq0 = b->GetFreqIndex();
        const CPoint c = HandleCentre(b);
        view->OnMouseMove(c);
        // A band counts as hovered only where the row allows it.
        EXPECT_EQ(view->GetHoverFilter() == b, r.hovers);
        view->OnLButtonDown(c);
        view->OnMouseMove({c.x + 60, c.y + 40});
        view->OnLButtonUp({c.x + 60, c.y + 40});
        // The drag changes the frequency exactly when hovering was allowed.
        EXPECT_EQ(b->GetFreqIndex() != freq0, r.hovers);
        // Bypass is cleared so the next row starts from an unbypassed page.
        model->bypass[{casePage, 0}] = 0;
    }
}

TEST_F(CurveView, LeavingTheViewEndsTheDrag)
{
    CFilter* b = model->Band(kEqMusic, 0, 7);
    const CPoint c = HandleCentre(b);
    view->OnMouseMove(c);
    view->OnLButtonDown(c);
    view->OnMouseMove({c.x + 30, c.y + 20});
    const int afterDrag = b->GetFreqIndex();
    // x 650 is beyond the 600-px view.
    view->OnMouseMove({650, c.y}); // out across the page tool bar, button still held
    EXPECT_EQ(gCurveHoverActive, 1);
    view->OnMouseMove({c.x - 80, c.y - 40}); // and back in
    // Moving back in with the button still held must not resume the drag.
    EXPECT_EQ(b->GetFreqIndex(), afterDrag) << "the band no longer follows the pointer";

    // A page's hover reset then clears the band's flags, keeping the selection.
    view->ResetHover();
    EXPECT_FALSE(b->m_bHot || b->m_bDragging || b->m_bQEdit);
    // The selection stays at band 7 after the hover reset.
    EXPECT_EQ(view->GetSelFilterIndex(), 7);
}

TEST_F(CurveView, WheelStepsQOrSlopeOfAnArmedBand)
{
    CFilter* peak = model->Band(kEqMusic, 0, 0);
    CFilter* shelf = model->Band(kEqMusic, 0, 3);
    CFilter* hp = model->Band(kEqMusic, 0, 15);
    // The peak gets Q index 100, the top of the Q table, so one wheel step up cannot move it.
    peak->SetGainIndex(170);
    peak->UpdateGain();
    peak->SetQIndex(100);
    peak->UpdateQ();
    shelf->SetType(kFilterLowShelf);
    shelf->SetGainIndex(60);
    shelf->UpdateGain();
    hp->SetXoverType(8);
    hp->SetXoverFreqIndex(110);
    hp->UpdateHPFFreq();
    view->UpdateCurve(-1);

    // Hover, then a right press and release, arms the band for wheel edits.
    auto arm = [&](CFilter* f) {
        const CPoint c = HandleCentre(f);
        view->OnMouseMove(c);
        view->OnRButtonDown(c);
        view->OnRButtonUp(c);
        return c;
    };

    CPoint c = arm(peak);
    EXPECT_TRUE(peak->m_bQEdit);
    // At the top of the table the wheel is refused and returns false.
    EXPECT_FALSE(view->OnMouseWheel(120, c)) << "already at the top of the Q table";
    EXPECT_EQ(peak->GetQIndex(), 100);
    Tick();
    // A refused step leaves nothing pending for the tick.
    EXPECT_TRUE(Taken().empty());
    view->OnMouseWheel(-360, c); // one message is one step, whatever its size
    EXPECT_EQ(peak->GetQIndex(), 99);
    EXPECT_EQ(gDeviceParamImage.GetWord(0, 13), 99); // band 0's Q word
    Tick();
    auto got = Taken();
    ASSERT_EQ(got.size(), 1u);
    // Q edits are reported as their own message, with the band index in WPARAM.
    EXPECT_EQ(got[0].msg, WM_CURVE_Q_CHANGED);
    EXPECT_EQ(got[0].w, 0u);
    view->OnLButtonUp(c);

    c = arm(shelf);
    const int q = shelf->GetQIndex();
    // On a shelf the wheel moves the slope index and leaves Q alone.
    view->OnMouseWheel(120, c);
    EXPECT_EQ(shelf->GetSlopeIndex(), 1);
    EXPECT_EQ(shelf->GetQIndex(), q);
    Tick();
    got = Taken();
    ASSERT_EQ(got.size(), 1u);
    // The shelf is band 3.
    EXPECT_EQ(got[0].w, 3u);
    view->OnLButtonUp(c);

    c = arm(hp);
    // The crossover side is hovered but, as the next check shows, not armed.
    EXPECT_EQ(view->GetHoverFilter(), hp);
    EXPECT_FALSE(hp->m_bQEdit) << "a crossover side has no Q to arm";
    view->OnMouseWheel(120, c);
    Tick();
    // A wheel step on an unarmed side changes nothing, so nothing is reported.
    EXPECT_TRUE(Taken().empty());
}

TEST_F(CurveView, CrossoverSideDraggedToTheLeftEdgeSwitchesOff)
{
    CFilter* lp = model->Band(kEqMusic, 0, 16);
    lp->SetXoverType(8);
    lp->UpdateLPFFreq();
    const CPoint c = HandleCentre(lp);
    view->OnMouseMove(c);
    ASSERT_EQ(view->GetHoverFilter(), lp);
    view->OnLButtonDown(c);
    // Dragging to 3 px inside the plot's left edge sets the side's crossover index to 0.
    view->OnMouseMove({view->GetPlotRect().left + 3, c.y});
    EXPECT_EQ(lp->GetXoverFreqIndex(), 0);
    Tick();
    const auto got = Taken();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].w, 16u);
    // Music channel 0 reports with LPARAM 0, as in the drag test.
    EXPECT_EQ(got[0].l, 0);
}

TEST_F(CurveView, AMoveOffACrossoverSideOntoABandHoversTheBandForThePress)
{
    // From a crossover side, hovered or just dragged, one jump of the pointer
    // onto a band's handle: the press that follows drags that band.
    CFilter* lp = model->Band(kEqMusic, 0, 16);
    lp->SetXoverType(8);
    lp->UpdateLPFFreq();
    CFilter* band = model->Band(kEqMusic, 0, 7);
    view->UpdateCurve(-1);
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "side dragged" : "side hovered");
        const CPoint s = HandleCentre(lp);
        view->OnMouseMove(s);
        ASSERT_EQ(view->GetHoverFilter(), lp);
        if (dragged) {
            view->OnLButtonDown(s);
            view->OnMouseMove({s.x - 30, s.y});
            view->OnLButtonUp({s.x - 30, s.y});
            ASSERT_EQ(view->GetHoverFilter(), lp);
        }
        const CPoint c = HandleCentre(band);
        const CRect sb = lp->GetHandleRect();
        // Precondition: the band's centre lies outside the side's handle box, so the hover can
        // only reach the band by hitting its handle, not by staying on the side.
        ASSERT_FALSE(c.x >= sb.left && c.x < sb.right && c.y >= sb.top && c.y < sb.bottom);
        view->OnMouseMove(c);
        EXPECT_EQ(view->GetHoverFilter(), band);
        // Hovering the band also makes it the selected one, band 7.
        EXPECT_EQ(view->GetSelFilterIndex(), 7);
        const int freq0 = band->GetFreqIndex(), gain0 = band->GetGainIndex();
        view->OnLButtonDown(c);
        view->OnMouseMove({c.x + 40, c.y + 30});
        view->OnLButtonUp({c.x + 40, c.y + 30});
        // Both frequency and gain must change, so the first press really dragged the band.
        EXPECT_TRUE(band->GetFreqIndex() != freq0 && band->GetGainIndex() != gain0)
            << "the first press drags the band";
    }
}

TEST_F(CurveView, SelectionBeyondTheShownEqIsNone)
{
    Show(kEqMic, [this] { view->SetMICChannel(0); }, -1);
    // The mic page has a band 19.
    CFilter* b = model->Band(kEqMic, 0, 19);
    const CPoint c = HandleCentre(b);
    view->OnMouseMove(c);
    view->OnLButtonDown(c);
    view->OnMouseMove({c.x - 60, c.y + 30});
    // The drag leaves a report for band 19 pending until the next tick.
    view->OnLButtonUp({c.x - 60, c.y + 30});
    // The dynamic EQ page (3 bands) is shown before the tick, its selection not yet set.
    gCurEqPage = kEqDynamic;
    view->SetPageID(kEqDynamic);
    view->SetDynamicEQChannel(0);
    view->UpdateCurve(view->GetSelFilterIndex()); // draws with no band selected
    Tick();
    EXPECT_TRUE(Taken().empty()) << "band 19 is no band of the dynamic EQ";
    // A band hovered on another EQ is not used either.
    view->OnMouseWheel(120, c);
    Tick();
    EXPECT_TRUE(Taken().empty());
}

// ------------------------------------------------------------------ spectrum

TEST_F(CurveView, OneKilohertzSineLightsItsBar)
{
    // SpectrumCallback takes the address of a pointer to the view, so ctx has to be a named
    // variable.
    CDrawCurve* ctx = view.get();
    auto block = SineBlock(1000.0);
    view->SetSpectrumOn(1);
    SpectrumCallback(&ctx, block.data(), int(block.size()));

    // bin = F / 5 puts the tone (bin 185.8 of 8192 at 44.1 kHz) nearest to
    // bar 65 (908 Hz → bin 182) of the bar table.
    int tallest = 0;
    // Bar 0 is the starting candidate; bars 1 to 116 are compared against the current tallest.
    for (int i = 1; i < 117; ++i)
        if (view->GetBarHeight(i) > view->GetBarHeight(tallest))
            tallest = i;
    EXPECT_EQ(tallest, 65);
    EXPECT_GT(view->GetBarHeight(65), 80) << "drawn in the high colour";
    EXPECT_LT(view->GetBarHeight(10), 60);
    EXPECT_LT(view->GetBarHeight(110), 60);
    // The high colour is pure green, RGB(0, 195, 0).
    EXPECT_EQ(view->GetHighBarColor(), RGB(0, 195, 0));

    // The bar is in the picture: green at the plot bottom under bar 65.
    const int bw = int(std::ceil(555.0 / 128));
    // 35 + 65·5 + 5/2 = 35 + 325 + 2 = 362, the middle of bar 65.
    const int x = view->GetPlotRect().left + 65 * bw + bw / 2;
    EXPECT_TRUE(Near(view->GetImage().pixel(x, view->GetPlotRect().bottom - 5), QColor(0, 195, 0), 40));

    view->ClearSpectrum();
    // ClearSpectrum empties all 128 bars, past the 117 scanned above.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(view->GetBarHeight(i), 0);

    // A null view pointer only skips the display.
    CDrawCurve* none = nullptr;
    SpectrumCallback(&none, block.data(), int(block.size()));
}

// ------------------------------------------------------------------ picture

TEST_F(CurveView, RendersAShapedMusicCurve)
{
    view->resize(960, 267);
    view->ResizePlotArea();
    struct Shape {
        // gain and q are table indices; q is applied only to peaks.
        int band, type, gain, q;
    } const shapes[] = {{0, kFilterLowShelf, 150, 0}, {4, kFilterPeak, 90, 30}, {8, kFilterPeak, 160, 40},
                        {11, kFilterPeak, 100, 10}, {14, kFilterHighShelf, 135, 0}};
    for (const Shape& s : shapes) {
        CFilter* f = model->Band(kEqMusic, 0, s.band);
        f->SetType(std::int16_t(s.type));
        f->SetGainIndex(std::int16_t(s.gain));
        f->UpdateGain();
        if (s.type == kFilterPeak) {
            f->SetQIndex(std::int16_t(s.q));
            f->UpdateQ();
        }
    }
    CFilter* hp = model->Band(kEqMusic, 0, 15);
    hp->SetXoverType(8);
    // High-pass side at index 30, near the low end of the axis.
    hp->SetXoverFreqIndex(30);
    hp->UpdateHPFFreq();

    CDrawCurve* ctx = view.get();
    auto block = SineBlock(1000.0);
    view->SetSpectrumOn(1);
    SpectrumCallback(&ctx, block.data(), int(block.size()));
    // Band 8 is drawn as the selected band, whose label is checked below.
    view->UpdateCurve(8);

    const QImage shown = view->grab().toImage();
    // A grab is the widget at its own size, 960×267.
    ASSERT_EQ(shown.size(), QSize(960, 267));
    ASSERT_TRUE(shown.save(OutPath("curve.png")));

    const CRect box = model->Band(kEqMusic, 0, 4)->GetHandleRect();
    // Handle 5 counts from one: it belongs to band 4.
    EXPECT_TRUE(Near(shown.pixel(box.left + 3, box.top + 8), QColor(178, 218, 236), 30)) << "handle 5";
    // The 8th band's label (cyan) is drawn in its label box.
    const CRect lb = model->Band(kEqMusic, 0, 8)->GetLabelRect();
    int cyan = 0;
    // The scan is clipped to the plot: top 10, bottom 267 − 20 = 247, right 960 − 10 = 950.
    for (int y = std::max(lb.top, 10); y < std::min(lb.bottom, 247); ++y)
        for (int x = lb.left; x < std::min(lb.right, 950); ++x)
            cyan += Near(shown.pixel(x, y), QColor(100, 238, 255), 40);
    EXPECT_GT(cyan, 30);

    // Bypassed: the grey mark across the centre.
    model->bypass[{kEqMusic, 0}] = 1;
    view->UpdateCurve(8);
    const CPoint centre = view->GetPlotRect().CenterPoint();
    int grey = 0;
    for (int y = centre.y - 50; y < centre.y + 50; ++y)
        for (int x = centre.x - 100; x < centre.x + 100; ++x)
            grey += Near(view->GetImage().pixel(x, y), QColor(200, 200, 200), 12);
    // More than 200 grey pixels inside a 200×100 box around the plot centre.
    EXPECT_GT(grey, 200);
    view->GetImage().save(OutPath("curve_bypass.png"));
}
