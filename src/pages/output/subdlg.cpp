/*
 * Holds the sub page's ids, which OutputFamilySpec turns into the shared output-page layout.
 * nMuteRight and the right delay slot keep their −1 defaults, so there is one mute and one delay.
 * The music level is shown doubled.
 */
#include "pages/output/subdlg.h"

#include "pages/pagetable.h"

const SOutputFamilyIds CSubDlg::kIds = {
    .nPage = kPageSub,
    .nBase = 3800,
    .nStrip = 3917, .nSeparator = 3918,
    .nLevelFirst = 3865,
    .nMuteLeft = 3880,
    .nLimitTitle = 3881, .nLimitFirst = 3883,
    .nDelayFirst = 3895,
    .nXoverTitle = 3898, .nHpTypeCaption = 3900, .nHpFreqCaption = 3902,
    .nPhaseFirst = 3908,
    .nHpNotify = 3913, .nLpNotify = 3914, .nHpDrop = 3915, .nLpDrop = 3916,
    .nLimitTitleSlot = 19, .nXoverTitleSlot = 20,
    .nMuteLeftSlot = 10, .nDelayLeftSlot = 12,
    .nMusicScale = 2,
};

CSubDlg::CSubDlg(QWidget* parent)
    : COutputPageDlg(parent, OutputFamilySpec(kIds))
{
}
