/*
 * Defines the constant tables that turn the unit's indexes into frequencies, Q values, slopes,
 * times and ratios, and the default band frequencies of each EQ kind. Clamped lookups turn any
 * stored word into a table value, and a nearest-entry search turns a value back into an index. The
 * axis functions map between frequency or gain and plot pixels, using three decades from 20 Hz and
 * a 36 dB span. A few process-wide ints, the sound-enhance table, the message hook and a single
 * change listener are shared with the pages and the link. ResetModelGlobals restores the ints and
 * the table but leaves both hooks alone.
 */
#include "model/datadefine.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The frequency axis below its top entry, written once: entry i is 1000 * 2^((i - 204) / 36) Hz to
// three significant digits (halves up), except entries 81..84, which the unit
// holds as the whole numbers 94, 95, 97, 99.
#define LUMBRA_FREQ_AXIS(X) \
    X(19.7) X(20.1) X(20.5) X(20.9) X(21.3) X(21.7) X(22.1) X(22.5) X(23.0) X(23.4) \
    X(23.9) X(24.3) X(24.8) X(25.3) X(25.8) X(26.3) X(26.8) X(27.3) X(27.8) X(28.4) \
    X(28.9) X(29.5) X(30.1) X(30.7) X(31.3) X(31.9) X(32.5) X(33.1) X(33.8) X(34.4) \
    X(35.1) X(35.8) X(36.5) X(37.2) X(37.9) X(38.6) X(39.4) X(40.1) X(40.9) X(41.7) \
    X(42.5) X(43.4) X(44.2) X(45.1) X(45.9) X(46.8) X(47.7) X(48.7) X(49.6) X(50.6) \
    X(51.6) X(52.6) X(53.6) X(54.6) X(55.7) X(56.8) X(57.9) X(59.0) X(60.1) X(61.3) \
    X(62.5) X(63.7) X(65.0) X(66.2) X(67.5) X(68.8) X(70.2) X(71.5) X(72.9) X(74.3) \
    X(75.8) X(77.2) X(78.7) X(80.3) X(81.8) X(83.4) X(85.0) X(86.7) X(88.4) X(90.1) \
    X(91.9) X(94.0) X(95.0) X(97.0) X(99.0) X(101.0) X(103.0) X(105.0) X(107.0) X(109.0) \
    X(111.0) X(114.0) X(116.0) X(118.0) X(120.0) X(123.0) X(125.0) X(127.0) X(130.0) X(132.0) \
    X(135.0) X(138.0) X(140.0) X(143.0) X(146.0) X(149.0) X(152.0) X(154.0) X(157.0) X(161.0) \
    X(164.0) X(167.0) X(170.0) X(173.0) X(177.0) X(180.0) X(184.0) X(187.0) X(191.0) X(195.0) \
    X(198.0) X(202.0) X(206.0) X(210.0) X(214.0) X(218.0) X(223.0) X(227.0) X(231.0) X(236.0) \
    X(241.0) X(245.0) X(250.0) X(255.0) X(260.0) X(265.0) X(270.0) X(275.0) X(281.0) X(286.0) \
    X(292.0) X(297.0) X(303.0) X(309.0) X(315.0) X(321.0) X(327.0) X(334.0) X(340.0) X(347.0) \
    X(354.0) X(360.0) X(367.0) X(375.0) X(382.0) X(389.0) X(397.0) X(405.0) X(412.0) X(420.0) \
    X(429.0) X(437.0) X(445.0) X(454.0) X(463.0) X(472.0) X(481.0) X(490.0) X(500.0) X(510.0) \
    X(520.0) X(530.0) X(540.0) X(551.0) X(561.0) X(572.0) X(583.0) X(595.0) X(606.0) X(618.0) \
    X(630.0) X(642.0) X(655.0) X(667.0) X(680.0) X(694.0) X(707.0) X(721.0) X(735.0) X(749.0) \
    X(764.0) X(779.0) X(794.0) X(809.0) X(825.0) X(841.0) X(857.0) X(874.0) X(891.0) X(908.0) \
    X(926.0) X(944.0) X(962.0) X(981.0) X(1000.0) X(1020.0) X(1040.0) X(1060.0) X(1080.0) X(1100.0) \
    X(1120.0) X(1140.0) X(1170.0) X(1190.0) X(1210.0) X(1240.0) X(1260.0) X(1280.0) X(1310.0) X(1330.0) \
    X(1360.0) X(1390.0) X(1410.0) X(1440.0) X(1470.0) X(1500.0) X(1530.0) X(1560.0) X(1590.0) X(1620.0) \
    X(1650.0) X(1680.0) X(1710.0) X(1750.0) X(1780.0) X(1820.0) X(1850.0) X(1890.0) X(1920.0) X(1960.0) \
    X(2000.0) X(2040.0) X(2080.0) X(2120.0) X(2160.0) X(2200.0) X(2240.0) X(2290.0) X(2330.0) X(2380.0) \
    X(2420.0) X(2470.0) X(2520.0) X(2570.0) X(2620.0) X(2670.0) X(2720.0) X(2770.0) X(2830.0) X(2880.0) \
    X(2940.0) X(3000.0) X(3050.0) X(3110.0) X(3170.0) X(3240.0) X(3300.0) X(3360.0) X(3430.0) X(3500.0) \
    X(3560.0) X(3630.0) X(3700.0) X(3780.0) X(3850.0) X(3920.0) X(4000.0) X(4080.0) X(4160.0) X(4240.0) \
    X(4320.0) X(4400.0) X(4490.0) X(4580.0) X(4670.0) X(4760.0) X(4850.0) X(4940.0) X(5040.0) X(5140.0) \
    X(5240.0) X(5340.0) X(5440.0) X(5550.0) X(5660.0) X(5770.0) X(5880.0) X(5990.0) X(6110.0) X(6230.0) \
    X(6350.0) X(6470.0) X(6600.0) X(6730.0) X(6860.0) X(6990.0) X(7130.0) X(7270.0) X(7410.0) X(7550.0) \
    X(7700.0) X(7850.0) X(8000.0) X(8160.0) X(8310.0) X(8480.0) X(8640.0) X(8810.0) X(8980.0) X(9150.0) \
    X(9330.0) X(9510.0) X(9700.0) X(9890.0) X(10100.0) X(10300.0) X(10500.0) X(10700.0) X(10900.0) X(11100.0) \
    X(11300.0) X(11500.0) X(11800.0) X(12000.0) X(12200.0) X(12500.0) X(12700.0) X(12900.0) X(13200.0) X(13500.0) \
    X(13700.0) X(14000.0) X(14300.0) X(14500.0) X(14800.0) X(15100.0) X(15400.0) X(15700.0) X(16000.0) X(16300.0) \
    X(16600.0) X(17000.0) X(17300.0) X(17600.0) X(18000.0) X(18300.0) X(18700.0) X(19000.0) X(19400.0) X(19800.0)

