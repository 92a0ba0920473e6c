#pragma once
// What the Echo and Reverb pages share: a 7-band EQ with crossover on the
// effect signal (seven columns, so no band window), the effect and direct
// volumes each with a "+"/"-" phase switch, and a column of timing rows. The
// two pages differ only in their ids, parameter rows, texts, places and the
// module they edit; their classes give that as data (SEffectPageSpec). Effect
// units are edited on their own: no link flag, no partner copy.
#include <vector>

#include "pages/eqpagedlg.h"

class CAudioData;
class CDrawCurve;
class CXPButton;

// One parameter row: caption, value label and slider ids follow each other
// from nCaption; the caption text is UI text group 8, slot nTextSlot.
struct SEffectRow
{
    int nCaption;
    int nSlot;      // the word in the module object
    int nMax;
    SValueFormat format;
    int nTextSlot;
    int x, yCaption, cxCaption;
    int xValue, cxValue;
    int ySlider;
    bool bValueRight = false; // value label right-aligned instead of centred
};

// A "+"/"-" switch over a phase word.
struct SEffectPhase
{
    int nId;
    int nSlot;
    int x, y;
};

// The band columns' ids: the four row labels, then the first id of each run
// of seven (type buttons: four runs, BY first).
struct SEffectBandIds
{
    int nTypeLabel, nGainLabel, nFreqLabel, nQLabel;
    int nBandButton, nGainField, nGainSpin, nGainSlider, nFreqField, nFreqSpin, nQField, nQSpin, nType;
};

struct SEffectPageSpec
{
    SEffectBandIds bands;
    SBandEditorConfig::SXoverSide hp, lp;
    // The crossover's group caption (UI text group 8).
    int nXoverCaption, xXoverCaption, yXoverCaption, nXoverTextSlot;
    SEffectPhase effectPhase, directPhase;
    std::vector<SEffectRow> rows;
    int nScaleStrip, nSeparator; // ids of the two pictures
    // The instances the page can be bound to (units 0..nUnits − 1), how to
    // find one, and the curve view's selector for it.
    int nUnits;
    CAudioModuleData* (*pfnUnit)(CAudioData& data, int nUnit);
    void (CDrawCurve::*pfnCurve)(int nUnit);
};

class CEffectPageDlg : public CEqPageDlg
{
public:
    static constexpr int kBands = 7;

    CEffectPageDlg(QWidget* parent, SEffectPageSpec spec);

    // Full refresh bound to unit nUnit: curve (when on screen), band columns,
    // crossover, phase captions, parameter rows. A single-unit page ignores
    // the argument; an echo unit other than 0 or 1 changes nothing.
    void UpdateControls(int nUnit) override;
    // Rebinds the unit; curve and band columns only.
    void ReloadBands(int nUnit) override;

    int Unit() const { return m_nUnit; }
    CAudioModuleData* UnitData() const;

    CXPButton* m_btnEffectPhase = nullptr;
    CXPButton* m_btnDirectPhase = nullptr;

protected:
    bool OnPageCommand(int nId, int nCode) override;

private:
    // The unit a refresh binds: −1 when there is none for the argument.
    int UnitOf(int nArg) const;
    void BindUnit(int nUnit);
    // Binds the unit for the argument, the curve view to it (when on screen)
    // and refreshes the band columns; false when there is no such unit.
    bool RebindColumns(int nArg);
    void ShowPhase(CXPButton* pButton, int nSlot);
    void TogglePhase(CXPButton* pButton, int nSlot);

    SEffectPageSpec m_spec;
    int m_nUnit = 0;
};
