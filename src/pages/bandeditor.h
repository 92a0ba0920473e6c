#pragma once
// The band columns every EQ page shows: a window of C columns over the N
// peaking bands of one module channel (band button, gain field and vertical
// gain slider, frequency field, Q field, BY/P/LS/HS type buttons), a band
// scroll slider when N > C, and the crossover controls (high-pass and
// low-pass type drop-downs and frequency sliders) when the module has a
// crossover. One editor, configured per page by SBandEditorConfig.
//
// Every edit goes at once into the band's CFilter (which writes the image word
// and marks it changed), redraws the curve view, and while the page's link
// flag is on goes to the partner channel through the page's CPartnerCopier.
// Curve drags come back through OnCurveDragBand / OnCurveDragQ.
//
// The Q field holds the Q index for bypass and peak bands and the slope index
// for shelf bands: ranged 0..100 over the Q table or 0..28 over the slope
// table. The range is set before the table, since the field copies as many
// table entries as its range holds.
//
// Values the unit sent outside their tables are shown as "--" and never
// written back by a refresh.
#include <QString>
#include <vector>

#include "pages/partnercopier.h"
#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CAudioModuleData;
class CBitmapSlider;
class CComboxBtn;
class CFilter;
class CNumEdit;
class CNumSpin;
class CPageDlg;
class CStaticTrans;
class CXPButton;

struct SBandEditorConfig
{
    int nBands = 0;          // N peaking bands
    int nColumns = 0;        // C visible columns (≤ N, at most kMaxColumns)
    int nEqPart = 0;         // the band set of the bound object (sound enhance: 0 music, 1 MIC)

    // Control ids: each band-column kind is a run of nColumns ids starting
    // here; type button t of column c is nTypeFirst + t × nColumns + c.
    int nBandButtonFirst = 0;
    int nGainFieldFirst = 0;
    int nGainSpinFirst = 0;
    int nGainSliderFirst = 0;
    int nFreqFieldFirst = 0;
    int nFreqSpinFirst = 0;
    int nQFieldFirst = 0;
    int nQSpinFirst = 0;
    int nTypeFirst = 0;
    // Row labels beside the type rows, the gain, frequency and Q rows (−1: none).
    int nTypeLabel = -1, nGainLabel = -1, nFreqLabel = -1, nQLabel = -1;
    int nScrollSlider = -1;  // −1: no band window to scroll (N = C)

    // Crossover: present when bXover.
    struct SXoverSide
    {
        int nTypeCaption, nDrop, nNotify, nFreqCaption, nFreqLabel, nSlider;
        // Positions, dialog units.
        int xTypeCaption, yTypeCaption, xDrop, yDrop, xFreqCaption, yFreqCaption, xFreqLabel, yFreqLabel, xSlider,
            ySlider;
    };
    bool bXover = false;
    SXoverSide hp{};
    SXoverSide lp{};
    // The type buttons have the wide face: the longest type name fits.
    int nXoverSliderStart = 0;   // slider position at start
    UINT nXoverChannel = 188, nXoverActive = 187, nXoverThumb = 248, nXoverThumbActive = 247;

    // Layout of the columns, dialog units: column c's fields stand at
    // xColumn0 + c × dxColumn; its gain slider dxGainSlider to their right.
    int xColumn0 = 39, dxColumn = 39;
    int cxField = 35, cyField = 10;
    int yGainField = 6, yBandButton = 19, yFreqField = 81, yQField = 92;
    int yType[4] = {42, 51, 61, 71};
    int dxGainSlider = 13, yGainSlider = 19;
    int xRowLabel = 9, yTypeLabel = 58, yGainLabel = 6, yFreqLabel = 82, yQLabel = 93;
    int xScroll = 38, yScroll = 106;

    // Skin.
    UINT nBandButtonOff = 242, nBandButtonOn = 243;
    UINT nGainChannel = 238, nGainActive = 239, nGainThumb = 240, nGainThumbActive = 241;
    int nGainSliderStart = 100;
    UINT nScrollChannel = 163, nScrollActive = 164, nScrollThumb = 165, nScrollThumbActive = 162;
    // Band button captions: the selected band and the others.
    COLORREF clrSelected = RGB(255, 0, 0);
    COLORREF clrUnselected = RGB(126, 157, 169);

