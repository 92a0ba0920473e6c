/*
 * Builds the band columns and crossover controls of an EQ page through CPageDlg, shows a bound
 * channel's CFilter values in them, and turns control messages and curve drags back into filter
 * edits. The constructor clamps the column count and creates every control; Bind and SetPartner
 * then supply the channel and the link that refreshes and edits read. m_nFirstBand and m_nSelBand
 * hold the band window and selection, shared by refresh, scroll, selection and drag handling.
 * Every column edit runs through EditColumn: hook, channel, controls, selection, filter change,
 * curve redraw, partner copy. Crossover edits take their own path through EditXover and DragXover.
 */
#include "pages/bandeditor.h"

#include <algorithm>

#include "controls/bitmapslider.h"
#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiomoduledata.h"
#include "model/datadefine.h"
#include "model/filter.h"
#include "pages/pagedlg.h"
#include "pages/uitext.h"
#include "pages/valuerow.h"

namespace {
constexpr UINT IDB_TYPE_OFF = 159;
constexpr UINT IDB_TYPE_ON = 158;
constexpr COLORREF kClrTypeLit = RGB(0, 0, 0);
constexpr int kGainTop = kMaxGainIndex; // the slider stands at 180 − gain
constexpr int kXoverTypeCaptionWidth = 15; // dialog units; "HP" and "LP"

// Crossover frequency labels turn a slider index into its gFreqTable entry with an "Hz" unit;
// ShowXoverFreq formats with it.
const SValueFormat kFreqFormat{
    .eKind = SValueFormat::kTable, .pTable = gFreqTable, .nTableCount = kFreqCount, .pszUnit = "Hz"};

// Shelf types keep a slope index in the Q field, so this test picks the field's table and range
// and which filter member a Q edit writes.
bool IsShelf(int t)
{
    return t == kFilterLowShelf || t == kFilterHighShelf;
}
} // namespace

CBandEditor::CBandEditor(CPageDlg* pPage, const SBandEditorConfig& cfg)
    : m_pPage(pPage)
    , m_cfg(cfg)
{
    // Keeps every per-column array of kMaxColumns in bounds: 10 becomes 8, and a negative count
    // becomes 0, which creates no columns.
    m_cfg.nColumns = std::clamp(m_cfg.nColumns, 0, kMaxColumns);
    CreateColumns();
    if (m_cfg.bXover)
        CreateXover();
}

CBandEditor::~CBandEditor() = default;

// ---------------------------------------------------------------- set-up

