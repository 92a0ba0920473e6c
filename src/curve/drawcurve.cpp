/*
 * Renders the EQ curve view into an offscreen image that paintEvent copies to the screen. Each
 * shown page maps to a case, and each case is bound to one channel's module EQ in the curve model.
 * DrawCurve paints the plot border, spectrum bars, filled and outlined responses, band handles and
 * a band label into the image, and Present marks it fresh so the next paint only copies it;
 * anything that clears m_bFresh makes paintEvent redraw the grid and curve first. Mouse moves,
 * presses and the wheel hover, drag or re-shape bands and raise change flags. The IDT_CURVE_NOTIFY
 * timer reports those flags to the owner with SendMessage. SpectrumCallback turns 16-bit samples
 * into bin values and passes them to the view.
 */
#include "curve/drawcurve.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "curve/cardinalspline.h"
#include "curve/fourier.h"
#include "model/eq.h"
#include "model/filter.h"
#include "model/moduleeq.h"
#include "platform/dialogunits.h"
#include "platform/msghandler.h"

// Both categories default to warnings, so the qCDebug output below appears only when debug logging
// is enabled for them.
Q_LOGGING_CATEGORY(lcCurve, "lumbra.curve", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpectrum, "lumbra.curve.spectrum", QtWarningMsg)

CDrawCurve* gDrawCurve = nullptr;
// Set to 1 when the pointer leaves the view; it is never cleared here.
int gCurveHoverActive = 0;
// While nonzero, mouse tracking on the two sound-enhance pages is refused (see TrackingAllowed).
int gSoundEnhanceShown = 0;
// Compared with kPageSoundEnhance: on that page no handles are drawn and a stored selection shows
// no label.
int gCurPage = 0;

