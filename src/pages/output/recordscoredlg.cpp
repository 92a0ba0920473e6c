#include "pages/output/recordscoredlg.h"

#include "model/audiorecordscoredata.h"
#include "pages/pagetable.h"

SOutputPageSpec CRecordScoreDlg::Spec()
{
    using C = EOutputChannel;
    using R = CAudioRecordScoreData;
    SOutputPageSpec s;
    s.nPage = kPageRecordScore;
    SBandEditorConfig& k = s.bands;
    k.nBands = 3;
    k.nColumns = 3;
    k.nTypeLabel = 4100;
    k.nGainLabel = 4101;
    k.nFreqLabel = 4102;
    k.nQLabel = 4103;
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
    k.hp = {4165, 4167, 4177, 4169, 4170, 4171, 278, 46, 319, 45, 278, 58, 323, 58, 278, 68};
    k.lp = {4166, 4168, 4178, 4172, 4173, 4174, 278, 83, 319, 82, 278, 97, 323, 97, 278, 106};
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

    s.strip = {4140, 237, 28, 6};
    s.separator = {4141, 244, 161, 9};
    s.nLevelFirst = 4142;
    s.nPhaseFirst = 4157;
    s.xLevelCaption = 168;
    s.xLevelValue = 231;
    s.xPhase = 254;
    s.yLevelTop = 4;
    s.mutes[0] = {4175, 280, 4, R::LeftMute, 5, C::kBound, C::kBound};
    s.mutes[1] = {4176, 325, 4, R::RightMute, 6, C::kBound, C::kBound};
    s.nMutes = 2;
    s.xoverTitle = {4163, 292, 33, 45, 22, true};
    return s;
}

CRecordScoreDlg::CRecordScoreDlg(QWidget* parent)
    : COutputPageDlg(parent, Spec())
{
}