    // Selection: bSelectOnEdit marks the edited column (pages without band
    // buttons to mark leave the selection alone); bCheckFollowsWindow moves
    // the check state with the selected band when the window scrolls (else
    // only the caption colours follow); bCheckFollowsSelection moves it to
    // the selected band's button on every selection. bMarkChangeOnly recolours
    // only the two buttons a change of selection concerns: the new band's
    // (clrSelected) and the previous one's (clrDeselected); the others keep
    // their captions, and selecting the selected band changes nothing.
    bool bSelectOnEdit = true;
    bool bCheckFollowsWindow = false;
    bool bCheckFollowsSelection = true;
    bool bMarkChangeOnly = false;
    COLORREF clrDeselected = RGB(126, 157, 169);

    // Partner copies made while the link flag is on: of curve drags of the
    // peaking bands, and of edits and drags of the crossover sides.
    bool bCopyBandDrags = true;
    bool bCopyXoverEdits = true;
    bool bCopyXoverDrags = false;
};

// A value into a spin and its field: how a refresh shows a word, and how an
// edit shows what the model then holds. One outside the spin's range (the
// unit may send one, and a gain held by the unit's limits may lie there)
// shows "--" in the field rather than leave the last value or the typed
// text standing (the spin itself ignores such a position); the spin keeps
// its position and nothing is written back.
void ShowInSpin(CNumSpin* pSpin, int nValue);

class CBandEditor
{
public:
    static constexpr int kMaxColumns = 8;

    CBandEditor(CPageDlg* pPage, const SBandEditorConfig& cfg);
    virtual ~CBandEditor();
    CBandEditor(const CBandEditor&) = delete;
    CBandEditor& operator=(const CBandEditor&) = delete;

    const SBandEditorConfig& Config() const { return m_cfg; }

    // ---- binding
    // The channel object the columns show and edit, and its channel index.
    void Bind(CAudioModuleData* pData, int nChannel);
    CAudioModuleData* Bound() const { return m_pData; }
    int BoundChannel() const { return m_nChannel; }
    // Partner copies while *pLink is 1 (null: the page has no partner).
    void SetPartner(const CPartnerCopier* pCopier, const int* pLink);
    bool IsLinked() const { return m_pCopier && m_pLink && *m_pLink == 1; }

    // ---- state
    int FirstBand() const { return m_nFirstBand; }
    int SelBand() const { return m_nSelBand; }
    void SetFirstBand(int n) { m_nFirstBand = n; }
    void SetSelBand(int n) { m_nSelBand = n; }
    int HighPassIndex() const { return m_cfg.nBands; }
    int LowPassIndex() const { return m_cfg.nBands + 1; }

    // ---- refresh
    // The visible columns from the bound channel (band buttons untouched).
    void RefreshColumns();
    // Captions and marks of the band buttons for a window starting at
    // nFirst, then its columns. Does not store nFirst.
    void ShowBandWindow(int nFirst);
    // Marks column nColumn's band as the selected one.
    void SelectBand(int nColumn);
    // Crossover drop-downs, frequency sliders and labels from the bound channel.
    void RefreshXover();
    void ShowXoverFreq(EXoverSide eSide, int nIndex);
    // Scrolls so band b shows (in the rightmost column unless it is one of
    // the first C), selects it and marks its column.
    void PlaceWindowOn(int b);

    // ---- messages (true when the id was one of the editor's)
    bool OnCommand(int nId);
    bool OnSliderChanged(int nId);
    bool OnDropListChanged(int nNotifyId, int nIndex);
    void OnCurveDragBand(int b);
    void OnCurveDragQ(int b);

    // ---- workers (column c of the window)
    void OnGainChanged(int c);
    void OnFreqChanged(int c);
    void OnQChanged(int c);
    void OnTypeChanged(int c, int t);
    void OnGainSlider(int c);

    // Row-label and crossover-caption texts from the UI text table.
    void SetLanguageTexts();