namespace {
// Skin colours of the plot.
const QColor kBackground(35, 61, 78);
const QColor kGridColour(14, 91, 106);
const QColor kLabelText(138, 199, 225);
const QColor kHandleColour(178, 218, 236);
const QColor kBypassText(200, 200, 200);
const QColor kLabelCyan(100, 238, 255);
const QColor kLabelGreen(64, 234, 85);
const QColor kLabelGrey(155, 155, 155);

// Gradient stops for FillCurve. The faint sets draw a partner curve behind the bound one.
struct CFillColours {
    QColor top;
    QColor bottom;
};
const CFillColours kFillCyan{QColor(100, 238, 255, 130), QColor(14, 91, 106, 55)};
const CFillColours kFillGreen{QColor(64, 234, 85, 130), QColor(14, 91, 106, 55)};
const CFillColours kFillFaintCyan{QColor(100, 238, 255, 40), QColor(14, 91, 106, 0)};
const CFillColours kFillFaintGreen{QColor(64, 234, 85, 40), QColor(14, 91, 106, 0)};
const CFillColours kFillGrey{QColor(155, 155, 155, 100), QColor(155, 155, 155, 100)};
const QColor kLineCyan(100, 238, 255, 255);
const QColor kLineGreen(64, 234, 85, 255);
const QColor kLineFaintCyan(100, 238, 255, 60);
const QColor kLineFaintGreen(64, 234, 85, 40);
const QColor kLineGrey(155, 155, 155, 255);

// Grid frequencies: 20..100 Hz, 200..1000 Hz, 2..10 kHz.
double GridFrequency(int i)
{
    // Worked values: i = 0..8 gives 20..100 Hz in steps of 10; i = 9 gives 200 and i = 17 gives
    // 1000; i = 18 gives 2000 and i = 26 gives 10000.
    if (i <= 8)
        return 20.0 + 10.0 * i;
    if (i <= 17)
        return 100.0 * i - 700.0;
    return 1000.0 * i - 16000.0;
}

// Centre frequency in Hz of each of the first 117 spectrum bars.
constexpr int kBarFreqCount = 117;
// Bars at or past kBarFreqCount are not looked up here; GetBarHeight sums m_nValuesPerBar raw
// values for them.
const double kBarFreqTable[kBarFreqCount] = {
    20.1, 21.3, 22.5, 23.9, 25.3, 26.8, 28.4, 30.1, 31.9, 33.8, 35.8, 37.9, 40.1, 42.5, 45.1,
    47.7, 50.6, 53.6, 56.8, 61.3, 65.0, 70.2, 74.3, 78.7, 80.3, 85.0, 95.0, 101, 107, 114,
    120, 127, 135, 143, 152, 161, 170, 180, 191, 202, 214, 227, 241, 255, 270,
    286, 303, 321, 340, 360, 382, 405, 429, 454, 481, 510, 540, 572, 630, 667,
    721, 764, 794, 809, 857, 908, 962, 1020, 1080, 1140, 1210, 1280, 1360, 1440, 1530,
    1620, 1710, 1820, 2040, 2160, 2290, 2420, 2570, 2720, 2880, 3050, 3240, 3430, 3630, 3850,
    4080, 4320, 4580, 4850, 5140, 5440, 5770, 6350, 6730, 7270, 7700, 7850, 8160, 8640, 9150,
    9700, 10300, 10900, 11500, 12200, 12900, 13700, 14500, 15400, 16300, 17300, 18300};
// Bin spacing the bar table assumes: 22050 / (16384 / 4), in whole hertz.
constexpr int kBarBinHz = 5;

// A font given as a GDI cell height in pixels.
QFont GdiFont(int nHeight, QFont::Weight weight)
{
    // The pixel size is 0.87 of the cell height, rounded and at least 1. For example 14 gives 12
    // px, 16 gives 14 px and 60 gives 52 px.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(nHeight * 0.87))));
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QRect ToQRect(const CRect& rc)
{
    // A CRect's right and bottom are exclusive, so a QRect built from width and height covers the
    // same pixels.
    return QRect(rc.left, rc.top, rc.Width(), rc.Height());
}

bool PtInRect(const CRect& rc, CPoint pt)
{
    // Half-open test matching ToQRect: a point on the right or bottom edge is outside.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// Truncates toward zero; NaN gives 0 and magnitudes beyond a million are held
// there, so no outside value becomes an undefined int.
int ToPixel(double v)
{
    // Only NaN compares unequal to itself. Examples: 2.9 gives 2, -2.9 gives -2 and 5e9 gives
    // 1000000.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, -1.0e6, 1.0e6));
}

// A crossover side by its record kind: a parametric band whose type word
// reads as a side is still a parametric band.
bool IsXoverSide(const CFilter* f)
{
    // IsPEQ is tested first, so the type word decides only for non-parametric records.
    return !f->IsPEQ() && (f->GetFilterType() == kFilterHighPass || f->GetFilterType() == kFilterLowPass);
}
} // namespace

CDrawCurve::CDrawCurve(QWidget* pParent)
    : QWidget(pParent)
    , CWndBase(this)
    , m_crBarLow(RGB(0, 195, 0))
    , m_crBarMid(RGB(0, 195, 0))
    , m_crBarHigh(RGB(0, 195, 0))
{
    // The bar colours above all start as the same green; the mid and high shades only differ once
    // they are set elsewhere.
    SetDlgCtrlID(IDC_DRAW_CURVE);
    m_font = GdiFont(14, QFont::Thin);
    m_fontHandle = QFont(QStringLiteral("Liberation Sans"));
    m_fontHandle.setPixelSize(11); // 8 pt at 96 dpi
    m_fontLabel = GdiFont(16, QFont::Bold);
    m_fontBypass = GdiFont(60, QFont::Bold);
    // The view paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers moves with no button held, which TrackBand needs for hover and
    // highlighting.
    setMouseTracking(true);
    // Click focus lets a right press (ArmQAdjust) take the focus before the wheel adjusts Q.
    setFocusPolicy(Qt::ClickFocus);
}

CDrawCurve::~CDrawCurve()
{
    // The global pointer is cleared only when it still points at this view, so a newer view stays
    // registered.
    m_pOwner = nullptr;
    if (gDrawCurve == this)
        gDrawCurve = nullptr;
}

// ---------------------------------------------------------------- binding

int CDrawCurve::CaseOfPage(int nPageId)
{
    // The hidden-system page shares the music case. Any other unlisted page gives kCaseNone, which
    // UpdateCurve checks for before drawing.
    switch (nPageId) {
    case kEqMusic:
    case kPageHiddenSystem: return kCaseMusic;
    case kEqDynamic: return kCaseDynamicEQ;
    case kEqMic: return kCaseMIC;
    case kEqEcho: return kCaseEcho;
    case kEqReverb: return kCaseReverb;
    case kEqMainOut: return kCaseMainOut;
    case kEqAround: return kCaseAround;
    case kEqCen: return kCaseCen;
    case kEqSub: return kCaseSub;
    case kEqRecordScore: return kCaseRecordScore;
    case kEqHideMusic: return kCaseHideMusic;
    case kEqHideMic: return kCaseHideMIC;
    case kEqSoundEnhanceMusic: return kCaseSoundEnhanceMusic;
    case kEqSoundEnhanceMic: return kCaseSoundEnhanceMic;
    default: return kCaseNone;
    }
}

int CDrawCurve::PageOfCase(int nCase)
{
    // The inverse of CaseOfPage, indexed by case. There is no bounds check, so nCase must lie in
    // 0..kCaseCount-1.
    static const int kPages[kCaseCount] = {kEqMusic, kEqDynamic, kEqMic, kEqEcho, kEqReverb,
                                           kEqMainOut, kEqAround, kEqCen, kEqSub, kEqRecordScore,
                                           kEqHideMusic, kEqHideMic, kEqSoundEnhanceMusic, kEqSoundEnhanceMic};
    return kPages[nCase];
}

int CDrawCurve::RouteBase(int nCase)
{
    // Added to the channel to form m_nIndexRoute, the lParam of the change notifications. For
    // example, base 5 with channel 1 gives route 6. Same precondition on nCase as PageOfCase.
    static const int kBase[kCaseCount] = {0, 2, 3, 5, 7, 8, 12, 16, 18, 20, 22, 23, 21, kSoundEnhanceMicRoute};
    return kBase[nCase];
}

void CDrawCurve::SetOwner(QObject* pOwner)
{
    m_pOwner = pOwner;
}

void CDrawCurve::SetAudioData(CCurveModel* pData)
{
    // Every case is rebound with its stored channel; a null model leaves every case EQ null.
    m_pAudioData = pData;
    for (int c = 0; c < kCaseCount; ++c)
        m_pEq[c] = pData ? pData->GetCurveEq(PageOfCase(c), m_nChannel[c]) : nullptr;
    // The hovered band may belong to the previous model, so it is dropped.
    m_pHoverFilter = nullptr;
    m_bFresh = false;
}

void CDrawCurve::BindCase(int nCase, int n)
{
    m_nChannel[nCase] = n;
    m_pEq[nCase] = m_pAudioData ? m_pAudioData->GetCurveEq(PageOfCase(nCase), n) : nullptr;
    m_pHoverFilter = nullptr;
    // The route follows the case bound most recently, whatever page is shown.
    m_nIndexRoute = n + RouteBase(nCase);
    m_bFresh = false;
}

void CDrawCurve::SetMusicChannel(int n) { BindCase(kCaseMusic, n); }
void CDrawCurve::SetDynamicEQChannel(int n) { BindCase(kCaseDynamicEQ, n); }
void CDrawCurve::SetMICChannel(int n) { BindCase(kCaseMIC, n); }
void CDrawCurve::SetEchoChannel(int n) { BindCase(kCaseEcho, n); }
void CDrawCurve::SetReverbChannel(int n) { BindCase(kCaseReverb, n); }
void CDrawCurve::SetMainOutChannel(int n) { BindCase(kCaseMainOut, n); }
void CDrawCurve::SetAroundChannel(int n) { BindCase(kCaseAround, n); }
void CDrawCurve::SetCenChannel(int n) { BindCase(kCaseCen, n); }
void CDrawCurve::SetSubChannel(int n) { BindCase(kCaseSub, n); }
void CDrawCurve::SetRecordScoreChannel(int n) { BindCase(kCaseRecordScore, n); }
void CDrawCurve::SetHideMusicChannel(int n) { BindCase(kCaseHideMusic, n); }
void CDrawCurve::SetHideMICChannel(int n) { BindCase(kCaseHideMIC, n); }
void CDrawCurve::SetSoundEnhanceMusicChannel(int n) { BindCase(kCaseSoundEnhanceMusic, n); }
void CDrawCurve::SetSoundEnhanceMicChannel(int n) { BindCase(kCaseSoundEnhanceMic, n); }

CModuleEq* CDrawCurve::CaseEq(int nCase) const
{
    // Out-of-range cases, kCaseNone included when it falls outside 0..kCaseCount-1, give null
    // instead of reading past m_pEq.
    return nCase >= 0 && nCase < kCaseCount ? m_pEq[nCase] : nullptr;
}

CEQ* CDrawCurve::CurrentEq() const
{
    CModuleEq* m = CaseEq(CaseOfPage(m_nPageID));
    return m ? &m->GetEq() : nullptr;
}

int CDrawCurve::CurrentChannel() const
{
    const int c = CaseOfPage(m_nPageID);
    return c >= 0 ? m_nChannel[c] : 0;
}

CModuleEq* CDrawCurve::ChannelEq(int nPageId, int nChannel) const
{
    return m_pAudioData ? m_pAudioData->GetCurveEq(nPageId, nChannel) : nullptr;
}

int CDrawCurve::BypassOf(int nPageId, int nChannel) const
{
    return m_pAudioData ? m_pAudioData->GetCurveEqBypass(nPageId, nChannel) : 0;
}

int CDrawCurve::IndexInEq(const CEQ* pEq, const CFilter* pFilter) const
{
    // Matches by pointer identity; a null EQ, a null band or a band not in the EQ gives -1.
    if (!pEq || !pFilter)
        return -1;
    for (int i = 0; i < pEq->GetSize(); ++i) {
        if (pEq->GetAt(i) == pFilter)
            return i;
    }
    return -1;
}

// A hovered band counts only while it belongs to the EQ being shown.
CFilter* CDrawCurve::CurrentHover(CEQ* pEq)
{
    if (m_pHoverFilter && IndexInEq(pEq, m_pHoverFilter) < 0)
        m_pHoverFilter = nullptr;
    return m_pHoverFilter;
}

int CDrawCurve::ValidSelection(const CEQ* pEq) const
{
    // A stored index beyond the current EQ's size, or a null EQ, reads as no selection (-1).
    return pEq && m_nSelFilterIndex >= 0 && m_nSelFilterIndex < pEq->GetSize() ? m_nSelFilterIndex : -1;
}

void CDrawCurve::UpdateCurve(int nSelFilterIndex)
{
    // The index is stored even when the page has no case and nothing is drawn.
    m_nSelFilterIndex = nSelFilterIndex;
    const int c = CaseOfPage(m_nPageID);
    if (c == kCaseNone)
        return;
    CModuleEq* m = CaseEq(c);
    // Draws into the image at once; Present then asks Qt for a repaint of the touched area.
    DrawCurve(m ? &m->GetEq() : nullptr, m_nChannel[c]);
}

void CDrawCurve::ScheduleUpdate(int nSelFilterIndex)
{
    // Deferred version: clearing m_bFresh makes the next paintEvent redraw the grid and curve.
    m_nSelFilterIndex = nSelFilterIndex;
    m_bFresh = false;
    update();
}

// ---------------------------------------------------------------- geometry

void CDrawCurve::InitPlotArea()
{
    // Only this path starts the notify timer. resizeEvent relays geometry changes only once the
    // timer runs, so this must be called first.
    ComputeGeometry(true);
}

void CDrawCurve::ResizePlotArea()
{
    ComputeGeometry(false);
}

void CDrawCurve::ComputeGeometry(bool bStartTimer)
{
    // The client origin is always 0,0, so client coordinates double as image coordinates.
    m_rcClient = CRect{0, 0, width(), height()};
    m_rcPlot = CRect{m_rcClient.left + kPlotInsetLeft, m_rcClient.top + kPlotInsetTop,
                     m_rcClient.right - kPlotInsetRight, m_rcClient.bottom - kPlotInsetBottom};
    // Below 3 × 1 px the axes have no scale: nothing is laid out or drawn.
    m_bPlotValid = m_rcPlot.Width() >= 3 && m_rcPlot.Height() >= 1;
    if (m_bPlotValid) {
        for (int i = 0; i < kGridCount; ++i)
            m_nGridX[i] = ToPixel(FreqToX(GridFrequency(i), m_rcPlot.Width()) + kPlotInsetLeft);
        // The model is told the plot rectangle only when it is valid.
        if (m_pAudioData)
            m_pAudioData->SetCurveRect(m_rcPlot);
    }
    if (bStartTimer)
        SetTimer(IDT_CURVE_NOTIFY, kCurveNotifyMs);
    // Both flags are cleared so the next paint rebuilds the labels and the curve at the new size.
    m_bGridDrawn = false;
    m_bFresh = false;
    EnsureImage();
    update();
}

std::vector<CDrawCurve::CGridLabel> CDrawCurve::GetGridLabels() const
{
    std::vector<CGridLabel> out;
    if (!m_bPlotValid)
        return out;
    const int h = m_rcPlot.Height();
    // Worked example for h = 240: u = 20, so "6" is at y 46, "0dB" at 86, "-6" at 126, "-12" at
    // 166, "-18" at 206 and "-24" at 240. These y values are from the client top, not the plot
    // top.
    const int u = h / 12;
    out.push_back({QStringLiteral("12"), 6, m_rcClient.top + 5});
    out.push_back({QStringLiteral("6"), 6, 2 * u + 6});
    out.push_back({QStringLiteral("0dB"), 6, 4 * u + 6});
    out.push_back({QStringLiteral("-6"), 6, 6 * u + 6});
    out.push_back({QStringLiteral("-12"), 6, 8 * u + 6});
    out.push_back({QStringLiteral("-18"), 6, 10 * u + 6});
    out.push_back({QStringLiteral("-24"), 6, h});

    // Frequency labels sit one pixel below the plot, shifted left of their grid line by dx so that
    // the text lands near it.
    const int y = m_rcPlot.bottom + 1;
    struct {
        const char* text;
        int grid;
        int dx;
    } const freq[] = {{"20", 0, 5},  {"50", 3, 5},  {"100", 8, 8},  {"200", 9, 8},  {"500", 12, 8},
                      {"1K", 17, 5}, {"2K", 18, 5}, {"5K", 21, 5},  {"10K", 26, 8}};
    for (const auto& f : freq)
        out.push_back({QString::fromLatin1(f.text), m_nGridX[f.grid] - f.dx, y});
    // The plot's right margin is narrower than "20K": the label keeps to the
    // window, right-aligned at its edge where it would run past it.
    const QString top = QStringLiteral("20K");
    const int right = m_rcClient.right - 1 - QFontMetrics(m_font).horizontalAdvance(top);
    // Example: client right 500 and a text width of 20 give 479; with a plot right of 490 the
    // other bound is 482, so the label goes at 479.
    out.push_back({top, std::min(m_rcPlot.right - 8, right), y});
    return out;
}

// ---------------------------------------------------------------- drawing

void CDrawCurve::EnsureImage()
{
    // At least 1×1 so a zero-sized widget still has an image. The image is recreated only when the
    // size changes; it then starts as plain background, and the flags force a full redraw.
    const QSize sz(std::max(1, width()), std::max(1, height()));
    if (m_image.size() != sz) {
        m_image = QImage(sz, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(kBackground);
        m_bGridDrawn = false;
        m_bFresh = false;
    }
}

void CDrawCurve::Present(const CRect& rc)
{
    // During paintEvent the copy happens right after drawing, so no extra update is queued.
    // Outside it, the flag lets the next paint copy without redrawing.
    if (m_bPainting)
        return;
    m_bFresh = true;
    update(ToQRect(rc));
}

void CDrawCurve::DrawLabels(QPainter& dc)
{
    dc.setFont(m_font);
    dc.setPen(kLabelText);
    for (const CGridLabel& l : GetGridLabels()) {
        // Each label's top-left is its point; the 200×100 box only sets that corner, and
        // TextDontClip lets longer text run past it.
        const QRect box(l.x, l.y, 200, 100);
        dc.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, l.text);
    }
}

void CDrawCurve::DrawGrid()
{
    EnsureImage();
    if (!m_bPlotValid)
        return;
    QPainter dc(&m_image);
    // Fills the whole client, plot included, so the following DrawCurve redraws the plot interior.
    dc.fillRect(ToQRect(m_rcClient), kBackground);
    DrawLabels(dc);
    dc.end();
    m_bGridDrawn = true;
    // The fill has just erased any handles in the margins.
    m_bHandlesInMargins = false;
    if (!m_bPainting)
        update(ToQRect(m_rcClient));
}

void CDrawCurve::DrawCurve(CEQ* pEq, int nChannel)
{
    EnsureImage();
    if (!m_bPlotValid)
        return;

    const QRect plot = ToQRect(m_rcPlot);
    const int page = m_nPageID;
    const int c = CaseOfPage(page);

    QPainter dc(&m_image);
    // Fills, grid and lines stay inside the plot until step 6 lifts the clip.
    dc.setClipRect(plot);

    // 1. Background and a 1-px border in the grid colour.
    dc.fillRect(plot, kBackground);
    dc.setPen(QPen(kGridColour, 1));
    dc.setBrush(Qt::NoBrush);
    // Shrunk by one so the 1-px outline lands on the plot's last row and column, not outside them.
    dc.drawRect(plot.adjusted(0, 0, -1, -1));

    // 2. The spectrum behind everything.
    if (m_bSpectrumOn)
        DrawSpectrumBars(dc);

    // 3. Filled areas.
    dc.setRenderHint(QPainter::Antialiasing, true);
    switch (page) {
    case kEqMusic: case kEqDynamic: case kEqMic: case kEqEcho: case kEqReverb:
    case kEqRecordScore: case kEqHideMusic: case kEqHideMic:
        FillCurve(dc, CaseEq(c), kFillCyan.top, kFillCyan.bottom);
        break;
    case kEqMainOut: case kEqAround: case kEqCen: case kEqSub:
        if (gManualMode == 0) {
            FillCurve(dc, CaseEq(c), kFillGrey.top, kFillGrey.bottom);
        } else {
            // Channels pair as 0/1, 2/3 and so on (2 ^ 1 = 3). Odd channels are green and even
            // ones cyan. The partner is filled first and faint, so the bound channel lies on top.
            const int partner = nChannel ^ 1;
            const CFillColours& pf = (partner & 1) ? kFillFaintGreen : kFillFaintCyan;
            const CFillColours& bf = (nChannel & 1) ? kFillGreen : kFillCyan;
            FillCurve(dc, ChannelEq(page, partner), pf.top, pf.bottom);
            FillCurve(dc, ChannelEq(page, nChannel), bf.top, bf.bottom);
        }
        break;
    case kEqSoundEnhanceMusic:
        // Each sound-enhance page shows the other page's curve faintly behind its own.
        FillCurve(dc, CaseEq(kCaseSoundEnhanceMic), kFillFaintGreen.top, kFillFaintGreen.bottom);
        FillCurve(dc, CaseEq(kCaseSoundEnhanceMusic), kFillCyan.top, kFillCyan.bottom);
        break;
    case kEqSoundEnhanceMic:
        FillCurve(dc, CaseEq(kCaseSoundEnhanceMusic), kFillFaintCyan.top, kFillFaintCyan.bottom);
        FillCurve(dc, CaseEq(kCaseSoundEnhanceMic), kFillGreen.top, kFillGreen.bottom);
        break;
    case kPageHiddenSystem:
        dc.fillRect(plot, Qt::black);
        break;
    default:
        break;
    }

    // 4. Grid lines, crisp.
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(kGridColour, 1));
    // Grid index 0 is skipped. The horizontal lines split the height in ninths: for h = 180, y =
    // top + 20, 40, …, 160.
    for (int i = 1; i < kGridCount; ++i)
        dc.drawLine(m_nGridX[i], m_rcPlot.top, m_nGridX[i], m_rcPlot.bottom - 1);
    const int h = m_rcPlot.Height();
    for (int i = 1; i <= 8; ++i) {
        const int y = m_rcPlot.top + int(i * h / 9.0);
        dc.drawLine(m_rcPlot.left, y, m_rcPlot.right - 1, y);
    }

    // 5. Response lines and the bypass mark.
    dc.setRenderHint(QPainter::Antialiasing, true);
    // A negative channel gets fills but no response line and no bypass mark.
    if (nChannel >= 0) {
        bool bypassMark = false;
        switch (page) {
        case kEqMusic: case kEqMic: case kEqEcho: case kEqReverb:
        case kEqRecordScore: case kEqHideMusic: case kEqHideMic:
            LineCurve(dc, CaseEq(c), kLineCyan);
            bypassMark = BypassOf(page, nChannel) != 0;
            break;
        // The dynamic EQ page draws its line but never a bypass mark.
        case kEqDynamic:
            LineCurve(dc, CaseEq(c), kLineCyan);
            break;
        case kEqMainOut: case kEqAround: case kEqCen: case kEqSub:
            if (gManualMode == 0) {
                LineCurve(dc, CaseEq(c), kLineGrey);
            } else {
                const int partner = nChannel ^ 1;
                LineCurve(dc, ChannelEq(page, partner), (partner & 1) ? kLineFaintGreen : kLineFaintCyan);
                LineCurve(dc, ChannelEq(page, nChannel), (nChannel & 1) ? kLineGreen : kLineCyan);
            }
            bypassMark = BypassOf(page, nChannel) != 0;
            break;
        case kEqSoundEnhanceMusic:
            LineCurve(dc, CaseEq(kCaseSoundEnhanceMic), kLineFaintGreen);
            LineCurve(dc, CaseEq(kCaseSoundEnhanceMusic), kLineCyan);
            break;
        case kEqSoundEnhanceMic:
            LineCurve(dc, CaseEq(kCaseSoundEnhanceMusic), kLineFaintCyan);
            LineCurve(dc, CaseEq(kCaseSoundEnhanceMic), kLineGreen);
            break;
        default:
            break;
        }
        if (bypassMark) {
            const CPoint centre = m_rcPlot.CenterPoint();
            dc.setFont(m_fontBypass);
            dc.setPen(kBypassText);
            dc.drawText(QRect(centre.x - 100, centre.y - 50, 200, 100), Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("Bypass"));
        }
    }

    // 6. Handles and the selected (or hovered) band's label.
    CRect rcShown = m_rcPlot;
    // Handles need an EQ and are hidden on the hidden-system page and on the sound-enhance page.
    const bool handles = gCurEqPage != kPageHiddenSystem && pEq && gCurPage != kPageSoundEnhance;
    if (handles || m_bHandlesInMargins) {
        // A handle at either end of the axis or at -24 dB reaches 8 px past
        // the plot: the margins are drawn afresh (so a moved handle, or the
        // handles of the page shown before one that draws none, leave nothing
        // behind) and the handles are drawn whole over them.
        dc.setClipping(false);
        DrawMargins(dc);
        if (handles)
            DrawHandles(dc, pEq);
        dc.setClipRect(plot);
        rcShown = m_rcClient;
        // Remembering whether handles reached the margins lets the next draw that shows none still
        // clear them once.
        m_bHandlesInMargins = handles;
    }
    // Drawn even on the sound-enhance page, where DrawBandLabel shows only a hovered band.
    if (gCurEqPage != kPageHiddenSystem && pEq)
        DrawBandLabel(dc, pEq);
    dc.end();
    // Only the plot is refreshed, unless the margins were redrawn, in which case the whole client
    // is.
    Present(rcShown);
}

void CDrawCurve::DrawMargins(QPainter& dc)
{
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    // The clip is the client minus the plot, so the curve already drawn inside the plot is kept.
    dc.setClipRegion(QRegion(ToQRect(m_rcClient)).subtracted(QRegion(ToQRect(m_rcPlot))));
    dc.fillRect(ToQRect(m_rcClient), kBackground);
    DrawLabels(dc);
    dc.restore();
}

void CDrawCurve::FillCurve(QPainter& dc, CModuleEq* pModule, const QColor& top, const QColor& bottom)
{
    if (!pModule)
        return;
    // Recomputed here only; LineCurve relies on this having run in the same pass.
    pModule->RecomputeCurve();
    const CPointF* pts = pModule->GetCurvePoints();
    QPointF outline[kFreqCount + 4];
    const double l = m_rcPlot.left, t = m_rcPlot.top, r = m_rcPlot.right, b = m_rcPlot.bottom;
    // Outline order: bottom-left, top-left, the kFreqCount curve points, then top-right and
    // bottom-right. The closed spline passes through each of these points.
    outline[0] = QPointF(l, b);
    outline[1] = QPointF(l, t);
    for (int i = 0; i < kFreqCount; ++i)
        outline[i + 2] = QPointF(pts[i].x, pts[i].y);
    outline[kFreqCount + 2] = QPointF(r, t);
    outline[kFreqCount + 3] = QPointF(r, b);

    // The gradient runs from the plot's top to its bottom and repeats beyond them.
    QLinearGradient grad(QPointF(l, t), QPointF(l, b));
    grad.setColorAt(0.0, top);
    grad.setColorAt(1.0, bottom);
    grad.setSpread(QGradient::RepeatSpread);
    dc.fillPath(CCardinalSpline::ClosedPath(outline, kFreqCount + 4), grad);
}

// Every line is drawn over the fill of the same module in the same pass, so
// its points are the ones FillCurve has just recomputed.
void CDrawCurve::LineCurve(QPainter& dc, CModuleEq* pModule, const QColor& colour)
{
    if (!pModule)
        return;
    const CPointF* pts = pModule->GetCurvePoints();
    QPointF line[kFreqCount];
    for (int i = 0; i < kFreqCount; ++i)
        line[i] = QPointF(pts[i].x, pts[i].y);
    // A 2-px line with flat ends and round joins between the segments.
    dc.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    dc.setBrush(Qt::NoBrush);
    dc.drawPolyline(line, kFreqCount);
}

void CDrawCurve::DrawHandles(QPainter& dc, CEQ* pEq)
{
    dc.setFont(m_fontHandle);
    // Drawn from the last band to the first, so a lower-numbered handle lies on top where handles
    // overlap.
    for (int i = pEq->GetSize() - 1; i >= 0; --i) {
        const CFilter* f = pEq->GetAt(i);
        if (!f)
            continue;
        QString label;
        // Crossover sides show H or L; every other band shows its 1-based position in the EQ.
        if (IsXoverSide(f))
            label = f->GetFilterType() == kFilterHighPass ? QStringLiteral("H") : QStringLiteral("L");
        else
            label = QString::number(i + 1);
        const CRect& box = f->GetHandleRect();
        dc.setPen(QPen(kHandleColour, 1));
        dc.setBrush(kHandleColour);
        // The disc is a fixed 16×16 from the box's top-left; the text is centred in the box
        // itself.
        dc.drawEllipse(QRectF(box.left, box.top, 16, 16));
        dc.setPen(Qt::black);
        dc.drawText(ToQRect(box), Qt::AlignCenter, label);
    }
}

void CDrawCurve::DrawBandLabel(QPainter& dc, CEQ* pEq)
{
    const int page = m_nPageID;
    QColor colour = kLabelCyan;
    // On the output pages the colour is grey in automatic mode (gManualMode 0), green in scene
    // mode 1 and cyan otherwise. The sound-enhance mic page is always green.
    if (page >= kEqMainOut && page <= kEqSub)
        colour = gManualMode == 0 ? kLabelGrey : (gSceneMode == 1 ? kLabelGreen : kLabelCyan);
    else if (page == kEqSoundEnhanceMic)
        colour = kLabelGreen;

    CFilter* band = nullptr;
    const int sel = ValidSelection(pEq);
    // A valid selection wins over hover. On the sound-enhance page a valid selection shows
    // nothing, and hover is not consulted either.
    if (sel >= 0) {
        if (gCurPage != kPageSoundEnhance)
            band = pEq->GetAt(sel);
    } else {
        band = CurrentHover(pEq);
    }
    if (!band)
        return;
    const QString text = QString::fromStdString(band->FormatLabel());
    const QRect box = ToQRect(band->GetLabelRect());
    dc.save();
    // Intersected with the plot clip, so the text shows only where the label rectangle overlaps
    // the plot.
    dc.setClipRect(box, Qt::IntersectClip);
    dc.setFont(m_fontLabel);
    dc.setPen(colour);
    dc.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    dc.restore();
}

// ---------------------------------------------------------------- spectrum

void CDrawCurve::SetSpectrumData(int nCount, const double* pData)
{
    // A negative count or a null buffer is treated as no data.
    if (nCount < 0 || !pData)
        nCount = 0;
    // The buffer is reallocated only when the count changes; otherwise it is overwritten in place.
    if (nCount != m_nSpectrumCount) {
        m_nSpectrumCount = nCount;
        m_pSpectrum.assign(size_t(nCount), 0.0);
    }
    // Integer division: 512 values over 128 bars gives 4 per bar. With no bars set it is 0.
    m_nValuesPerBar = m_nBarCount ? nCount / m_nBarCount : 0;
    if (nCount > 0)
        std::memcpy(m_pSpectrum.data(), pData, size_t(nCount) * sizeof(double));
    // Redraws synchronously with the current selection.
    UpdateCurve(m_nSelFilterIndex);
}

void CDrawCurve::SetBarCount(std::uint16_t n)
{
    m_nBarCount = n;
    // Kept in step with SetSpectrumData, whichever of the two is called first.
    m_nValuesPerBar = n ? m_nSpectrumCount / n : 0;
}

void CDrawCurve::SetLevelRange(int lo, int hi)
{
    m_nLevelMin = lo;
    m_nLevelMax = hi;
}

int CDrawCurve::GetBarHeight(int i) const
{
    // No data, a negative index or an index past the bar count gives height 0.
    if (m_nSpectrumCount <= 0 || i < 0 || i >= m_nBarCount)
        return 0;
    const double* v = m_pSpectrum.data();
    if (i < kBarFreqCount) {
        // bin = F / 5: the bar table's own spacing, kept as the display was tuned with it.
        const int k = int(kBarFreqTable[i] / kBarBinHz + 0.5);
        return k < m_nSpectrumCount ? std::max(0, ToPixel(v[k])) : 0;
    }
    const int per = m_nValuesPerBar;
    long long sum = 0;
    // Bars past the table sum their own slice: with 4 per bar, bar 120 reads values 480..483.
    // Negative values count as 0, the loop stops at the data's end and the sum is held at a
    // million.
    for (int j = i * per; j < i * per + per && j < m_nSpectrumCount; ++j)
        sum += std::max(0, ToPixel(v[j]));
    return int(std::min<long long>(sum, 1000000));
}

void CDrawCurve::DrawSpectrumBars(QPainter& dc)
{
    if (m_nSpectrumCount == 0 || m_nBarCount == 0 || !m_bPlotValid)
        return;
    const int bars = m_nBarCount;
    // Width rounded up: a 400-px plot with 128 bars gives 4 px per bar, so only the first 100 bars
    // start inside the plot.
    const int bw = int(std::ceil(double(m_rcPlot.Width()) / bars));
    const int bottom = m_rcPlot.bottom;
    const QColor low = ColorFromRef(m_crBarLow), mid = ColorFromRef(m_crBarMid), high = ColorFromRef(m_crBarHigh);
    dc.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < bars; ++i) {
        const int x = m_rcPlot.left + i * bw;
        if (x >= m_rcPlot.right)
            break; // beyond the plot: clipped anyway
        const int h = GetBarHeight(i);
        // Above m_nHighLevel the bar takes the high colour, above m_nMidLevel the mid colour, and
        // otherwise the low one.
        const QColor& fill = h > m_nHighLevel ? high : (h > m_nMidLevel ? mid : low);
        // Capped a little above the plot height, so the bar reaches past the top edge into the
        // clip.
        const int hh = std::min(h, m_rcPlot.Height() + 2);
        if (m_bBarFrame) {
            dc.setPen(Qt::black);
            dc.setBrush(fill);
            // The black outline adds a pixel to the filled rectangle. A zero bar still shows a
            // 1-px framed line at the bottom.
            dc.drawRect(QRect(x, bottom - std::max(hh, 1), bw - 1, std::max(hh - 1, 0)));
        } else if (hh > 0) {
            dc.fillRect(QRect(x, bottom - hh, bw, hh), fill);
        }
    }
}

