#pragma once
// One of the Aux page's two sound-enhance EQ editors (three bands: bass,
// middle, treble): the band columns of the shared editor, with the page's
// two rules. A gain edit stores at least −12 dB (index 60) and then stays
// inside the band's limits (held as every editor of these bands holds them,
// HoldBetweenLimits; the sound enhance page sets them). And the first edit
// of this EQ while the curve view shows the page's other EQ points the view
// at this one.
#include "pages/bandeditor.h"

class CDrawCurve;

class CHideOneEqEditor : public CBandEditor
{
public:
    static constexpr int kBands = 3;
    static constexpr int kMinGain = 60; // −12 dB

    // nEqPage and nOtherEqPage: this EQ's curve page id and the other's;
    // pfnSelect: the curve view's selector of this EQ.
    CHideOneEqEditor(CPageDlg* pPage, const SBandEditorConfig& cfg, int nEqPage, int nOtherEqPage,
                     void (CDrawCurve::*pfnSelect)(int));

    int EqPage() const { return m_nEqPage; }
    void (CDrawCurve::*Selector() const)(int) { return m_pfnSelect; }

protected:
    void BeginEdit() override;
    int LimitGain(int b, int g) const override;

private:
    int m_nEqPage;
    int m_nOtherEqPage;
    void (CDrawCurve::*m_pfnSelect)(int);
};