void CBandEditor::CreateColumns()
{
    const SBandEditorConfig& k = m_cfg;
    // A negative label id yields null, which SetLanguageTexts later skips.
    auto rowLabel = [this](int id, int y) {
        return id < 0 ? nullptr : m_pPage->AddLabel(id, m_cfg.xRowLabel, y, 15, 8, CPageDlg::kClrCaption);
    };
    m_lblGain = rowLabel(k.nGainLabel, k.yGainLabel);
    m_lblType = rowLabel(k.nTypeLabel, k.yTypeLabel);
    m_lblFreq = rowLabel(k.nFreqLabel, k.yFreqLabel);
    m_lblQ = rowLabel(k.nQLabel, k.yQLabel);

    // Column c stands at xColumn0 + c × dxColumn; with the defaults column 2 sits at 39 + 2 × 39 =
    // 117 dialog units.
    for (int c = 0; c < k.nColumns; ++c) {
        const int x = k.xColumn0 + c * k.dxColumn;
        // Band buttons exist only for a positive first id; the first one starts checked, matching
        // the initial selection of band 0.
        if (k.nBandButtonFirst > 0) {
            m_btnBand[c] = m_pPage->AddButton(k.nBandButtonFirst + c, x, k.yBandButton, k.nBandButtonOff,
                                              k.nBandButtonOn, QString::number(c + 1), k.clrUnselected);
            m_btnBand[c]->SetCheck(c == 0 ? 1 : 0);
        }

        m_editGain[c] = m_pPage->AddNumField(k.nGainFieldFirst + c, x, k.yGainField, k.cxField, k.cyField);
        m_editGain[c]->SetStep(0.2);
        m_editGain[c]->SetOffset(24.0);
        m_editGain[c]->SetUnit(QStringLiteral("dB"));
        m_editGain[c]->SetMode(CNumEdit::MODE_STEP_UNIT);
        // The spin's range 0..kMaxGainIndex is what ShowInSpin tests, so a gain index outside it
        // shows "--".
        m_spinGain[c] = m_pPage->AddSpin(k.nGainSpinFirst + c, m_editGain[c], 0, kMaxGainIndex);
        // The gain slider runs 0..kGainTop and is read and set as kGainTop − gain, so its
        // positions run opposite to the gain index.
        m_sldGain[c] = m_pPage->AddSlider(k.nGainSliderFirst + c, x + k.dxGainSlider, k.yGainSlider, true,
                                          k.nGainChannel, k.nGainActive, k.nGainThumb, k.nGainThumbActive, 0,
                                          kGainTop, k.nGainSliderStart);

        m_editFreq[c] = m_pPage->AddNumField(k.nFreqFieldFirst + c, x, k.yFreqField, k.cxField, k.cyField);
        m_spinFreq[c] = m_pPage->AddSpin(k.nFreqSpinFirst + c, m_editFreq[c], 0, kMaxFreqIndex);
        m_editFreq[c]->SetTable(gFreqTable);
        m_editFreq[c]->SetMode(CNumEdit::MODE_TABLE);

        m_editQ[c] = m_pPage->AddNumField(k.nQFieldFirst + c, x, k.yQField, k.cxField, k.cyField);
        m_spinQ[c] = m_pPage->AddSpin(k.nQSpinFirst + c, m_editQ[c], 0, kMaxQIndex);
        m_editQ[c]->SetTable(gQTable);
        m_editQ[c]->SetMode(CNumEdit::MODE_TABLE);

        // Type button ids run type-major: with 4 columns, the LS button (t = 2) of column 1 is
        // nTypeFirst + 9; OnCommand decodes them the same way.
        for (int t = 0; t < 4; ++t) {
            static const char* const kTypeText[4] = {"BY", "P", "LS", "HS"};
            CXPButton* btn = m_pPage->AddButton(k.nTypeFirst + t * k.nColumns + c, x, k.yType[t], IDB_TYPE_OFF,
                                                IDB_TYPE_ON, QString::fromLatin1(kTypeText[t]));
            btn->SetSmallFont(true);
            m_btnType[t][c] = btn;
        }
        // Every column starts showing the peak type until a refresh reads the band.
        ShowType(c, kFilterPeak);
    }

    // The scroll range 0..N − C keeps the window full: with 10 bands and 4 columns the first shown
    // band runs 0..6.
    if (k.nScrollSlider > 0 && k.nBands > k.nColumns) {
        m_sldScroll = m_pPage->AddSlider(k.nScrollSlider, k.xScroll, k.yScroll, false, k.nScrollChannel,
                                         k.nScrollActive, k.nScrollThumb, k.nScrollThumbActive, 0,
                                         k.nBands - k.nColumns, 0);
        m_sldScroll->SetMargins(0, 2, 0, 0);
    }
}

void CBandEditor::CreateXover()
{
    // Both drop-downs get the same list of crossover type names.
    const QStringList types = XoverTypeNames();
    // Side 0 is high-pass and 1 low-pass, the order SideIndex uses for every per-side array.
    for (int s = 0; s < 2; ++s) {
        const SBandEditorConfig::SXoverSide& k = s == 0 ? m_cfg.hp : m_cfg.lp;
        // The caption ends a unit short of its drop-down: each width is
        // rounded to pixels on its own, so edges that meet could share a column.
        const int cxCaption = std::min(kXoverTypeCaptionWidth, k.xDrop - k.xTypeCaption - 1);
        m_lblXoverTypeCaption[s] = m_pPage->AddLabel(k.nTypeCaption, k.xTypeCaption, k.yTypeCaption, cxCaption, 8);
        m_cmbXoverType[s] = m_pPage->AddWideDropList(k.nDrop, k.xDrop, k.yDrop, k.nNotify, types);
        m_lblXoverFreqCaption[s] = m_pPage->AddLabel(k.nFreqCaption, k.xFreqCaption, k.yFreqCaption, 40, 8);
        m_lblXoverFreq[s] = m_pPage->AddLabel(k.nFreqLabel, k.xFreqLabel, k.yFreqLabel, 40, 8, CPageDlg::kClrValue,
                                              Qt::AlignCenter);
        m_sldXoverFreq[s] = m_pPage->AddSlider(k.nSlider, k.xSlider, k.ySlider, false, m_cfg.nXoverChannel,
                                               m_cfg.nXoverActive, m_cfg.nXoverThumb, m_cfg.nXoverThumbActive, 0,
                                               kMaxFreqIndex, m_cfg.nXoverSliderStart);
    }
}