void SpectrumCallback(void* pContext, const std::uint8_t* pData, int nBytes)
{
    // Per-thread buffers: calls on different threads do not share them.
    thread_local std::vector<std::int16_t> samples(2 * CFourier::kFftSize);
    thread_local std::vector<double> v(CFourier::kFftSize);

    // Two bytes per sample, clamped to 2 × kFftSize samples. A trailing odd byte is ignored.
    const int n = std::clamp(pData ? nBytes / 2 : 0, 0, 2 * CFourier::kFftSize);
    if (n > 0)
        std::memcpy(samples.data(), pData, size_t(n) * 2);
    CFourier::ComputeBinValues(samples.data(), n, v.data());

    // The per-group averages are computed only when debug output is enabled for this category.
    if (lcSpectrum().isDebugEnabled()) {
        for (int g = 0; g < 256; ++g) {
            long long sum = 0;
            for (int k = 1 + 16 * g; k < 1 + 16 * g + 16; ++k)
                sum += (long long)v[k];
            qCDebug(lcSpectrum, "Average for Bar#%d is %d", g, int(sum / 16));
        }
    }

    // pContext is read as the address of a CDrawCurve* slot at each call, so a null slot skips the
    // view.
    CDrawCurve* view = pContext ? *static_cast<CDrawCurve**>(pContext) : nullptr;
    if (view) {
        // Each call sets 128 bars and the level range before handing over kDisplayBins values.
        view->SetBarCount(128);
        view->SetLevelRange(0, 256);
        view->SetSpectrumData(CFourier::kDisplayBins, v.data());
    }
}

