#pragma once
// The curve view: the lower pane of the main window. It draws the equaliser
// response of the module instance the shown page edits (each band's numbered
// handle, the summed curve as a filled area and a line, the selected band's
// label) over a frequency/dB grid, the live input spectrum behind it, and lets
// the user drag bands, crossover points and (with the wheel) Q or slope.
// Edits go into the model at once; the owning page hears of them through
// WM_CURVE_BAND_CHANGED / WM_CURVE_Q_CHANGED sent to the main window at most
// once per 150 ms tick.
//
// Everything here runs on the UI thread, the spectrum included: the recorder
// hands its blocks over and SpectrumCallback runs where the view lives.
//
// The plot is drawn into an off-screen image by UpdateCurve / DrawCurve (as
// every page calls after an edit) and shown by the next paint; a paint that
// finds no fresh picture redraws background, labels and plot from the model.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "model/datadefine.h"
#include "platform/messages.h"
#include "platform/wndbase.h"

class CEQ;
class CFilter;
class CModuleEq;
class QPainter;

// What the view needs of the parameter model: each page case's module EQ
// (bands plus the module's summed curve) by channel, its EQ-bypass word, and
// where to hand the plot rectangle. The model root (or the shell over it)
// implements this.
class CCurveModel
{
public:
    virtual ~CCurveModel() = default;
    // The module EQ of page case nPageId (an EqKind) at channel nChannel
    // (single-object modules ignore the channel); null when the model has none.
    virtual CModuleEq* GetCurveEq(int nPageId, int nChannel) = 0;
    // Non-zero when that instance's EQ is bypassed (pages without the word: 0).
    virtual int GetCurveEqBypass(int nPageId, int nChannel) = 0;
    // Every module object lays out its curve points, handles and labels for
    // this plot rectangle (curve-window pixels).
    virtual void SetCurveRect(const CRect& rcPlot) = 0;
};

class CDrawCurve : public QWidget, public CWndBase
{
public:
    static constexpr int IDC_DRAW_CURVE = 6506;
    static constexpr unsigned IDT_CURVE_NOTIFY = 30;
    static constexpr int kCurveNotifyMs = 150;
    static constexpr int kGridCount = 27;
    static constexpr int kCaseCount = 14;
    // The model's stored points already carry the plot's top-left offset.
    static constexpr int kPlotInsetLeft = kPlotLeft;
    static constexpr int kPlotInsetTop = kPlotTop;
    static constexpr int kPlotInsetRight = 10;
    static constexpr int kPlotInsetBottom = 20;
    static constexpr int kSoundEnhanceMicRoute = 31;  // no device module: the Aux page's microphone EQ
    static constexpr int kPageSoundEnhance = 10;      // gCurPage of the sound-enhance page
    static constexpr int kPageHiddenSystem = 18;      // gCurEqPage of the hidden system page

    explicit CDrawCurve(QWidget* pParent = nullptr);
    ~CDrawCurve() override;

    // ---- binding
    void SetOwner(QObject* pOwner);           // the main window; notifications go there
    QObject* GetOwner() const { return m_pOwner; }
    void SetAudioData(CCurveModel* pData);
    void InitPlotArea();                      // also starts the notification timer
    void ResizePlotArea();

    void SetMusicChannel(int n);
    void SetDynamicEQChannel(int n);
    void SetMICChannel(int n);
    void SetEchoChannel(int n);
    void SetReverbChannel(int n);
    void SetMainOutChannel(int n);
    void SetAroundChannel(int n);
    void SetCenChannel(int n);
    void SetSubChannel(int n);
    void SetRecordScoreChannel(int n);
    void SetHideMusicChannel(int n);
    void SetHideMICChannel(int n);
    void SetSoundEnhanceMusicChannel(int n);
    void SetSoundEnhanceMicChannel(int n);

    void SetPageID(int nPage) { m_nPageID = nPage; }
    int GetPageID() const { return m_nPageID; }
    // Stores the selection and redraws the plot of the current page case.
    void UpdateCurve(int nSelFilterIndex);
    // Stores the selection and leaves the redraw to the next paint, so edits
    // that arrive many times a second cost one drawing per shown frame.
    void ScheduleUpdate(int nSelFilterIndex);

    // ---- drawing (into the off-screen picture; the window shows it next paint)
    void DrawGrid();
    void DrawCurve(CEQ* pEq, int nChannel);
    void DrawSpectrumBars(QPainter& dc);

    // ---- spectrum
    void SetSpectrumData(int nCount, const double* pData);
    void SetBarCount(std::uint16_t n);
    void SetLevelRange(int lo, int hi);
    void SetSpectrumOn(int on) { m_bSpectrumOn = on; }
    int IsSpectrumOn() const { return m_bSpectrumOn; }
    void ClearSpectrum() { m_nSpectrumCount = 0; }
    COLORREF GetLowBarColor() const { return m_crBarLow; }
    COLORREF GetMidBarColor() const { return m_crBarMid; }
    COLORREF GetHighBarColor() const { return m_crBarHigh; }
    // Height in pixels (before clipping) of bar i from the current spectrum data.
    int GetBarHeight(int i) const;
    int GetBarCount() const { return m_nBarCount; }

    // ---- editing state (the tool bar and the pages' hover reset use these)
    void SetOutputEditEnabled(int on) { m_bOutputEditEnabled = on; }
    int IsOutputEditEnabled() const { return m_bOutputEditEnabled; }
    CFilter* GetHoverFilter() const { return m_pHoverFilter; }
    // The pages' hover reset: clears the hovered band's interaction flags
    // and the over-handle state (the hovered band and selection stay).
    void ResetHover();
    int GetSelFilterIndex() const { return m_nSelFilterIndex; }
    int GetIndexRoute() const { return m_nIndexRoute; }