void CBandEditor::SetLanguageTexts()
{
    // Null labels are skipped, so pages without row labels or a crossover run this unchanged.
    auto set = [](CStaticTrans* lbl, int group, int slot) {
        if (lbl)
            lbl->setText(UiText(group, slot));
    };
    set(m_lblGain, 1, 0);
    set(m_lblType, 1, 1);
    set(m_lblFreq, 1, 2);
    set(m_lblQ, 1, 3);
    set(m_lblXoverTypeCaption[0], 2, 0);
    set(m_lblXoverFreqCaption[0], 2, 1);
    set(m_lblXoverTypeCaption[1], 2, 2);
    set(m_lblXoverFreqCaption[1], 2, 3);
}

// ---------------------------------------------------------------- binding

void CBandEditor::Bind(CAudioModuleData* pData, int nChannel)
{
    // Only stores the channel; the controls keep their old values until a refresh runs.
    m_pData = pData;
    m_nChannel = nChannel;
}

void CBandEditor::SetPartner(const CPartnerCopier* pCopier, const int* pLink)
{
    // Neither pointer is owned; the link flag is read through IsLinked at each copy, so a change
    // of the page's flag takes effect on the next edit.
    m_pCopier = pCopier;
    m_pLink = pLink;
}

CFilter* CBandEditor::Band(CAudioModuleData* pData, int b) const
{
    // Null when unbound, for an index outside 0..N − 1 (the crossover sides included) or when the
    // object lacks the configured band set; every caller treats null as nothing to show or change.
    if (!pData || b < 0 || b >= m_cfg.nBands || m_cfg.nEqPart < 0 || m_cfg.nEqPart >= pData->GetEqPartCount())
        return nullptr;
    return pData->GetEqPart(m_cfg.nEqPart).GetFilter(b);
}

CFilter* CBandEditor::Side(CAudioModuleData* pData, EXoverSide eSide)
{
    if (!pData)
        return nullptr;
    // The crossover sides come from the channel object itself, not from the band set nEqPart
    // selects.
    return eSide == EXoverSide::HighPass ? pData->GetHighPassFilter() : pData->GetLowPassFilter();
}

// ---------------------------------------------------------------- refresh

void ShowInSpin(CNumSpin* pSpin, int nValue)
{
    int lo = 0, hi = 0;
    pSpin->GetRange32(lo, hi);
    // Example: with a Q spin ranged 0..100, 101 leaves the position as it was and writes the
    // unknown-value text into the buddy field.
    if (nValue >= lo && nValue <= hi) {
        pSpin->SetPos32(nValue);
        return;
    }
    if (CNumEdit* edit = pSpin->GetBuddy())
        edit->setText(UnknownValueText());
}

void CBandEditor::ShowType(int c, int t)
{
    for (int k = 0; k < 4; ++k) {
        CXPButton* btn = m_btnType[k][c];
        if (!btn)
            continue;
        // Colour first: the check state repaints with the current colour.
        btn->SetTextColor(k == t ? kClrTypeLit : CPageDlg::kClrButtonText);
        btn->SetCheck(k == t ? 1 : 0);
    }
}

void CBandEditor::RangeQField(int c, int t)
{
    const bool bShelf = IsShelf(t);
    // Shelf types range the field 0..kMaxSlopeIndex over gSlopeTable, the others 0..kMaxQIndex
    // over gQTable; the table mode is set again after each table swap, as at creation.
    m_spinQ[c]->SetRange32(0, bShelf ? kMaxSlopeIndex : kMaxQIndex);
    m_editQ[c]->SetTable(bShelf ? gSlopeTable : gQTable);
    m_editQ[c]->SetMode(CNumEdit::MODE_TABLE);
}