// ---------------------------------------------------------------- paint

void CDrawCurve::paintEvent(QPaintEvent* e)
{
    EnsureImage();
    // Page 18 shows only what was last drawn into the picture.
    if (gCurEqPage != kPageHiddenSystem && (!m_bFresh || !m_bGridDrawn)) {
        // Flags the redraw so that Present and DrawGrid do not queue another update from inside
        // the paint.
        m_bPainting = true;
        DrawGrid();
        UpdateCurve(m_nSelFilterIndex);
        m_bPainting = false;
    }
    // Cleared after each paint, so the next paint redraws unless a Present comes first.
    m_bFresh = false;
    QPainter p(this);
    // Only the exposed rectangle is copied.
    p.drawImage(e->rect(), m_image, e->rect());
}

void CDrawCurve::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Before InitPlotArea has started the timer, only the image follows the size and no layout is
    // done.
    if (IsTimerActive(IDT_CURVE_NOTIFY))
        ResizePlotArea();
    else
        EnsureImage();
}

// ---------------------------------------------------------------- mouse

void CDrawCurve::mousePressEvent(QMouseEvent* e)
{
    // Floored, so a fraction just left of or above the widget gives -1 and falls outside the
    // client.
    const CPoint pt{int(std::floor(e->position().x())), int(std::floor(e->position().y()))};
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(pt);
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(pt);
    e->accept();
}

