/*
 * Enforces the Aux page's two EQ rules: BeginEdit points the curve view at this EQ only while it
 * shows the other one, and LimitGain lifts a gain to the floor before the bound data holds it.
 */
#include "pages/hidden/hideoneeqeditor.h"

#include <algorithm>

#include "model/audiomoduledata.h"
#include "model/audiosoundenhancedata.h"
#include "model/datadefine.h"
#include "pages/pagedlg.h"

CHideOneEqEditor::CHideOneEqEditor(CPageDlg* pPage, const SBandEditorConfig& cfg, int nEqPage, int nOtherEqPage,
                                   void (CDrawCurve::*pfnSelect)(int))
    : CBandEditor(pPage, cfg)
    , m_nEqPage(nEqPage)
    , m_nOtherEqPage(nOtherEqPage)
    , m_pfnSelect(pfnSelect)
{
}

void CHideOneEqEditor::BeginEdit()
{
    if (gCurEqPage != m_nOtherEqPage)
        return;
    gCurEqPage = m_nEqPage;
    m_pPage->BindCurve(m_pfnSelect, 0, SelBand());
}

int CHideOneEqEditor::LimitGain(int b, int g) const
{
    const auto* data = dynamic_cast<const CAudioSoundEnhanceData*>(Bound());
    if (!data || b < 0 || b >= kBands)
        return g;
    // Limits are indexed by EQ part, then band: part 1, band 2 is slot 5.
    return data->HoldGain(Config().nEqPart * kBands + b, std::max(g, kMinGain));
}