void CBandEditor::RefreshColumn(int c, int b)
{
    const CFilter* f = Band(m_pData, b);
    // Nothing happens for a missing band or a column outside the window.
    if (!f || c < 0 || c >= m_cfg.nColumns)
        return;
    const int g = f->GetGainIndex();
    ShowSpin(m_spinGain[c], g);
    ShowSpin(m_spinFreq[c], f->GetFreqIndex());
    m_sldGain[c]->SetPos(kGainTop - g);
    const int t = f->GetType();
    // A type the unit sent outside 0..3 leaves the buttons and the Q field as they are.
    if (t < kFilterOff || t > kFilterHighShelf)
        return;
    ShowType(c, t);
    RangeQField(c, t);
    // Runs after RangeQField so the value is tested against the range of the band's own type.
    ShowSpin(m_spinQ[c], IsShelf(t) ? f->GetSlopeIndex() : f->GetQIndex());
}

void CBandEditor::RefreshColumns()
{
    // Column c shows band m_nFirstBand + c.
    for (int c = 0; c < m_cfg.nColumns; ++c)
        RefreshColumn(c, m_nFirstBand + c);
}

void CBandEditor::ShowBandWindow(int nFirst)
{
    for (int c = 0; c < m_cfg.nColumns; ++c) {
        if (CXPButton* btn = m_btnBand[c]) {
            // The mark is found by band index, so when the selected band lies outside the window
            // every caption takes the unselected colour.
            const bool bSel = nFirst + c == m_nSelBand;
            btn->setText(QString::number(nFirst + c + 1));
            btn->SetTextColor(bSel ? m_cfg.clrSelected : m_cfg.clrUnselected);
            // Without a check change, update() repaints the button so the new caption and colour
            // show.
            if (m_cfg.bCheckFollowsWindow)
                btn->SetCheck(bSel ? 1 : 0);
            else
                btn->update();
        }
        RefreshColumn(c, nFirst + c);
    }
}

void CBandEditor::SelectBand(int nColumn)
{
    // The column is turned into a band through the current window start.
    const int nBand = m_nFirstBand + nColumn;
    // Only the previous and new buttons are recoloured; a previous band out of view gives a column
    // outside 0..C − 1 that mark skips, e.g. first band 4 and selected 2 give column −2.
    if (m_cfg.bMarkChangeOnly) {
        if (nBand == m_nSelBand)
            return;
        auto mark = [this](int c, COLORREF clr) {
            if (c >= 0 && c < m_cfg.nColumns && m_btnBand[c]) {
                m_btnBand[c]->SetTextColor(clr);
                m_btnBand[c]->update();
            }
        };
        mark(m_nSelBand - m_nFirstBand, m_cfg.clrDeselected);
        mark(nColumn, m_cfg.clrSelected);
        m_nSelBand = nBand;
        return;
    }
    // Otherwise every button is recoloured, so only the chosen column carries clrSelected.
    for (int c = 0; c < m_cfg.nColumns; ++c) {
        if (CXPButton* btn = m_btnBand[c]) {
            btn->SetTextColor(c == nColumn ? m_cfg.clrSelected : m_cfg.clrUnselected);
            if (m_cfg.bCheckFollowsSelection)
                btn->SetCheck(c == nColumn ? 1 : 0);
            else
                btn->update();
        }
    }
    m_nSelBand = nBand;
}

void CBandEditor::ShowXoverFreq(EXoverSide eSide, int nIndex)
{
    const int s = SideIndex(eSide);
    // Pages without a crossover have no slider, and the label is left alone too.
    if (!m_sldXoverFreq[s])
        return;
    m_sldXoverFreq[s]->SetPos(nIndex);
    m_lblXoverFreq[s]->setText(FormatValue(kFreqFormat, nIndex));
    m_lblXoverFreq[s]->SetTextColor(CPageDlg::kClrValue);
}

void CBandEditor::RefreshXover()
{
    if (!m_cfg.bXover)
        return;
    for (EXoverSide side : {EXoverSide::HighPass, EXoverSide::LowPass}) {
        const CFilter* f = Side(m_pData, side);
        if (!f)
            continue;
        const int s = SideIndex(side);
        const int type = f->GetXoverType();
        // A type outside the list shows the unknown-value text instead of a selection and is not
        // written back.
        if (type >= 0 && type < kXoverTypeCount)
            m_cmbXoverType[s]->SetCurSel(type);
        else
            m_cmbXoverType[s]->setText(UnknownValueText());
        ShowXoverFreq(side, f->GetXoverFreqIndex());
    }
}

