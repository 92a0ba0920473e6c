/*
 * Builds one hidden EQ page: a scale strip picture and a five-band editor whose control ids all
 * derive from nIdBase, bound to the record named by the container tab's page-table row, on that
 * row's fixed channel. The page ignores the channel it is asked to show. On every refresh it
 * re-binds the curve view and the editor to that same record, then redraws the columns.
 */
#include "pages/hidden/hideeqpagedlg.h"

#include <QLabel>

#include "controls/bitmapslider.h"
#include "controls/skin.h"
#include "pages/pagetable.h"

namespace {
constexpr UINT IDB_SCALE_STRIP = 237;
// The gain sliders of the template do not stand at one fixed step from
// their columns.
constexpr int kGainSliderX[CHideEqPageDlg::kBands] = {52, 92, 130, 168, 207};

// Id layout: four row labels at nBase to nBase+3, then runs of five from nBase+4. For nIdBase 5300
// this gives band buttons 5304–5308, gain fields 5309–5313, gain sliders 5319–5323, and type
// controls from 5344.
SBandEditorConfig HideEqConfig(int nBase)
{
    SBandEditorConfig k;
    k.nBands = CHideEqPageDlg::kBands;
    k.nColumns = CHideEqPageDlg::kBands;
    k.nTypeLabel = nBase;
    k.nGainLabel = nBase + 1;
    k.nFreqLabel = nBase + 2;
    k.nQLabel = nBase + 3;
    k.nBandButtonFirst = nBase + 4;
    k.nGainFieldFirst = nBase + 9;
    k.nGainSpinFirst = nBase + 14;
    k.nGainSliderFirst = nBase + 19;
    k.nFreqFieldFirst = nBase + 24;
    k.nFreqSpinFirst = nBase + 29;
    k.nQFieldFirst = nBase + 34;
    k.nQSpinFirst = nBase + 39;
    k.nTypeFirst = nBase + 44;
    k.clrSelected = RGB(6, 255, 255);
    k.clrUnselected = RGB(126, 157, 169);
    k.clrDeselected = CPageDlg::kClrCaption;
    k.bCheckFollowsSelection = false;
    k.bMarkChangeOnly = true;
    return k;
}

const SPageRow& TabRowOf(int nTab)
{
    const SPageRow* row = CPageTable::Layout().TabRow(kPageHidden, nTab);
    // Record() depends on the row's instance function, so a tab without one is rejected here.
    Q_ASSERT(row && row->pfnInstance);
    return *row;
}
} // namespace

CHideEqPageDlg::CHideEqPageDlg(QWidget* parent, int nTab, int nIdBase)
    : CEqPageDlg(parent, 945, 220, kPaintInnerOnly)
    , m_row(TabRowOf(nTab))
    , m_nTab(nTab)
{
    auto* strip = new QLabel(this);
    // The strip is named after id nIdBase+64, just past the page's control ids.
    strip->setObjectName(QStringLiteral("picture%1").arg(nIdBase + 64));
    strip->setPixmap(CSkin::LoadBitmap(IDB_SCALE_STRIP));
    strip->move(CDialogUnits::ToPixelX(28), CDialogUnits::ToPixelY(6));
    strip->adjustSize();

    SetEditor(std::make_unique<CBandEditor>(this, HideEqConfig(nIdBase)));
    for (int c = 0; c < kBands; ++c)
        Editor()->m_sldGain[c]->move(CDialogUnits::ToPixelX(kGainSliderX[c]), Editor()->m_sldGain[c]->y());
    Editor()->SetLanguageTexts();
    // Binding here gives the editor its record before the container's first UpdateControls.
    Editor()->Bind(Record(), m_row.nFixedChannel);
}

CAudioModuleData* CHideEqPageDlg::Record() const
{
    return CPageTable::Instance(m_row, m_pAudioData);
}

void CHideEqPageDlg::UpdateControls(int nChannel)
{
    (void)nChannel; // each page edits its own record
    // The curve is bound with the editor's current selected band, so a refresh keeps the
    // selection.
    BindCurve(m_row.pfnCurve, m_row.nFixedChannel, Editor()->SelBand());
    Editor()->Bind(Record(), m_row.nFixedChannel);
    Editor()->RefreshColumns();
}
