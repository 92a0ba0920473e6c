/*
 * Builds the Dynamic EQ page: a shared CBandEditor for the three band columns, then for each band
 * its number mark, divider, row labels, work-type buttons and four dynamics value rows. The editor
 * lays out its columns at even spacing, but the template does not, so the constructor moves each
 * column's widgets to that band's own x. Work-type clicks arrive through OnPageCommand, which maps
 * the id to a type and a band. OnWorkTypeChanged then lights one button and stores the type.
 * UpdateControls refreshes the curve binding, the columns, the work types and the rows, in that
 * order.
 */
#include "pages/input/dynamiceqdlg.h"

#include "controls/bitmapslider.h"
#include "controls/numedit.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audiodynamiceqdata.h"
#include "pages/uitext.h"

namespace {
using D = CAudioDynamicEQData;

// Where each band's controls stand, dialog units. The template does not
// space the bands evenly, so every column has its own x.
constexpr int kBandNumberX[D::kBands] = {10, 187, 364};
constexpr int kRowLabelX[D::kBands] = {10, 187, 364};
constexpr int kTypeLabelX[D::kBands] = {10, 185, 363};
constexpr int kDividerX[D::kBands] = {28, 206, 383};
constexpr int kColumnX[D::kBands] = {38, 216, 396};
constexpr int kGainSliderX[D::kBands] = {54, 232, 413};
constexpr int kWorkCaptionX[D::kBands] = {88, 266, 447};
// Indexed by band, then by button position, left to right: Below, Above, Off.
constexpr int kWorkButtonX[D::kBands][3] = {{88, 118, 149}, {266, 296, 326}, {447, 477, 507}}; // Below, Above, Off
constexpr int kDynamicsX[D::kBands] = {88, 267, 447};
constexpr int kDynamicsValueX[D::kBands] = {145, 327, 509};
constexpr int kDynamicsCaptionY[4] = {29, 51, 73, 96};
constexpr int kDynamicsSliderY[4] = {39, 61, 83, 106};

constexpr COLORREF kClrBandNumber = RGB(126, 157, 169);
constexpr COLORREF kClrWorkType = RGB(76, 123, 144);
constexpr UINT IDB_BAND_NUMBER_0 = 243, IDB_BAND_NUMBER_1 = 242;
constexpr UINT IDB_WORK_OFF = 190, IDB_WORK_ON = 189;
constexpr UINT IDB_DIVIDER = 237;

// The work-type buttons of a band, left to right: first id of their run, the
// work type they store, their caption (UI text group 6).
struct SWorkButton
{
    // nWorkType is the index into m_btnWorkType, so a button's screen position and its storage
    // slot can differ.
    int nFirstId, nWorkType, nTextSlot;
};
constexpr SWorkButton kWorkButtons[3] = {
    {CDynamicEQDlg::IDC_BELOW, CDynamicEQDlg::kWorkBelow, 2},
    {CDynamicEQDlg::IDC_ABOVE, CDynamicEQDlg::kWorkAbove, 3},
    {CDynamicEQDlg::IDC_OFF, CDynamicEQDlg::kWorkOff, 1},
};

SBandEditorConfig DynamicBandConfig()
{
    SBandEditorConfig k;
    k.nBands = D::kBands;
    k.nColumns = D::kBands;
    k.nGainFieldFirst = CDynamicEQDlg::IDC_GAIN_FIELD;
    k.nGainSpinFirst = CDynamicEQDlg::IDC_GAIN_SPIN;
    k.nGainSliderFirst = CDynamicEQDlg::IDC_GAIN_SLIDER;
    k.nFreqFieldFirst = CDynamicEQDlg::IDC_FREQ_FIELD;
    k.nFreqSpinFirst = CDynamicEQDlg::IDC_FREQ_SPIN;
    k.nQFieldFirst = CDynamicEQDlg::IDC_Q_FIELD;
    k.nQSpinFirst = CDynamicEQDlg::IDC_Q_SPIN;
    k.nTypeFirst = CDynamicEQDlg::IDC_TYPE;
    // Band numbers and row labels are the page's own: one set per band.
    k.xColumn0 = kColumnX[0];
    // The first two columns give a 178-unit step, but the third column sits 180 units from the
    // second, so the constructor's move loop puts each band in its listed place.
    k.dxColumn = kColumnX[1] - kColumnX[0];
    k.cxField = 40;
    k.yGainField = 15;
    k.yFreqField = 90;
    k.yQField = 104;
    k.yType[0] = 48;
    k.yType[1] = 58;
    k.yType[2] = 68;
    k.yType[3] = 79;
    // The slider's offset inside a column, 54 − 38 = 16, is taken from the first band and is also
    // overridden per band in the constructor.
    k.dxGainSlider = kGainSliderX[0] - kColumnX[0];
    k.yGainSlider = 30;
    k.nGainChannel = 230;
    k.nGainActive = 229;
    // The band numbers are not a selection: edits and drags leave them alone.
    k.bSelectOnEdit = false;
    return k;
}

// Builds the value row of dynamics parameter nParam for band b. The caption, value and slider ids
// and the format, range and position come from the parameter's offset k from Threshold.
SValueRowSpec DynamicsRowSpec(int nParam, int b)
{
    using F = SValueFormat;
    // clang-format off
    static const F kFormats[4] = {
        // kind           scale  offset  table               count               unit
        {F::kStep,        1.0,   60.0,   nullptr,            0,                  "dBu"},
        {F::kTable,       1.0,   0.0,    gAttackTimeTable,   kAttackTimeCount,   "ms"},
        {F::kPrefixTable, 1.0,   0.0,    gReleaseTable,      kReleaseCount,      "Atkx"},
        {F::kTable,       1.0,   0.0,    gLimiterRatioTable, kLimiterRatioCount, ""},
    };
    // clang-format on
    static constexpr int kMax[4] = {60, kAttackTimeCount - 1, kReleaseCount - 1, kLimiterRatioCount - 1};
    // kFormats, kMax and the y tables each have four entries, so k must lie in 0..3; that means
    // Ratio is Threshold + 3.
    const int k = nParam - D::Threshold; // 0 threshold .. 3 ratio
    // Each parameter takes nine ids: three captions, three values and three sliders. For ratio (k
    // 3) of band 2 the caption is 1457 + 27 + 2 = 1486, the value is 1489 and the slider is 1492.
    const int nCaption = CDynamicEQDlg::IDC_THRESHOLD + 9 * k + b;
    // The first band's threshold value stands a unit right of the others.
    const int xValue = kDynamicsValueX[b] + (b == 0 && k == 0 ? 1 : 0);
    return SValueRowSpec{.nCaptionId = nCaption,
                         .nValueId = nCaption + 3,
                         .nSliderId = nCaption + 6,
                         .nSlot = D::Slot(nParam, b),
                         .nMin = 0,
                         .nMax = kMax[k],
                         .format = kFormats[k],
                         .nTextGroup = 3,
                         .nTextSlot = k,
                         .xCaption = kDynamicsX[b],
                         .yCaption = kDynamicsCaptionY[k],
                         .cxCaption = 50,
                         .xValue = xValue,
                         .yValue = kDynamicsCaptionY[k],
                         .cxValue = 32,
                         .xSlider = kDynamicsX[b],
                         .ySlider = kDynamicsSliderY[k],
                         .nChannel = 176,
                         .nActive = 175,
                         .nThumb = 246,
                         .nThumbActive = 245};
}
} // namespace