void CBandEditor::PlaceWindowOn(int b)
{
    // The band goes into the rightmost column unless the window would start before 0. With 10
    // bands and 4 columns, b = 7 gives 7 − 3 = 4 (columns show 4..7); b = 1 gives −2, clamped to
    // 0, so band 1 sits in column 1.
    const int nFirst = std::clamp(b - (m_cfg.nColumns - 1), 0, std::max(0, m_cfg.nBands - m_cfg.nColumns));
    m_nFirstBand = nFirst;
    // Set before ShowBandWindow so the captions already mark b; in bMarkChangeOnly mode SelectBand
    // then finds b selected and returns, leaving those colours.
    m_nSelBand = b;
    if (m_sldScroll)
        m_sldScroll->SetPos(nFirst);
    ShowBandWindow(nFirst);
    SelectBand(b - nFirst);
}

// ---------------------------------------------------------------- edits

void CBandEditor::Redraw(int nBand)
{
    // No redraw is scheduled when no curve view exists.
    if (gDrawCurve)
        gDrawCurve->ScheduleUpdate(nBand);
}

void CBandEditor::CopyBand(int b, EBandParam eParam, bool bFromControl)
{
    if (!IsLinked())
        return;
    // The source is cleared only for edits from a page control and only when the copier's policy
    // asks; drags pass false.
    m_pCopier->CopyBand(m_nChannel, b, eParam, bFromControl && m_pCopier->Policy().bClearSource);
}

void CBandEditor::CopyXover(EXoverSide eSide, EXoverParam eParam, bool bClearSource)
{
    if (!IsLinked())
        return;
    m_pCopier->CopyXover(m_nChannel, eSide, eParam, bClearSource);
}

template <class ShowFn, class ChangeFn>
void CBandEditor::EditColumn(int c, EBandParam eParam, ShowFn&& fnShow, ChangeFn&& fnChange)
{
    // The hook runs before the channel is fetched, so a page may redirect the edit first. A
    // missing band leaves the model untouched but still redraws and copies.
    BeginEdit();
    CAudioModuleData* data = EditedChannel();
    const int b = m_nFirstBand + c;
    fnShow(b);
    if (m_cfg.bSelectOnEdit)
        SelectBand(c);
    if (CFilter* band = Band(data, b))
        fnChange(*band);
    Redraw(b);
    CopyBand(b, eParam, true);
}

void CBandEditor::EditGain(int c, int nGain)
{
    // fnShow runs before fnChange, so g is already the limited value when the band stores it.
    int g = nGain;
    EditColumn(
        c, EBandParam::Gain,
        [&](int b) {
            g = LimitGain(b, nGain);
            ShowSpin(m_spinGain[c], g);
            m_sldGain[c]->SetPos(kGainTop - g);
        },
        [&](CFilter& band) {
            band.SetGainIndex(static_cast<std::int16_t>(g));
            band.UpdateGain();
        });
}

void CBandEditor::OnGainChanged(int c)
{
    EditGain(c, m_spinGain[c]->GetPos32());
}

void CBandEditor::OnGainSlider(int c)
{
    // The slider position maps back to a gain index: with kGainTop 180, position 60 means index
    // 120.
    EditGain(c, kGainTop - m_sldGain[c]->GetPos());
}

void CBandEditor::OnFreqChanged(int c)
{
    const int f = m_spinFreq[c]->GetPos32();
    EditColumn(
        c, EBandParam::Freq, [](int) {},
        [f](CFilter& band) {
            band.SetFreqIndex(static_cast<std::int16_t>(f));
            band.UpdateFreq();
        });
}

void CBandEditor::OnQChanged(int c)
{
    const int v = m_spinQ[c]->GetPos32();
    EditColumn(
        c, EBandParam::Q, [](int) {},
        [v](CFilter& band) {
            // The field holds a slope on a shelf band and a Q index on the others.
            if (IsShelf(band.GetType())) {
                band.SetSlopeIndex(static_cast<std::int16_t>(v));
                band.UpdateSlope();
            } else {
                band.SetQIndex(static_cast<std::int16_t>(v));
                band.UpdateQ();
            }
        });
}