// Token pasting adds the f suffix, so X(19.7) becomes 19.7f. One list feeds both arrays, so the
// float axis and the double axis cannot drift apart.
#define LUMBRA_AS_FLOAT(v) v##f,
#define LUMBRA_AS_DOUBLE(v) v,

// Entry 360 is 20.2 kHz on the axis, but the response is evaluated at 20 kHz there.
const float gFreqTable[kFreqCount] = {LUMBRA_FREQ_AXIS(LUMBRA_AS_FLOAT) 20200.0f};
// These are double literals and not widened floats, so most entries differ from gFreqTable in
// their low bits.
const double gEvalFreqTable[kFreqCount] = {LUMBRA_FREQ_AXIS(LUMBRA_AS_DOUBLE) 20000.0};
// The count as a variable, for code that takes it at run time rather than as kFreqCount.
const int gFreqTableCount = kFreqCount;

#undef LUMBRA_AS_FLOAT
#undef LUMBRA_AS_DOUBLE
#undef LUMBRA_FREQ_AXIS

// The entries rise strictly, which NearestIndex-style searches need. Fewer initialisers than
// kQCount would leave zeros at the end with no compile error; more would not compile.
const float gQTable[kQCount] = {
    0.4f, 0.42f, 0.45f, 0.47f, 0.5f, 0.53f, 0.56f, 0.59f, 0.63f, 0.67f, 0.71f, 0.75f,
    0.79f, 0.84f, 0.89f, 0.94f, 1.0f, 1.06f, 1.12f, 1.19f, 1.26f, 1.3f, 1.4f, 1.5f,
    1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f, 2.2f, 2.4f, 2.5f, 2.7f, 2.8f, 3.0f,
    3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.2f, 4.5f, 4.8f, 5.0f, 5.3f, 5.7f, 6.0f,
    6.3f, 6.7f, 7.1f, 7.6f, 8.0f, 8.5f, 9.0f, 9.5f, 10.1f, 10.7f, 11.3f, 12.0f,
    12.7f, 13.5f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f, 19.0f, 20.0f, 21.0f, 23.0f, 24.0f,
    25.0f, 27.0f, 29.0f, 30.0f, 32.0f, 34.0f, 36.0f, 38.0f, 40.0f, 43.0f, 45.0f, 48.0f,
    51.0f, 54.0f, 57.0f, 60.0f, 64.0f, 68.0f, 72.0f, 76.0f, 81.0f, 85.0f, 91.0f, 96.0f,
    102.0f, 108.0f, 114.0f, 121.0f, 128.0f,
};