CDynamicEQDlg::CDynamicEQDlg(QWidget* parent)
    : CEqPageDlg(parent)
{
    // m_pAudioData comes from the base page. Without it the data pointer stays null, and the
    // work-type handlers skip the model.
    if (m_pAudioData)
        m_pDynamicEQData = &m_pAudioData->m_dataDynamicEQ;

    // The editor must exist before the loop, because the loop moves its widgets.
    SetEditor(std::make_unique<CBandEditor>(this, DynamicBandConfig()));
    CBandEditor& e = *Editor();

    for (int b = 0; b < kBands; ++b) {
        // The editor spaces its columns evenly; move each to its own place.
        const int x = CDialogUnits::ToPixelX(kColumnX[b]);
        // Only x changes; each widget keeps the y the editor gave its row.
        for (QWidget* w : {static_cast<QWidget*>(e.m_editGain[b]), static_cast<QWidget*>(e.m_editFreq[b]),
                           static_cast<QWidget*>(e.m_editQ[b])})
            w->move(x, w->y());
        for (int t = 0; t < 4; ++t)
            e.m_btnType[t][b]->move(x, e.m_btnType[t][b]->y());
        e.m_sldGain[b]->move(CDialogUnits::ToPixelX(kGainSliderX[b]), e.m_sldGain[b]->y());

        m_btnBandNumber[b] = AddButton(IDC_BAND_NUMBER + b, kBandNumberX[b], 2, IDB_BAND_NUMBER_0,
                                       IDB_BAND_NUMBER_1, QString::number(b + 1), kClrBandNumber);
        // All band numbers stay lit as fixed marks; bSelectOnEdit is off, so edits do not change
        // them.
        m_btnBandNumber[b]->SetCheck(1);
        // The scale strips have no ids of their own; they take the ones after the band numbers.
        AddPicture(IDC_BAND_NUMBER + kBands + b, IDB_DIVIDER, kDividerX[b], 15);

        struct RowLabel {
            int id, x, y, slot;
            Qt::Alignment align;
        } const labels[] = {
            {IDC_GAIN_LABEL, kRowLabelX[b], 15, 0, Qt::AlignLeft | Qt::AlignVCenter},
            {IDC_TYPE_LABEL, kTypeLabelX[b], 67, 1, Qt::AlignCenter},
            {IDC_FREQ_LABEL, kRowLabelX[b], 91, 2, Qt::AlignLeft | Qt::AlignVCenter},
            {IDC_Q_LABEL, kRowLabelX[b], 101, 3, Qt::AlignLeft | Qt::AlignVCenter},
        };
        // Each label id is its run's first id plus the band, so the run of each row label holds
        // one label per band.
        for (const RowLabel& l : labels)
            AddLabel(l.id + b, l.x, l.y, 15, 8, kClrCaption, l.align)->setText(UiText(1, l.slot));

        AddLabel(IDC_WORKTYPE_CAPTION + b, kWorkCaptionX[b], 3, 90, 8, kClrCaption, Qt::AlignCenter)
            ->setText(UiText(6, 0));
        for (int i = 0; i < 3; ++i) {
            const SWorkButton& k = kWorkButtons[i];
            CXPButton* btn = AddButton(k.nFirstId + b, kWorkButtonX[b][i], 15, IDB_WORK_OFF, IDB_WORK_ON,
                                       UiText(6, k.nTextSlot), kClrWorkType);
            // All three buttons start lit; ShowWorkType later switches off all but the stored one,
            // unless the stored type is out of range.
            btn->SetCheck(1); // the first refresh lights one
            // Filed by work type, not position: the Off button, drawn third, lands in
            // m_btnWorkType[kWorkOff].
            m_btnWorkType[k.nWorkType][b] = btn;
        }
        for (int p = D::Threshold; p <= D::Ratio; ++p)
            AddValueRow(DynamicsRowSpec(p, b));
    }

    // The editor is bound to the model only after every control exists; with no model it is bound
    // to null.
    e.Bind(m_pDynamicEQData, 0);
}