void CDrawCurve::mouseReleaseEvent(QMouseEvent* e)
{
    const CPoint pt{int(std::floor(e->position().x())), int(std::floor(e->position().y()))};
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(pt);
    else if (e->button() == Qt::RightButton)
        OnRButtonUp(pt);
    e->accept();
}

void CDrawCurve::mouseMoveEvent(QMouseEvent* e)
{
    OnMouseMove(CPoint{int(std::floor(e->position().x())), int(std::floor(e->position().y()))});
    e->accept();
}

void CDrawCurve::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    OnMouseWheel(delta, CPoint{int(std::floor(e->position().x())), int(std::floor(e->position().y()))});
    e->accept();
}

void CDrawCurve::SetArrowCursor()
{
    // The cursor is changed only on a real switch; the flag mirrors the current shape.
    if (m_bCrossCursor) {
        setCursor(Qt::ArrowCursor);
        m_bCrossCursor = false;
    }
}

void CDrawCurve::SetCrossCursor()
{
    if (!m_bCrossCursor) {
        setCursor(Qt::CrossCursor);
        m_bCrossCursor = true;
    }
}

bool CDrawCurve::IsEditablePage() const
{
    // Two ranges of page ids; the output pages are included only when their ids fall inside them.
    return (m_nPageID >= kEqMusic && m_nPageID <= kEqRecordScore) ||
           (m_nPageID >= kEqHideMusic && m_nPageID <= kEqSoundEnhanceMic);
}