    // ---- controls (null where the page has none)
    CXPButton* m_btnBand[kMaxColumns] = {};
    CNumEdit* m_editGain[kMaxColumns] = {};
    CNumSpin* m_spinGain[kMaxColumns] = {};
    CBitmapSlider* m_sldGain[kMaxColumns] = {};
    CNumEdit* m_editFreq[kMaxColumns] = {};
    CNumSpin* m_spinFreq[kMaxColumns] = {};
    CNumEdit* m_editQ[kMaxColumns] = {};
    CNumSpin* m_spinQ[kMaxColumns] = {};
    CXPButton* m_btnType[4][kMaxColumns] = {};
    CStaticTrans* m_lblType = nullptr;
    CStaticTrans* m_lblGain = nullptr;
    CStaticTrans* m_lblFreq = nullptr;
    CStaticTrans* m_lblQ = nullptr;
    CBitmapSlider* m_sldScroll = nullptr;
    CComboxBtn* m_cmbXoverType[2] = {};     // high-pass, low-pass
    CBitmapSlider* m_sldXoverFreq[2] = {};
    CStaticTrans* m_lblXoverFreq[2] = {};
    CStaticTrans* m_lblXoverTypeCaption[2] = {};
    CStaticTrans* m_lblXoverFreqCaption[2] = {};

protected:
    // The channel an edit goes to. The default is the bound one; the Music
    // page first moves the edit to the left channel while the pair is linked.
    virtual CAudioModuleData* EditedChannel() { return m_pData; }
    // A crossover side's type or frequency was chosen on the page: stores it
    // in the edited channel and copies it while linked. The Music page writes
    // both channels instead.
    virtual void EditXover(EXoverSide eSide, EXoverParam eParam, int nValue);
    // A crossover point was dragged on the curve view (the value is already
    // in the model): the page's slider follows, and the partner while linked
    // when the page copies crossover drags.
    virtual void DragXover(EXoverSide eSide);
    // Runs first in every edit of a band column (a page with two EQs points
    // the curve view at the edited one here).
    virtual void BeginEdit() {}
    // The gain index an edit of band b may store for g (field and slider
    // then show it); pages with gain limits narrow it. Must lie in 0..180.
    virtual int LimitGain(int b, int g) const
    {
        (void)b;
        return g;
    }

    void Redraw(int nBand);
    // What every column edit shares: the edit hook, the channel edited, the
    // controls shown (fnShow, before the column is marked), the band changed
    // (fnChange), the curve redrawn and the partner copy.
    template <class ShowFn, class ChangeFn>
    void EditColumn(int c, EBandParam eParam, ShowFn&& fnShow, ChangeFn&& fnChange);
    // A curve drag of peaking band b: its band in the edited channel, with
    // the band window moved onto it when it was out of view. nColumn is the
    // column the caller brings up to date, or −1 when the window moved (which
    // refreshed every column and marked the band).
    const CFilter* FollowDraggedBand(int b, int& nColumn);
    // A gain from the column's field or slider, held to the page's limits.
    void EditGain(int c, int nGain);
    void CopyBand(int b, EBandParam eParam, bool bFromControl);
    void CopyXover(EXoverSide eSide, EXoverParam eParam, bool bClearSource);
    CFilter* Band(CAudioModuleData* pData, int b) const;
    static CFilter* Side(CAudioModuleData* pData, EXoverSide eSide);
    static int SideIndex(EXoverSide eSide) { return eSide == EXoverSide::HighPass ? 0 : 1; }

    CPageDlg* m_pPage;

private:
    void CreateColumns();
    void CreateXover();
    void RefreshColumn(int c, int b);
    void ShowType(int c, int t);
    void RangeQField(int c, int t);
    static void ShowSpin(CNumSpin* pSpin, int nValue) { ShowInSpin(pSpin, nValue); }
    int ColumnOf(int nId, int nFirst) const;

    SBandEditorConfig m_cfg;
    CAudioModuleData* m_pData = nullptr;
    int m_nChannel = 0;
    const CPartnerCopier* m_pCopier = nullptr;
    const int* m_pLink = nullptr;
    int m_nFirstBand = 0;
    int m_nSelBand = 0;
};
