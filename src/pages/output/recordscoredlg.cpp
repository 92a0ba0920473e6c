/*
 * Builds the page spec of the record/score page and hands it to the shared output page. The band
 * editor has three bands in three columns and a high-pass/low-pass crossover. There are five
 * source rows and two mutes. Both mutes show and toggle the bound channel. There is a crossover
 * caption but no limiter, limiter caption or delay rows. The music level is left at its default
 * scale of 1, so it is shown unscaled.
 */
#include "pages/output/recordscoredlg.h"

#include "model/audiorecordscoredata.h"
#include "pages/pagetable.h"

SOutputPageSpec CRecordScoreDlg::Spec()
{
    using C = EOutputChannel;
    using R = CAudioRecordScoreData;
    // The fields left untouched keep the struct's defaults. nLimitFirst and limitTitle.nId stay −1
    // and nDelays stays 0, so this page gets no limiter and no delay row.
    SOutputPageSpec s;
    s.nPage = kPageRecordScore;
    SBandEditorConfig& k = s.bands;
    k.nBands = 3;
    k.nColumns = 3;
    k.nTypeLabel = 4100;
    k.nGainLabel = 4101;
    k.nFreqLabel = 4102;
    k.nQLabel = 4103;
    // Each column group takes three consecutive ids, one per column. For example, the band buttons
    // are 4104–4106, the gain fields 4107–4109, and so on up to the type controls at 4128–4130.
    k.nBandButtonFirst = 4104;
    k.nGainFieldFirst = 4107;
    k.nGainSpinFirst = 4110;
    k.nGainSliderFirst = 4113;
    k.nFreqFieldFirst = 4116;
    k.nFreqSpinFirst = 4119;
    k.nQFieldFirst = 4122;
    k.nQSpinFirst = 4125;
    k.nTypeFirst = 4128;
    k.bXover = true;
    k.hp = {.nTypeCaption = 4165, .nDrop = 4167, .nNotify = 4177,
            .nFreqCaption = 4169, .nFreqLabel = 4170, .nSlider = 4171,
            .xTypeCaption = 278, .yTypeCaption = 46, .xDrop = 319, .yDrop = 45,
            .xFreqCaption = 278, .yFreqCaption = 58, .xFreqLabel = 323, .yFreqLabel = 58,
            .xSlider = 278, .ySlider = 68};
    k.lp = {.nTypeCaption = 4166, .nDrop = 4168, .nNotify = 4178,
            .nFreqCaption = 4172, .nFreqLabel = 4173, .nSlider = 4174,
            .xTypeCaption = 278, .yTypeCaption = 83, .xDrop = 319, .yDrop = 82,
            .xFreqCaption = 278, .yFreqCaption = 97, .xFreqLabel = 323, .yFreqLabel = 97,
            .xSlider = 278, .ySlider = 106};
    k.nXoverChannel = 184;
    k.nXoverActive = 183;
    k.nXoverThumb = 252;
    k.nXoverThumbActive = 251;
    k.clrSelected = RGB(6, 255, 255);
    k.clrUnselected = CPageDlg::kClrCaption;
    // Only the caption colour marks the selected band; the check marks stay.
    k.bCheckFollowsSelection = false;
    k.bMarkChangeOnly = true;
    k.clrDeselected = k.clrUnselected;

    // The five sources take three ids each from nLevelFirst: 4142 + 5 × 3 = 4157, which is where
    // nPhaseFirst begins. The rows sit 23 units apart from y 4, at 4, 27, 50, 73 and 96.
    s.strip = {4140, 237, 28, 6};
    s.separator = {4141, 244, 161, 9};
    s.nLevelFirst = 4142;
    s.nPhaseFirst = 4157;
    s.xLevelCaption = 168;
    s.xLevelValue = 231;
    s.xPhase = 254;
    s.yLevelTop = 4;
    // Each mute toggles its own model word (left or right) on the bound channel. Both are placed
    // at the same height as the first source row.
    s.mutes[0] = {.nId = 4175, .x = 280, .y = 4, .nSlot = R::LeftMute, .nTextSlot = 5,
                  .eShow = C::kBound, .eToggle = C::kBound};
    s.mutes[1] = {.nId = 4176, .x = 325, .y = 4, .nSlot = R::RightMute, .nTextSlot = 6,
                  .eShow = C::kBound, .eToggle = C::kBound};
    s.nMutes = 2;
    s.xoverTitle = {.nId = 4163, .x = 292, .y = 33, .cx = 45, .nTextSlot = 22, .bCentred = true};
    return s;
}

CRecordScoreDlg::CRecordScoreDlg(QWidget* parent)
    : COutputPageDlg(parent, Spec())
{
}