// The same 29 values as the start of gQTable. ClampSlopeIndex keeps every lookup within them.
const float gSlopeTable[kSlopeCount] = {
    0.4f, 0.42f, 0.45f, 0.47f, 0.5f, 0.53f, 0.56f, 0.59f, 0.63f, 0.67f, 0.71f, 0.75f,
    0.79f, 0.84f, 0.89f, 0.94f, 1.0f, 1.06f, 1.12f, 1.19f, 1.26f, 1.3f, 1.4f, 1.5f,
    1.6f, 1.7f, 1.8f, 1.9f, 2.0f,
};

// Twenty entries that rise steadily up to 150 ms, with a last entry of 400 ms.
const float gAttackTimeTable[kAttackTimeCount] = {
    0.5f, 0.7f, 1.0f, 1.4f, 2.0f, 2.8f, 4.0f, 5.7f, 8.0f, 11.0f,
    16.0f, 23.0f, 32.0f, 45.0f, 64.0f, 90.0f, 100.0f, 120.0f, 150.0f, 400.0f,
};

// Eight multipliers.
const float gReleaseTable[kReleaseCount] = {2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f, 24.0f, 32.0f};

// The ratios run from 1.0 to 30.0 in uneven steps, and the last entry is 100.
const float gLimiterRatioTable[kLimiterRatioCount] = {
    1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.4f, 2.8f, 3.2f, 3.6f, 4.0f, 4.4f,
    4.8f, 5.2f, 5.6f, 6.0f, 6.4f, 6.8f, 7.2f, 7.6f, 8.0f, 8.4f, 9.0f, 9.6f,
    10.2f, 10.8f, 11.4f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f, 19.0f, 20.0f,
    22.0f, 24.0f, 26.0f, 30.0f, 100.0f,
};

// 81 entries from 0 to 5000 ms.
const float gReverbTimeTable[kReverbTimeCount] = {
    0.0f, 63.0f, 125.0f, 188.0f, 250.0f, 313.0f, 375.0f, 438.0f, 500.0f, 563.0f, 625.0f, 688.0f,
    750.0f, 813.0f, 875.0f, 938.0f, 1000.0f, 1063.0f, 1125.0f, 1188.0f, 1250.0f, 1313.0f, 1375.0f, 1438.0f,
    1500.0f, 1563.0f, 1625.0f, 1688.0f, 1750.0f, 1813.0f, 1875.0f, 1938.0f, 2000.0f, 2063.0f, 2125.0f, 2188.0f,
    2250.0f, 2313.0f, 2375.0f, 2438.0f, 2500.0f, 2563.0f, 2625.0f, 2688.0f, 2750.0f, 2813.0f, 2875.0f, 2938.0f,
    3000.0f, 3063.0f, 3125.0f, 3188.0f, 3250.0f, 3313.0f, 3375.0f, 3438.0f, 3500.0f, 3563.0f, 3625.0f, 3688.0f,
    3750.0f, 3813.0f, 3875.0f, 3938.0f, 4000.0f, 4063.0f, 4125.0f, 4188.0f, 4250.0f, 4313.0f, 4375.0f, 4438.0f,
    4500.0f, 4563.0f, 4625.0f, 4688.0f, 4750.0f, 4813.0f, 4875.0f, 4938.0f, 5000.0f,
};

// Steps of 0.1 from 1.0 to 2.0, then steps of 0.5 up to 20.0. RatioToIndex searches this table, so
// it must stay ascending.
const double gRatioTable[kRatioCount] = {
    1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.5,
    3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5,
    9.0, 9.5, 10.0, 10.5, 11.0, 11.5, 12.0, 12.5, 13.0, 13.5, 14.0, 14.5,
    15.0, 15.5, 16.0, 16.5, 17.0, 17.5, 18.0, 18.5, 19.0, 19.5, 20.0,
};