void CBandEditor::OnTypeChanged(int c, int t)
{
    // Ids are decoded from the button layout, but a type outside 0..3 is still refused here.
    if (t < kFilterOff || t > kFilterHighShelf)
        return;
    EditColumn(
        c, EBandParam::Type,
        [&](int) {
            ShowType(c, t);
            // The Q field is re-ranged before fnChange shows the band's value, so that value is
            // tested against the new type's range.
            RangeQField(c, t);
        },
        [&](CFilter& band) {
            band.SetType(static_cast<std::int16_t>(t));
            // The field shows what it edits on that type, as a refresh shows
            // it: the slope on a shelf band, the Q index on the others (also
            // on a bypass band, whose Q an edit of the field then stores).
            if (IsShelf(t)) {
                ShowSpin(m_spinQ[c], band.GetSlopeIndex());
                band.UpdateSlope();
            } else {
                ShowSpin(m_spinQ[c], band.GetQIndex());
                // A bypass band keeps its stored Q without a recompute; only a peak band
                // recomputes it.
                if (t == kFilterPeak)
                    band.UpdateQ();
            }
        });
}

void CBandEditor::EditXover(EXoverSide eSide, EXoverParam eParam, int nValue)
{
    CFilter* f = Side(EditedChannel(), eSide);
    // A channel without this crossover side changes nothing, and nothing is redrawn or copied.
    if (!f)
        return;
    if (eParam == EXoverParam::Type) {
        f->SetXoverType(static_cast<std::int16_t>(nValue));
    } else {
        f->SetXoverFreqIndex(static_cast<std::int16_t>(nValue));
        if (eSide == EXoverSide::HighPass)
            f->UpdateHPFFreq();
        else
            f->UpdateLPFFreq();
    }
    // The crossover sides follow the N peaking bands on the curve: high-pass at N, low-pass at N +
    // 1.
    Redraw(eSide == EXoverSide::HighPass ? HighPassIndex() : LowPassIndex());
    if (m_cfg.bCopyXoverEdits) {
        // A type chosen from the list is sent for both channels, even where
        // the page keeps its own other edits off the link.
        const bool bClearSource = eParam == EXoverParam::Freq && m_pCopier && m_pCopier->Policy().bClearSource;
        CopyXover(eSide, eParam, bClearSource);
    }
}

void CBandEditor::DragXover(EXoverSide eSide)
{
    // The slider and label show the value the drag already put in the model; the copy needs
    // bCopyXoverDrags and the link.
    if (const CFilter* f = Side(EditedChannel(), eSide))
        ShowXoverFreq(eSide, f->GetXoverFreqIndex());
    if (m_cfg.bCopyXoverDrags)
        CopyXover(eSide, EXoverParam::Freq, false);
}

// ---------------------------------------------------------------- messages

int CBandEditor::ColumnOf(int nId, int nFirst) const
{
    // A first id of zero or less means the page has no such controls. Otherwise id first + 2 is
    // column 2 when C > 2, and any id outside the run gives −1.
    if (nFirst <= 0)
        return -1;
    const int c = nId - nFirst;
    return c >= 0 && c < m_cfg.nColumns ? c : -1;
}

bool CBandEditor::OnCommand(int nId)
{
    int c;
    // A field and its spin share a handler, and the value is always read from the spin.
    if ((c = ColumnOf(nId, m_cfg.nGainFieldFirst)) >= 0 || (c = ColumnOf(nId, m_cfg.nGainSpinFirst)) >= 0) {
        OnGainChanged(c);
        return true;
    }
    if ((c = ColumnOf(nId, m_cfg.nFreqFieldFirst)) >= 0 || (c = ColumnOf(nId, m_cfg.nFreqSpinFirst)) >= 0) {
        OnFreqChanged(c);
        return true;
    }
    if ((c = ColumnOf(nId, m_cfg.nQFieldFirst)) >= 0 || (c = ColumnOf(nId, m_cfg.nQSpinFirst)) >= 0) {
        OnQChanged(c);
        return true;
    }
    const int k = nId - m_cfg.nTypeFirst;
    if (m_cfg.nTypeFirst > 0 && m_cfg.nColumns > 0 && k >= 0 && k < 4 * m_cfg.nColumns) {
        // Example: with 4 columns, k = 9 edits column 9 % 4 = 1 with type 9 / 4 = 2.
        OnTypeChanged(k % m_cfg.nColumns, k / m_cfg.nColumns);
        return true;
    }
    return false;
}

