/*
 * Gives the Main output page its control-id block based at 2900 and its text slots, then builds it
 * through OutputFamilySpec. Its right mute id and right delay slot make it a two-sided page with
 * left and right mutes and delays.
 */
#include "pages/output/mainoutdlg.h"

#include "pages/pagetable.h"

const SOutputFamilyIds CMainOutDlg::kIds = {
    .nPage = kPageMainOut,
    .nBase = 2900,
    .nStrip = 2965, .nSeparator = 2966,
    .nLevelFirst = 2967,
    .nMuteLeft = 2982, .nMuteRight = 2983,
    .nLimitTitle = 2984, .nLimitFirst = 2986,
    .nDelayFirst = 2998,
    .nXoverTitle = 3004, .nHpTypeCaption = 3006, .nHpFreqCaption = 3008,
    .nPhaseFirst = 3014,
    .nHpNotify = 3019, .nLpNotify = 3020, .nHpDrop = 3021, .nLpDrop = 3022,
    .nLimitTitleSlot = 13, .nXoverTitleSlot = 14,
    .nMuteLeftSlot = 5, .nMuteRightSlot = 6, .nDelayLeftSlot = 7, .nDelayRightSlot = 8,
};

CMainOutDlg::CMainOutDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
