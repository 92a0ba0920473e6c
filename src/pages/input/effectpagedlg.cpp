/*
 * Builds the shared Echo/Reverb layout from an SEffectPageSpec: pictures, a seven-band editor with
 * crossover, value rows and two phase switches, then binds unit 0. UpdateControls and ReloadBands
 * both go through RebindColumns, which maps the argument to a unit with UnitOf and binds the curve
 * view and then the editor to that unit's module. Only UpdateControls goes on to the crossover,
 * the phase captions and the rows. Phase words are flipped only through OnPageCommand.
 */
#include "pages/input/effectpagedlg.h"

#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "model/audiodata.h"
#include "pages/uitext.h"

namespace {
// Every slider of the effect area, the crossover's included.
constexpr UINT kSliderChannel = 180, kSliderActive = 179, kSliderThumb = 250, kSliderThumbActive = 249;
// The same image serves as both the normal and the lit image, so a phase switch looks alike in
// either state and only its caption shows the phase.
constexpr UINT IDB_PHASE = 159;
constexpr UINT IDB_SCALE_STRIP = 237, IDB_SEPARATOR = 244;

// nBands and nColumns are both seven, so every band gets its own column. The crossover sliders
// share the look of the parameter rows.
SBandEditorConfig EffectBandConfig(const SEffectPageSpec& s)
{
    SBandEditorConfig k;
    k.nBands = CEffectPageDlg::kBands;
    k.nColumns = CEffectPageDlg::kBands;
    const SEffectBandIds& ids = s.bands;
    k.nTypeLabel = ids.nTypeLabel;
    k.nGainLabel = ids.nGainLabel;
    k.nFreqLabel = ids.nFreqLabel;
    k.nQLabel = ids.nQLabel;
    k.nBandButtonFirst = ids.nBandButton;
    k.nGainFieldFirst = ids.nGainField;
    k.nGainSpinFirst = ids.nGainSpin;
    k.nGainSliderFirst = ids.nGainSlider;
    k.nFreqFieldFirst = ids.nFreqField;
    k.nFreqSpinFirst = ids.nFreqSpin;
    k.nQFieldFirst = ids.nQField;
    k.nQSpinFirst = ids.nQSpin;
    k.nTypeFirst = ids.nType;
    k.bXover = true;
    k.hp = s.hp;
    k.lp = s.lp;
    k.nXoverChannel = kSliderChannel;
    k.nXoverActive = kSliderActive;
    k.nXoverThumb = kSliderThumb;
    k.nXoverThumbActive = kSliderThumbActive;
    return k;
}

// The caption and value label share a y, the caption and slider share an x, and every range starts
// at 0.
SValueRowSpec RowSpec(const SEffectRow& r)
{
    return SValueRowSpec{.nCaptionId = r.nCaption,
                         .nValueId = r.nCaption + 1,
                         .nSliderId = r.nCaption + 2,
                         .nSlot = r.nSlot,
                         .nMin = 0,
                         .nMax = r.nMax,
                         .format = r.format,
                         .nTextGroup = 8,
                         .nTextSlot = r.nTextSlot,
                         .xCaption = r.x,
                         .yCaption = r.yCaption,
                         .cxCaption = r.cxCaption,
                         .xValue = r.xValue,
                         .yValue = r.yCaption,
                         .cxValue = r.cxValue,
                         .xSlider = r.x,
                         .ySlider = r.ySlider,
                         .nChannel = kSliderChannel,
                         .nActive = kSliderActive,
                         .nThumb = kSliderThumb,
                         .nThumbActive = kSliderThumbActive};
}
} // namespace