bool CBandEditor::OnSliderChanged(int nId)
{
    if (const int c = ColumnOf(nId, m_cfg.nGainSliderFirst); c >= 0) {
        OnGainSlider(c);
        return true;
    }
    if (m_sldScroll && nId == m_cfg.nScrollSlider) {
        // Scrolling moves the window only; the selected band stays the same.
        m_nFirstBand = m_sldScroll->GetPos();
        ShowBandWindow(m_nFirstBand);
        return true;
    }
    for (EXoverSide side : {EXoverSide::HighPass, EXoverSide::LowPass}) {
        const int s = SideIndex(side);
        // Crossover sliders are matched by their own control id; the label and the model are both
        // brought to the slider's position.
        if (m_sldXoverFreq[s] && nId == m_sldXoverFreq[s]->GetDlgCtrlID()) {
            const int p = m_sldXoverFreq[s]->GetPos();
            ShowXoverFreq(side, p);
            EditXover(side, EXoverParam::Freq, p);
            return true;
        }
    }
    return false;
}

bool CBandEditor::OnDropListChanged(int nNotifyId, int nIndex)
{
    // An index outside the type list is refused before the sides are checked, so the message is
    // not claimed.
    if (!m_cfg.bXover || nIndex < 0 || nIndex >= kXoverTypeCount)
        return false;
    if (nNotifyId == m_cfg.hp.nNotify) {
        EditXover(EXoverSide::HighPass, EXoverParam::Type, nIndex);
        return true;
    }
    if (nNotifyId == m_cfg.lp.nNotify) {
        EditXover(EXoverSide::LowPass, EXoverParam::Type, nIndex);
        return true;
    }
    return false;
}

const CFilter* CBandEditor::FollowDraggedBand(int b, int& nColumn)
{
    nColumn = -1;
    const CFilter* f = Band(EditedChannel(), b);
    if (!f)
        return nullptr;
    if (b < m_nFirstBand || b >= m_nFirstBand + m_cfg.nColumns)
        PlaceWindowOn(b);
    else
        nColumn = b - m_nFirstBand;
    return f;
}

void CBandEditor::OnCurveDragBand(int b)
{
    if (b < 0)
        return;
    if (b >= m_cfg.nBands) {
        // Indices from N up are crossover sides: exactly N is high-pass and any other is taken as
        // low-pass.
        if (m_cfg.bXover)
            DragXover(b == HighPassIndex() ? EXoverSide::HighPass : EXoverSide::LowPass);
        return;
    }
    int c;
    const CFilter* f = FollowDraggedBand(b, c);
    if (!f)
        return;
    // Only the dragged band's column is updated; the rest of the window is left as it was.
    if (c >= 0) {
        const int g = f->GetGainIndex();
        ShowSpin(m_spinFreq[c], f->GetFreqIndex());
        ShowSpin(m_spinGain[c], g);
        m_sldGain[c]->SetPos(kGainTop - g);
        if (m_cfg.bSelectOnEdit)
            SelectBand(c);
    }
    if (m_cfg.bCopyBandDrags) {
        // A point drag can move both gain and frequency, so both are copied, without clearing the
        // source.
        CopyBand(b, EBandParam::Gain, false);
        CopyBand(b, EBandParam::Freq, false);
    }
}

void CBandEditor::OnCurveDragQ(int b)
{
    // Q drags are handled only for peaking bands.
    if (b < 0 || b >= m_cfg.nBands)
        return;
    int c;
    const CFilter* f = FollowDraggedBand(b, c);
    if (!f)
        return;
    if (c >= 0) {
        // The field shows the slope on shelf bands, matching what a Q edit of that column writes.
        ShowSpin(m_spinQ[c], IsShelf(f->GetType()) ? f->GetSlopeIndex() : f->GetQIndex());
        if (m_cfg.bSelectOnEdit)
            SelectBand(c);
    }
    if (m_cfg.bCopyBandDrags)
        CopyBand(b, EBandParam::Q, false);
}