// Music-like pages need the channel unbypassed; the dynamic page always allows tracking. Output
// pages also need m_bOutputEditEnabled equal to 1, and the sound-enhance pages need
// gSoundEnhanceShown 0. Any other page gives false.
bool CDrawCurve::TrackingAllowed() const
{
    const int page = m_nPageID;
    switch (page) {
    case kEqMusic: case kEqMic: case kEqEcho: case kEqReverb:
    case kEqRecordScore: case kEqHideMusic: case kEqHideMic:
        return BypassOf(page, CurrentChannel()) == 0;
    case kEqDynamic:
        return true;
    case kEqMainOut: case kEqAround: case kEqCen: case kEqSub:
        return m_bOutputEditEnabled == 1 && BypassOf(page, CurrentChannel()) == 0;
    case kEqSoundEnhanceMusic: case kEqSoundEnhanceMic:
        return gSoundEnhanceShown == 0;
    default:
        return false;
    }
}

void CDrawCurve::OnLButtonDown(CPoint point)
{
    qCDebug(lcCurve, "####################CDrawCurve::OnLButtonDown############################");
    // The grab keeps moves outside the widget coming to this view until the left release or until
    // OnMouseMove leaves the client.
    grabMouse();
    if (IsEditablePage())
        BeginBandDrag(point);
}