// Codes 1..3 give order 2 and codes 16..18 give order 8. A code of order n has n/2 (rounded down)
// nonzero sections in its gXoverQTable row; for example, code 4 (order 3) has one section.
const int gXoverOrderTable[kXoverOrderCount] = {1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8};

// Indexed by the order code itself (1..18); section k of a crossover side uses
// column k. Codes 9, 10 and 14..18 are never produced by a crossover type;
// their rows hold Butterworth sections of their order so they stay sane.
const float gXoverQTable[kXoverOrderCount][kXoverQSections] = {
    {0.0f},                                   // 0: first order, no biquad
    {0.5773f},                                // 1: 12dB Bessel
    {0.7071f},                                // 2: 12dB Butterworth
    {0.5f},                                   // 3: 12dB Link-Riley
    {0.691f},                                 // 4: 18dB Bessel
    {1.0f},                                   // 5: 18dB Butterworth
    {0.5219f, 0.8055f},                       // 6: 24dB Bessel
    {0.5412f, 1.3065f},                       // 7: 24dB Butterworth
    {0.71f, 0.71f},                           // 8: 24dB Link-Riley
    {0.618f, 1.618f},                         // 9: order 5, unused
    {0.618f, 1.618f},                         // 10: order 5, unused
    {0.5103f, 0.6112f, 1.0234f},              // 11: 36dB Bessel
    {0.5177f, 0.7071f, 1.932f},               // 12: 36dB Butterworth
    {0.5f, 1.0f, 1.0f},                       // 13: 36dB Link-Riley
    {0.555f, 0.8019f, 2.247f},                // 14: order 7, unused
    {0.555f, 0.8019f, 2.247f},                // 15: order 7, unused
    {0.5098f, 0.6013f, 0.9f, 2.5629f},        // 16: order 8, unused
    {0.5098f, 0.6013f, 0.9f, 2.5629f},        // 17: order 8, unused
    {0.5098f, 0.6013f, 0.9f, 2.5629f},        // 18: order 8, unused
};

namespace {
// Band frequencies in band order, one list per band set. Each list's length is the number of bands
// that set builds.
constexpr double kMusicFreqs[] = {20.5, 31.9, 50.6, 80.3, 125, 198, 315, 490, 721, 1240, 1920, 3050, 4940, 7550, 12000};
constexpr double kDynamicFreqs[] = {28.9, 236, 4320};
constexpr double kMicFreqs[] = {20.5, 31.9, 50.6, 80.3, 125, 198, 315, 490, 721, 1240, 1920, 3050, 4940,
                                6230, 8160, 9890, 12000, 14500, 17600, 20000};
constexpr double kEchoFreqs[] = {20.5, 51.6, 135, 354, 926, 2420, 6350};
constexpr double kReverbFreqs[] = {20.5, 51.6, 135, 354, 926, 2420, 6350};
constexpr double kMainOutFreqs[] = {20.5, 36.5, 65, 116, 206, 367, 655, 1170, 2080, 3700};
constexpr double kAroundFreqs[] = {20.5, 36.5, 65, 116, 206, 367, 655, 1170, 2080, 3700};
constexpr double kCenFreqs[] = {20.5, 36.5, 65, 116, 206, 367, 655, 1170, 2080, 3700};
constexpr double kSubFreqs[] = {20.5, 36.5, 65, 116, 206, 367, 655, 1170, 2080, 3700};
constexpr double kThreeBandFreqs[] = {28.9, 236, 4320};   // record/score and both sound-enhance EQs
constexpr double kHideFreqs[] = {20.5, 75.8, 292, 1120, 4320};  // hidden music and hidden mic

// The count comes from the array's own size, so adding or removing a frequency updates nCount
// without further edits.
template <std::size_t N>
constexpr CEqDefaultFreqs Table(const double (&a)[N])
{
    return {a, static_cast<int>(N)};
}
} // namespace

// The slot order here must match the indexes that EqDefaultFreqsOfKind returns.
const CEqDefaultFreqs gEqDefaultFreqs[kEqDefaultFreqTables] = {
    Table(kMusicFreqs), Table(kDynamicFreqs), Table(kMicFreqs), Table(kEchoFreqs),
    Table(kReverbFreqs), Table(kMainOutFreqs), Table(kAroundFreqs), Table(kCenFreqs),
    Table(kSubFreqs), Table(kThreeBandFreqs), Table(kHideFreqs),
};

