/*
 * Gives the Centre output page its control-id block based at 3500 and its text slots, then builds
 * it through OutputFamilySpec.
 */
#include "pages/output/cendlg.h"

#include "pages/pagetable.h"

// nMuteRight is not given here; OutputFamilySpec tests it with >= 0 to choose between one side and
// two.
const SOutputFamilyIds CCenDlg::kIds = {
    .nPage = kPageCen,
    .nBase = 3500,
    .nStrip = 3617, .nSeparator = 3618,
    .nLevelFirst = 3565,
    .nMuteLeft = 3580,
    .nLimitTitle = 3581, .nLimitFirst = 3583,
    .nDelayFirst = 3595,
    .nXoverTitle = 3598, .nHpTypeCaption = 3600, .nHpFreqCaption = 3602,
    .nPhaseFirst = 3608,
    .nHpNotify = 3613, .nLpNotify = 3614, .nHpDrop = 3615, .nLpDrop = 3616,
    .nLimitTitleSlot = 17, .nXoverTitleSlot = 18,
    .nMuteLeftSlot = 9, .nDelayLeftSlot = 11,
};

CCenDlg::CCenDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