CEffectPageDlg::CEffectPageDlg(QWidget* parent, SEffectPageSpec spec)
    : CEqPageDlg(parent, 945, 220, kPaintInnerOnly)
    , m_spec(std::move(spec))
{
    // This reads m_spec, not the parameter, because the parameter has been moved from.
    const SEffectPageSpec& s = m_spec;
    AddPicture(s.nScaleStrip, IDB_SCALE_STRIP, 28, 6);
    AddPicture(s.nSeparator, IDB_SEPARATOR, 316, 9);

    SetEditor(std::make_unique<CBandEditor>(this, EffectBandConfig(s)));
    Editor()->SetLanguageTexts();

    AddLabel(s.nXoverCaption, s.xXoverCaption, s.yXoverCaption, 60, 8)->setText(UiText(8, s.nXoverTextSlot));
    for (const SEffectRow& r : s.rows) {
        CValueRow* row = AddValueRow(RowSpec(r));
        if (r.bValueRight)
            row->m_lblValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Both switches keep check state 1; only their captions change.
    auto phase = [this](const SEffectPhase& p) {
        // Each switch is captioned "-" until UpdateControls reads its phase word.
        CXPButton* btn = AddButton(p.nId, p.x, p.y, IDB_PHASE, IDB_PHASE, QStringLiteral("-"));
        btn->SetCheck(1);
        return btn;
    };
    m_btnEffectPhase = phase(s.effectPhase);
    m_btnDirectPhase = phase(s.directPhase);

    // This must follow SetEditor, since BindUnit goes through Editor().
    BindUnit(0);
}

CAudioModuleData* CEffectPageDlg::UnitData() const
{
    return m_pAudioData && m_spec.pfnUnit ? m_spec.pfnUnit(*m_pAudioData, m_nUnit) : nullptr;
}

// With nUnits 2, arguments 0 and 1 pass and anything else gives −1. With one unit or none, every
// argument maps to 0. The container passes its tab index, so the Echo page sees 0 or 1.
int CEffectPageDlg::UnitOf(int nArg) const
{
    if (m_spec.nUnits <= 1)
        return 0;
    return nArg >= 0 && nArg < m_spec.nUnits ? nArg : -1;
}

void CEffectPageDlg::BindUnit(int nUnit)
{
    // m_nUnit is set before Editor()->Bind, because UnitData reads it.
    m_nUnit = nUnit;
    Editor()->Bind(UnitData(), nUnit);
}

bool CEffectPageDlg::RebindColumns(int nArg)
{
    const int unit = UnitOf(nArg);
    if (unit < 0)
        return false;
    // The curve view is bound before the unit, using the editor's currently selected band.
    BindCurve(m_spec.pfnCurve, unit, Editor()->SelBand());
    BindUnit(unit);
    Editor()->RefreshColumns();
    return true;
}

void CEffectPageDlg::UpdateControls(int nUnit)
{
    // An argument with no unit leaves every control as it was.
    if (!RebindColumns(nUnit))
        return;
    Editor()->RefreshXover();
    ShowPhase(m_btnEffectPhase, m_spec.effectPhase.nSlot);
    ShowPhase(m_btnDirectPhase, m_spec.directPhase.nSlot);
    RefreshRows();
}

void CEffectPageDlg::ReloadBands(int nUnit)
{
    RebindColumns(nUnit);
}

void CEffectPageDlg::ShowPhase(CXPButton* pButton, int nSlot)
{
    // Any nonzero word reads as "+". With no module data, the caption stays as it is.
    if (const CAudioModuleData* data = UnitData())
        pButton->setText(data->GetWord(nSlot) != 0 ? QStringLiteral("+") : QStringLiteral("-"));
}

void CEffectPageDlg::TogglePhase(CXPButton* pButton, int nSlot)
{
    CAudioModuleData* data = UnitData();
    if (!data)
        return;
    // Any nonzero value counts as on, not only 1, so a word of 3 shows "-" and is written as 0.
    const bool bWasOff = data->GetWord(nSlot) == 0;
    pButton->setText(bWasOff ? QStringLiteral("+") : QStringLiteral("-"));
    data->SetWord(nSlot, bWasOff ? 1 : 0);
}

bool CEffectPageDlg::OnPageCommand(int nId, int nCode)
{
    (void)nCode;
    // nCode is ignored, so any notification from either switch toggles it. Other ids return false.
    if (nId == m_spec.effectPhase.nId) {
        TogglePhase(m_btnEffectPhase, m_spec.effectPhase.nSlot);
        return true;
    }
    if (nId == m_spec.directPhase.nId) {
        TogglePhase(m_btnDirectPhase, m_spec.directPhase.nSlot);
        return true;
    }
    return false;
}
