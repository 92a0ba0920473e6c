/*
 * Gives the Surround output page its control-id block based at 3200 and its text slots, then
 * builds it through OutputFamilySpec. Because it has a right mute id and a right delay slot, the
 * page gets left and right mutes and delays.
 */
#include "pages/output/arounddlg.h"

#include "pages/pagetable.h"

// The level rows start at 3265, just past the band editor's scroll slider at nBase + 64 (3264).
const SOutputFamilyIds CAroundDlg::kIds = {
    .nPage = kPageAround,
    .nBase = 3200,
    .nStrip = 3321, .nSeparator = 3322,
    .nLevelFirst = 3265,
    .nMuteLeft = 3280, .nMuteRight = 3281,
    .nLimitTitle = 3282, .nLimitFirst = 3284,
    .nDelayFirst = 3296,
    .nXoverTitle = 3302, .nHpTypeCaption = 3304, .nHpFreqCaption = 3306,
    .nPhaseFirst = 3312,
    .nHpNotify = 3317, .nLpNotify = 3318, .nHpDrop = 3319, .nLpDrop = 3320,
    .nLimitTitleSlot = 15, .nXoverTitleSlot = 16,
    .nMuteLeftSlot = 5, .nMuteRightSlot = 6, .nDelayLeftSlot = 7, .nDelayRightSlot = 8,
};

CAroundDlg::CAroundDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