void CDrawCurve::BeginBandDrag(CPoint point)
{
    CEQ* eq = CurrentEq();
    CFilter* h = CurrentHover(eq);
    // Only the hovered band can start a drag, and only when the press lands in its handle.
    if (!h || !PtInRect(h->GetHandleRect(), point))
        return;
    // m_bHot is set by TrackBand when the pointer enters the handle. A band that is not hot has
    // its drag flag cleared instead.
    if (h->m_bHot) {
        h->m_bDragging = true;
        h->BeginDrag(point);
        // The band being dragged is the one reported.
        m_nSelFilterIndex = IndexInEq(eq, h);
    } else {
        h->m_bDragging = false;
    }
}

void CDrawCurve::OnLButtonUp(CPoint point)
{
    (void)point;
    qCDebug(lcCurve, "####################CDrawCurve::OnLButtonUp############################");
    releaseMouse();
    if (IsEditablePage())
        EndBandDrag();
}

void CDrawCurve::EndBandDrag()
{
    // The hovered band stays the hover; only its interaction flags and the over-handle state are
    // reset.
    if (m_pHoverFilter)
        m_pHoverFilter->ClearInteractionFlags();
    m_bOverHandle = 0;
}

void CDrawCurve::ResetHover()
{
    if (m_pHoverFilter)
        m_pHoverFilter->ClearInteractionFlags();
    m_bOverHandle = 0;
}

void CDrawCurve::OnRButtonDown(CPoint point)
{
    // Right presses also grab the mouse; OnRButtonUp does nothing with the release.
    grabMouse();
    if (IsEditablePage())
        ArmQAdjust(point);
}

void CDrawCurve::OnRButtonUp(CPoint point)
{
    (void)point;
}

void CDrawCurve::ArmQAdjust(CPoint point)
{
    (void)point;
    setFocus(Qt::MouseFocusReason);
    CEQ* eq = CurrentEq();
    CFilter* h = CurrentHover(eq);
    // Q editing arms only while the pointer is over a hot handle that is not being dragged.
    if (m_bOverHandle == 1 && h && h->m_bHot && !h->m_bDragging) {
        const int type = h->GetFilterType();
        // Only peak and shelf bands have a Q or slope for the wheel to step.
        if (type == kFilterPeak || type == kFilterLowShelf || type == kFilterHighShelf) {
            h->m_bDragging = false;
            h->m_bQEdit = true;
            m_nSelFilterIndex = IndexInEq(eq, h);
            SetCrossCursor();
        }
    }
}

void CDrawCurve::OnMouseMove(CPoint point)
{
    // Reset on every move; TrackBand sets the cross again over a band in Q edit.
    SetArrowCursor();
    if (!PtInRect(m_rcClient, point)) {
        // Leaving the client raises the global hover flag and drops the grab.
        gCurveHoverActive = 1;
        releaseMouse();
        // Leaving the view ends a drag at once, button held or not.
        if (m_pHoverFilter && m_pHoverFilter->m_bDragging) {
            m_pHoverFilter->m_bDragging = false;
            m_bOverHandle = 0;
        }
        return;
    }
    // On pages where tracking is refused the hover state is left as it was.
    if (IsEditablePage() && TrackingAllowed()) {
        if (CEQ* eq = CurrentEq())
            TrackBand(eq, point);
    }
}