CValueRow* CDynamicEQDlg::DynamicsRow(int nParam, int nBand) const
{
    if (nParam < D::Threshold || nParam > D::Ratio || nBand < 0 || nBand >= kBands)
        return nullptr;
    // Uses the slider id that DynamicsRowSpec gave the row. Release (k 2) of band 1 is 1457 + 18 +
    // 6 + 1 = 1482. Out-of-range arguments give null.
    return RowOfSlider(IDC_THRESHOLD + 9 * (nParam - D::Threshold) + 6 + nBand);
}

void CDynamicEQDlg::UpdateControls(int nChannel)
{
    (void)nChannel;
    // Keeps the editor's selected band in the curve binding instead of forcing one.
    BindCurve(&CDrawCurve::SetDynamicEQChannel, 0, Editor()->SelBand());
    Editor()->RefreshColumns();
    for (int b = 0; b < kBands; ++b)
        ShowWorkType(b);
    RefreshRows();
}

void CDynamicEQDlg::ReloadBands(int nChannel)
{
    (void)nChannel;
    // Leaves the work types and dynamics rows as they are, since an EQ reset affects only the band
    // columns.
    BindCurve(&CDrawCurve::SetDynamicEQChannel, 0, Editor()->SelBand());
    Editor()->RefreshColumns();
}

void CDynamicEQDlg::ShowWorkType(int nBand)
{
    if (!m_pDynamicEQData)
        return;
    // Read per band from the model; the buttons are left untouched when there is no model.
    const int w = m_pDynamicEQData->GetWorkType(nBand);
    // A work type the unit sent outside 0..2 leaves the buttons as they are.
    if (w < 0 || w >= kWorkTypes)
        return;
    for (int k = 0; k < kWorkTypes; ++k)
        m_btnWorkType[k][nBand]->SetCheck(k == w ? 1 : 0);
}

void CDynamicEQDlg::OnWorkTypeChanged(int nWorkType, int nBand)
{
    // Out-of-range input changes neither the buttons nor the model.
    if (nWorkType < 0 || nWorkType >= kWorkTypes || nBand < 0 || nBand >= kBands)
        return;
    for (int k = 0; k < kWorkTypes; ++k)
        m_btnWorkType[k][nBand]->SetCheck(k == nWorkType ? 1 : 0);
    // The buttons change even without a model, so the screen can show a type that was never
    // stored.
    if (m_pDynamicEQData)
        m_pDynamicEQData->SetWorkType(static_cast<std::int16_t>(nWorkType), nBand);
}

bool CDynamicEQDlg::OnPageCommand(int nId, int nCode)
{
    (void)nCode;
    // Each work-type run covers three ids, one per band. For example, 1452 falls in Above's run
    // 1451..1453 and selects band 1.
    for (const SWorkButton& k : kWorkButtons) {
        if (nId >= k.nFirstId && nId < k.nFirstId + kBands) {
            OnWorkTypeChanged(k.nWorkType, nId - k.nFirstId);
            return true;
        }
    }
    // Ids outside the three work-type runs are reported as not handled by this page.
    return false;
}