// Several kinds share one slot. Any int not listed, including 10 and 11 which the enum skips,
// gives null, so callers must check before using the result.
const CEqDefaultFreqs* EqDefaultFreqsOfKind(int nKind)
{
    switch (nKind) {
    case kEqMusic: return &gEqDefaultFreqs[0];
    case kEqDynamic: return &gEqDefaultFreqs[1];
    case kEqMic: return &gEqDefaultFreqs[2];
    case kEqEcho: return &gEqDefaultFreqs[3];
    case kEqReverb: return &gEqDefaultFreqs[4];
    case kEqMainOut: return &gEqDefaultFreqs[5];
    case kEqAround: return &gEqDefaultFreqs[6];
    case kEqCen: return &gEqDefaultFreqs[7];
    case kEqSub: return &gEqDefaultFreqs[8];
    case kEqRecordScore:
    case kEqSoundEnhanceMusic:
    case kEqSoundEnhanceMic: return &gEqDefaultFreqs[9];
    case kEqHideMusic:
    case kEqHideMic: return &gEqDefaultFreqs[10];
    default: return nullptr;
    }
}

// Every process-wide value starts at 0. ResetModelGlobals sets them back to these same values.
int gCurEqPage = 0;
int gMusicLink = 0;
int gMicLink = 0;
int gMainOutLink = 0;
int gAroundLink = 0;
int gManualMode = 0;
int gSceneMode = 0;
// Zero-initialised. The columns are indexed by SoundEnhanceColumn.
std::int16_t gSoundEnhanceBandTable[kSoundEnhanceRows][3] = {};

int HoldBetweenLimits(int g, int nUpperWord, int nLowerWord)
{
    // Example: g = 150 with words 100 and 130 gives upper 100 and lower min(130, 100) = 100, so
    // the result is 100. With g = -5 and words 200 and -3, the bounds are 180 and 0, so the result
    // is 0.
    const int upper = std::clamp(nUpperWord, 0, kMaxGainIndex);
    // Crossed words: the upper one wins, so the lower bound never passes it.
    const int lower = std::min(std::clamp(nLowerWord, 0, kMaxGainIndex), upper);
    // std::clamp needs lower <= upper. The min above ensures this, and without it the call would
    // be undefined.
    return std::clamp(g, lower, upper);
}
// Stays null until the shell installs a function, and RatioToIndex checks for that before calling
// it.
ModelMessageFn gModelMessageBox = nullptr;
const char* const kBadRatioText = "错误的Ratio值";

namespace {
// There is a single listener slot, so a second registration replaces the first.
ModelChangedFn gModelChanged = nullptr;
void* gModelChangedContext = nullptr;
} // namespace

void SetModelChangedListener(ModelChangedFn fn, void* pContext)
{
    // Replaces any earlier listener. The earlier owner's later ClearModelChangedListener then does
    // nothing, because its context no longer matches.
    gModelChanged = fn;
    gModelChangedContext = pContext;
}

void ClearModelChangedListener(void* pContext)
{
    // Only the owner that installed the current listener can remove it, so an older owner's clear
    // cannot remove a newer listener.
    if (gModelChangedContext != pContext)
        return;
    gModelChanged = nullptr;
    gModelChangedContext = nullptr;
}

void NotifyModelChanged()
{
    // The null check lets setters call this whether or not a listener is installed.
    if (gModelChanged)
        gModelChanged(gModelChangedContext);
}

void ResetModelGlobals()
{
    // Resets the ints and the sound-enhance table only. The listener and gModelMessageBox keep
    // their values.
    gCurEqPage = 0;
    gMusicLink = gMicLink = gMainOutLink = gAroundLink = 0;
    gManualMode = 0;
    gSceneMode = 0;
    for (auto& row : gSoundEnhanceBandTable)
        for (auto& v : row)
            v = 0;
}

// Example: -1 and 361 both give 360, and 200 stays 200.
int ClampFreqIndex(int nIndex)
{
    // A frequency word is unsigned on the unit: 0x8000 and up (a negative
    // int16 here) lies above the axis like any value over 360.
    return (nIndex < 0 || nIndex > kMaxFreqIndex) ? kMaxFreqIndex : nIndex;
}

