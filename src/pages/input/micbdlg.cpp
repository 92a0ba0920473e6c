/*
 * Gives the MIC 2 page its control ids and binds it to microphone channel 1 with bSecond set. That
 * flag changes the band check mark and the link copy policy.
 */
#include "pages/input/micbdlg.h"

// nLowPassDy 1 moves the low-pass rows one unit lower.
const SMicPageIds CMicBDlg::kIds = {
    .nBase = 2000, .nScroll = 2143,
    .nDividerA = 2144, .nDividerB = 2145,
    .nInputLevel = 2100, .nFeedback = 2103,
    .nLimitTitle = 2106, .nLimitSpacer = 2107,
    .nLimitThreshold = 2108, .nLimitAttack = 2111, .nLimitRelease = 2114, .nLimitRatio = 2117,
    .nHpTypeCaption = 2120, .nLpTypeCaption = 2122,
    .nHpFreqCaption = 2124, .nLpFreqCaption = 2127,
    .nGateTitle = 2130, .nGateSpacer = 2131,
    .nGateThreshold = 2132, .nGateAttack = 2135, .nGateRelease = 2138,
    .nHpNotify = 2141, .nLpNotify = 2142, .nHpDrop = 2146, .nLpDrop = 2147,
    .nLowPassDy = 1,
    .nLimitTitleSlot = 7, .nGateTitleSlot = 8,
};

CMicBDlg::CMicBDlg(QWidget* parent)
    : CMicPageDlg(parent, 1, kIds, true)
{
}