    // ---- geometry (curve-window pixels; right and bottom exclusive)
    const CRect& GetClientRect() const { return m_rcClient; }
    const CRect& GetPlotRect() const { return m_rcPlot; }
    int GetGridX(int i) const { return m_nGridX[i]; }
    bool IsPlotValid() const { return m_bPlotValid; }
    struct CGridLabel {
        QString text;
        int x;
        int y;
    };
    // The dB and frequency labels DrawGrid writes, with their top-left corners.
    std::vector<CGridLabel> GetGridLabels() const;
    // The last picture drawn (client size).
    const QImage& GetImage() const { return m_image; }

    // ---- message handlers (the widget events forward here)
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnRButtonDown(CPoint point);
    void OnRButtonUp(CPoint point);
    void OnMouseMove(CPoint point);
    bool OnMouseWheel(int zDelta, CPoint point);
    int OnMouseLeave() { return 0; }
    void OnTimer(unsigned id) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // Page cases in selector order.
    enum Case : int {
        kCaseMusic, kCaseDynamicEQ, kCaseMIC, kCaseEcho, kCaseReverb, kCaseMainOut, kCaseAround,
        kCaseCen, kCaseSub, kCaseRecordScore, kCaseHideMusic, kCaseHideMIC, kCaseSoundEnhanceMusic,
        kCaseSoundEnhanceMic, kCaseNone = -1
    };
    static int CaseOfPage(int nPageId);
    static int PageOfCase(int nCase);
    static int RouteBase(int nCase);

    void BindCase(int nCase, int n);
    CEQ* CurrentEq() const;
    CModuleEq* CaseEq(int nCase) const;
    int CurrentChannel() const;
    bool IsEditablePage() const;
    bool TrackingAllowed() const;
    int BypassOf(int nPageId, int nChannel) const;
    int IndexInEq(const CEQ* pEq, const CFilter* pFilter) const;
    CFilter* CurrentHover(CEQ* pEq);
    int ValidSelection(const CEQ* pEq) const;
    void ComputeGeometry(bool bStartTimer);

    void BeginBandDrag(CPoint point);
    void EndBandDrag();
    void ArmQAdjust(CPoint point);
    void TrackBand(CEQ* pEq, CPoint point);
    // False when the side lets go of the hover (pointer off it, no drag).
    bool TrackXover(CEQ* pEq, CPoint point);
    void DragStep(CEQ* pEq, CFilter* pBand, CPoint point);
    void SetArrowCursor();
    void SetCrossCursor();

    void FillCurve(QPainter& dc, CModuleEq* pModule, const QColor& top, const QColor& bottom);
    void LineCurve(QPainter& dc, CModuleEq* pModule, const QColor& colour);
    CModuleEq* ChannelEq(int nPageId, int nChannel) const;
    void DrawHandles(QPainter& dc, CEQ* pEq);
    void DrawBandLabel(QPainter& dc, CEQ* pEq);
    void EnsureImage();
    void Present(const CRect& rc);
    void DrawLabels(QPainter& dc);
    // Background and labels around the plot, leaving the plot alone.
    void DrawMargins(QPainter& dc);

    QObject* m_pOwner = nullptr;
    CCurveModel* m_pAudioData = nullptr;
    CModuleEq* m_pEq[kCaseCount] = {};
    CFilter* m_pHoverFilter = nullptr;
    int m_nGridX[kGridCount] = {};
    CRect m_rcClient;
    CRect m_rcPlot;
    bool m_bPlotValid = false;
    int m_bOverHandle = 0;
    int m_nDragResult = 0;
    int m_bBandChanged = 0;
    int m_bQChanged = 0;
    int m_nSelFilterIndex = -1;
    int m_nChannel[kCaseCount] = {};
    int m_nPageID = 0;
    int m_nIndexRoute = 0;
    QFont m_font;
    QFont m_fontHandle;
    QFont m_fontLabel;
    QFont m_fontBypass;
    int m_bOutputEditEnabled = 1;
    bool m_bCrossCursor = false;

    int m_bSpectrumOn = 0;
    int m_nSpectrumCount = 0;
    std::vector<double> m_pSpectrum;
    int m_nLevelMin = 0;
    int m_nLevelMax = 10;
    int m_nHighLevel = 80;
    int m_nMidLevel = 60;
    std::uint16_t m_nBarCount = 128;
    int m_nValuesPerBar = 1;
    COLORREF m_crBarLow;
    COLORREF m_crBarMid;
    COLORREF m_crBarHigh;
    int m_bBarFrame = 1;

    QImage m_image;              // the off-screen picture of the client area
    bool m_bGridDrawn = false;   // background and labels are in the picture
    bool m_bHandlesInMargins = false; // handles were drawn over the margins since they were last cleared
    bool m_bFresh = false;       // the plot in the picture is current
    bool m_bPainting = false;
};

// The curve view, published by the main window; every page reaches it here.
extern CDrawCurve* gDrawCurve;
// Set to 1 when the pointer leaves the curve view; the pages clear it on
// their next mouse move and reset the view's hover (see ResetHover).
extern int gCurveHoverActive;
// 1 while the sound-enhance page was chosen by its page button (page bar).
extern int gSoundEnhanceShown;
// The page bar's index of the shown page (0 Music … 12 hidden settings).
extern int gCurPage;

// The recorder's block callback: pContext points to a CDrawCurve* (null: no
// view). Transforms the left channel and hands 4096 bin values to the view.
void SpectrumCallback(void* pContext, const std::uint8_t* pData, int nBytes);
