/*
 * Gives the MIC 1 page its control ids and binds it to microphone channel 0 as the first page.
 * nLowPassDy keeps its default of 0.
 */
#include "pages/input/micadlg.h"

// Each frequency caption is followed by its label and slider, for example 1825, 1826, 1827.
const SMicPageIds CMicADlg::kIds = {
    .nBase = 1700, .nScroll = 1800,
    .nDividerA = 1801, .nDividerB = 1802,
    .nInputLevel = 1803, .nFeedback = 1806,
    .nLimitTitle = 1809, .nLimitSpacer = 1810,
    .nLimitThreshold = 1811, .nLimitAttack = 1814, .nLimitRelease = 1817, .nLimitRatio = 1820,
    .nHpTypeCaption = 1823, .nLpTypeCaption = 1824,
    .nHpFreqCaption = 1825, .nLpFreqCaption = 1828,
    .nGateTitle = 1831, .nGateSpacer = 1832,
    .nGateThreshold = 1833, .nGateAttack = 1836, .nGateRelease = 1839,
    .nHpNotify = 1842, .nLpNotify = 1843, .nHpDrop = 1844, .nLpDrop = 1845,
    .nLimitTitleSlot = 5, .nGateTitleSlot = 6,
};

CMicADlg::CMicADlg(QWidget* parent)
    : CMicPageDlg(parent, 0, kIds, false)
{
}