void CDrawCurve::DragStep(CEQ* pEq, CFilter* pBand, CPoint point)
{
    bool r;
    if (IsXoverSide(pBand)) {
        const int n = pEq->GetSize();
        // A high-pass side is limited by the last filter and a low-pass side by the
        // second-to-last. A missing partner passes index 0.
        const CFilter* other = pEq->GetAt(pBand->GetFilterType() == kFilterHighPass ? n - 1 : n - 2);
        r = pBand->DragXover(point, other ? other->GetXoverFreqIndex() : 0);
    } else {
        r = pBand->DragBand(point);
    }
    // Records the outcome of every step. Only a step that moved the band updates the selection,
    // raises the change flag for the timer and redraws.
    m_nDragResult = r ? 1 : 0;
    if (r) {
        m_nSelFilterIndex = IndexInEq(pEq, pBand);
        m_bBandChanged = 1;
        UpdateCurve(m_nSelFilterIndex);
    }
}

void CDrawCurve::TrackBand(CEQ* pEq, CPoint point)
{
    CFilter* h = CurrentHover(pEq);
    if (h && IsXoverSide(h)) {
        if (TrackXover(pEq, point))
            return;
        // The side let go of the hover: the same move looks for a band, so
        // a press straight after a jump onto one drags it.
        h = nullptr;
    }
    if (h) {
        const bool inside = PtInRect(h->GetHandleRect(), point);
        // During a drag the pointer may run ahead of the handle; dragging continues but the
        // pointer no longer counts as over it.
        if (!inside && h->m_bDragging) {
            DragStep(pEq, h, point);
            m_bOverHandle = 0;
            return;
        }
        if (inside) {
            h->m_bHot = true;
            h->m_bHoverAux1 = false;
            h->m_bHoverAux2 = false;
            if (h->m_bDragging)
                DragStep(pEq, h, point);
            m_bOverHandle = 1;
            return;
        }
    }
    // Otherwise the first band in index order whose handle holds the pointer becomes the hover and
    // the selection.
    for (int i = 0; i < pEq->GetSize(); ++i) {
        CFilter* f = pEq->GetAt(i);
        if (f && PtInRect(f->GetHandleRect(), point)) {
            m_pHoverFilter = f;
            f->m_bHot = true;
            m_nSelFilterIndex = i;
            if (f->m_bQEdit && !f->m_bDragging)
                SetCrossCursor();
            m_bOverHandle = 1;
            return;
        }
        SetArrowCursor();
    }
    m_bOverHandle = 0;
}

bool CDrawCurve::TrackXover(CEQ* pEq, CPoint point)
{
    CFilter* h = m_pHoverFilter;
    // Called only with a non-null hover, so m_pHoverFilter is not checked here.
    if (!PtInRect(h->GetHandleRect(), point)) {
        if (h->m_bDragging) {
            DragStep(pEq, h, point);
            m_bOverHandle = 1;
            return true;
        }
        // Off the handle and not dragging: the side stops being the hover and TrackBand then scans
        // the bands.
        m_pHoverFilter = nullptr;
        m_bOverHandle = 0;
        return false;
    }
    if (h->m_bDragging)
        DragStep(pEq, h, point);
    m_bOverHandle = 1;
    return true;
}

bool CDrawCurve::OnMouseWheel(int zDelta, CPoint point)
{
    (void)point;
    qCDebug(lcCurve, "鼠标滚动方向 = %d", zDelta);
    CEQ* eq = CurrentEq();
    CFilter* h = CurrentHover(eq);
    // Returns true without change when there is no hovered band, it is not in Q edit, or the delta
    // is zero.
    if (!h || !h->m_bQEdit || zDelta == 0)
        return true;
    const int type = h->GetFilterType();
    if (type == kFilterPeak) {
        const int q = h->GetQIndex();
        // One step per wheel event whatever the delta's size. At a limit nothing changes and false
        // is returned, for example stepping down from index 0.
        if ((zDelta < 0 && q <= 0) || (zDelta > 0 && q >= kMaxQIndex))
            return false;
        h->SetQIndex(std::int16_t(std::clamp(q + (zDelta > 0 ? 1 : -1), 0, kMaxQIndex)));
        h->CalcQ();
        h->RecomputeCurve();
    } else if (type == kFilterLowShelf || type == kFilterHighShelf) {
        // Shelves step their slope index the same way within 0..kMaxSlopeIndex.
        const int s = h->GetSlopeIndex();
        if ((zDelta < 0 && s <= 0) || (zDelta > 0 && s >= kMaxSlopeIndex))
            return false;
        h->SetSlopeIndex(std::int16_t(std::clamp(s + (zDelta > 0 ? 1 : -1), 0, kMaxSlopeIndex)));
        h->UpdateSlope();
    } else {
        return true;
    }
    m_nSelFilterIndex = IndexInEq(eq, h);
    UpdateCurve(m_nSelFilterIndex);
    // Raised for OnTimer, which reports it to the owner.
    m_bQChanged = 1;
    return true;
}

void CDrawCurve::OnTimer(unsigned id)
{
    // Without an owner the flags stay set until one is present.
    if (id != IDT_CURVE_NOTIFY || !m_pOwner)
        return;
    const int sel = ValidSelection(CurrentEq());
    // A band change with no valid selection stays flagged until a tick finds one.
    if (m_bBandChanged == 1 && sel >= 0) {
        m_bBandChanged = 0;
        // wParam is the band index in the shown EQ and lParam the route from BindCase. SendMessage
        // delivers it before OnTimer goes on.
        SendMessage(m_pOwner, WM_CURVE_BAND_CHANGED, WPARAM(sel), LPARAM(m_nIndexRoute));
        if (lcCurve().isDebugEnabled()) {
            const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            qCDebug(lcCurve, "%s:####################CDrawCurve::OnTimer############################", now.constData());
        }
    }
    if (m_bQChanged == 1) {
        // The Q flag is cleared on every tick that sees it, but it is reported only when the
        // selection is valid.
        m_bQChanged = 0;
        if (sel >= 0)
            SendMessage(m_pOwner, WM_CURVE_Q_CHANGED, WPARAM(sel), LPARAM(m_nIndexRoute));
    }
}