// Unlike frequency words, a Q or slope word below 0 goes to the bottom of the table, not the top.
int ClampQIndex(int nIndex)
{
    return nIndex < 0 ? 0 : (nIndex > kMaxQIndex ? kMaxQIndex : nIndex);
}

int ClampSlopeIndex(int nIndex)
{
    return nIndex < 0 ? 0 : (nIndex > kMaxSlopeIndex ? kMaxSlopeIndex : nIndex);
}

// Example: FreqAt(-5) reads entry 360, which is 20200 Hz.
double FreqAt(int nIndex)
{
    return static_cast<double>(gFreqTable[ClampFreqIndex(nIndex)]);
}

double QAt(int nIndex)
{
    return static_cast<double>(gQTable[ClampQIndex(nIndex)]);
}

double SlopeAt(int nIndex)
{
    return static_cast<double>(gSlopeTable[ClampSlopeIndex(nIndex)]);
}

// Example: index 0 is -24 dB, kGainIndexZeroDb (120) is 0 dB, and kMaxGainIndex (180) is +12 dB.
double GainIndexToDb(int nIndex)
{
    return nIndex * 0.2 - 24.0;
}

namespace {
// Nearest entry by a walk from the bottom; an exact tie goes to the upper entry.
template <typename T>
int NearestIndex(const T* table, int count, double v, bool clampTop)
{
    // A linear walk from index 0 that assumes the table rises. It stops at the first entry at or
    // above the value.
    for (int i = 0; i < count; ++i) {
        const double e = static_cast<double>(table[i]);
        if (e >= v) {
            // A value at or below the first entry maps to index 0.
            if (i == 0)
                return 0;
            const double below = static_cast<double>(table[i - 1]);
            // Example: for a ratio of 2.2, the first entry at or above it is 2.5 (index 11), and
            // the entry below is 2.0. Since 0.2 < 0.3, the result is index 10. Only a difference
            // that is strictly smaller picks the lower entry.
            return (v - below < e - v) ? i - 1 : i;
        }
    }
    // Reached when the value is above the last entry, and also for NaN, because every comparison
    // with NaN is false.
    return clampTop ? count - 1 : -1;
}
} // namespace

// Example: 20000 Hz lies exactly 200 Hz from both 19800 and 20200, so the tie goes up to index
// 360.
int FreqToIndex(double dFreq)
{
    return NearestIndex(gFreqTable, kFreqCount, dFreq, true);
}

int RatioToIndex(double dRatio)
{
    // 20.0 itself is index 46. Anything above it, or NaN, gives -1 and shows the bad-ratio text if
    // a hook is installed. Callers must handle -1 before indexing.
    const int n = NearestIndex(gRatioTable, kRatioCount, dRatio, false);
    if (n < 0 && gModelMessageBox)
        gModelMessageBox(kBadRatioText);
    return n;
}

double FreqToX(double dFreq, int nWidth)
{
    // Integer division: a width of 601 still gives 200 pixels per decade.
    const int decade = nWidth / 3;
    // Written as !(dFreq > 0.0) so that NaN is caught along with zero and negative values, none of
    // which log10 can take.
    if (decade <= 0 || !(dFreq > 0.0))
        return 0.0;
    // Example: with a width of 600, 20 Hz gives 0, 200 Hz gives 200 and 20 kHz gives 600. A
    // frequency below 20 Hz gives a negative x.
    return std::log10(dFreq / 20.0) * decade;
}

double YToDb(int y, int nHeight)
{
    if (nHeight < 1)
        return 12.0;
    // Example: with a height of 360, y = 0 gives +12, y = 120 gives 0 and y = 360 gives -24. The
    // result is not clamped, so y beyond the height goes below -24.
    return 12.0 - y * 36.0 / nHeight;
}

int XToFreq(int x, int nWidth)
{
    const int decade = nWidth / 3;
    if (decade <= 0)
        return 20;
    // The inverse of FreqToX: with a width of 600, x = 200 gives 200 Hz.
    double f = 20.0 * std::pow(10.0, static_cast<double>(x) / decade);
    if (f > 20000.0)
        f = 20000.0;
    if (f < 20.0)
        f = 20.0;
    // Truncates instead of rounding, so a result that pow leaves just below a whole number drops
    // by one hertz.
    return static_cast<int>(f);
}
