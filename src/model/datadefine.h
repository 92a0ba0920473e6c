#pragma once
// Value tables, axis conversions and the small process-wide values that the
// model, the pages and the curve view share. The unit keeps every frequency,
// Q, slope, time and ratio as an index into one of these tables.
#include <cstdint>

// Plain geometry for the model (the model carries no GUI types).
struct CPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CPointF
{
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const CPointF&, const CPointF&) = default;
};

struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Centre by integer halving, as the drags measure their offset from it.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    friend bool operator==(const CRect&, const CRect&) = default;
};

// Table sizes and index ranges.
constexpr int kFreqCount = 361;
constexpr int kMaxFreqIndex = 360;
constexpr int kQCount = 101;
constexpr int kMaxQIndex = 100;
constexpr int kSlopeCount = 29;
constexpr int kMaxSlopeIndex = 28;
constexpr int kAttackTimeCount = 20;
constexpr int kReleaseCount = 8;
constexpr int kLimiterRatioCount = 41;
constexpr int kReverbTimeCount = 81;
constexpr int kRatioCount = 47;
constexpr int kXoverOrderCount = 19;   // order codes 0..18
constexpr int kXoverQSections = 5;     // columns of gXoverQTable
constexpr int kXoverTypeCount = 13;    // crossover types 0..12

// Gain words: dB = index * 0.2 - 24.
constexpr int kGainIndexZeroDb = 120;
constexpr int kMaxGainIndex = 180;

// The plot sits at (35, 10) inside the curve window; stored points carry it.
constexpr int kPlotLeft = 35;
constexpr int kPlotTop = 10;

// Band types (m_nType).
enum FilterType : int {
    kFilterOff = 0,
    kFilterPeak = 1,
    kFilterLowShelf = 2,
    kFilterHighShelf = 3,
    kFilterHighPass = 4,   // high-pass side of a crossover
    kFilterLowPass = 5,    // low-pass side of a crossover
};

// EQ kinds: the curve view's page id (gCurEqPage) and each band set's kind.
// Not the device module ids.
enum EqKind : int {
    kEqMusic = 0,
    kEqDynamic = 1,
    kEqMic = 2,
    kEqEcho = 3,
    kEqReverb = 4,
    kEqMainOut = 5,
    kEqAround = 6,
    kEqCen = 7,
    kEqSub = 8,
    kEqRecordScore = 9,
    kEqHideMusic = 12,
    kEqHideMic = 13,
    kEqSoundEnhanceMusic = 14,
    kEqSoundEnhanceMic = 15,
};

// ---- constant tables (32-bit floats are the nearest floats to the listed decimals)
extern const float gFreqTable[kFreqCount];          // 19.7 Hz .. 20.2 kHz, 1/36 octave
extern const int gFreqTableCount;                   // 361
extern const float gQTable[kQCount];                // 0.4 .. 128, index 16 = 1.0
extern const float gSlopeTable[kSlopeCount];        // first 29 Q values, 0.4 .. 2.0
extern const float gAttackTimeTable[kAttackTimeCount];   // ms
extern const float gReleaseTable[kReleaseCount];          // multiples of the attack time
extern const float gLimiterRatioTable[kLimiterRatioCount];
extern const float gReverbTimeTable[kReverbTimeCount];    // ms, 62.5 * index rounded half up
extern const double gRatioTable[kRatioCount];             // 1.0 .. 20.0

// Response evaluation: the axis as doubles, point 360 at 20000 Hz.
extern const double gEvalFreqTable[kFreqCount];
// Filter order by crossover order code 0..18.
extern const int gXoverOrderTable[kXoverOrderCount];
// Section Q values by order code: row c is order code c (1..18); row 0 (the
// first-order code) has no second-order section and stays zero.
extern const float gXoverQTable[kXoverOrderCount][kXoverQSections];

// Default band frequencies of each band set, in band order.
struct CEqDefaultFreqs
{
    const double* pFreqs;
    int nCount;
};
constexpr int kEqDefaultFreqTables = 11;
extern const CEqDefaultFreqs gEqDefaultFreqs[kEqDefaultFreqTables];
// The table a kind builds from, or null for a kind without bands.
const CEqDefaultFreqs* EqDefaultFreqsOfKind(int nKind);

// ---- process-wide values (plain ints, UI thread; ResetModelGlobals restores them)
extern int gCurEqPage;     // EQ page id of the shown page (an EqKind)
extern int gMusicLink;     // 1: the two channels of that path are edited together
extern int gMicLink;
extern int gMainOutLink;
extern int gAroundLink;
extern int gManualMode;    // 1 Manual, 0 Auto
extern int gSceneMode;     // the scene word as sent: 0 Sing, 1 Disco (anything else counts as Sing)

// Sound enhance rows: music bass, middle, treble, mic bass, middle, treble.
enum SoundEnhanceColumn : int { kSeMaxGain = 0, kSeCurrentGain = 1, kSeMaxDecay = 2 };
constexpr int kSoundEnhanceRows = 6;
extern std::int16_t gSoundEnhanceBandTable[kSoundEnhanceRows][3];
// Gain index g held between a sound-enhance band's two limit words, as every
// editor of those bands holds it: each word first held inside the gain table
// (the unit may send anything; a negative word is the bottom of the table),
// then g clamped between them. Where the words cross (upper below lower) the
// upper one wins: every gain is held at it, so no gain above the unit's
// upper word is ever stored. A held gain holds to itself, so a control that
// shows it and reports it again keeps it.
int HoldBetweenLimits(int g, int nUpperWord, int nLowerWord);

// The model cannot show a box itself; the shell installs this so the few
// model failures meant for the user reach the prompt layer. Null: silent.
using ModelMessageFn = void (*)(const char* utf8Text);
extern ModelMessageFn gModelMessageBox;
extern const char* const kBadRatioText;   // "错误的Ratio值"

// The link sends every changed parameter as soon as it can; setters call
// NotifyModelChanged after marking a word, and the link installs the
// listener (UI thread, like every setter). Null: nobody listens.
using ModelChangedFn = void (*)(void* pContext);
void SetModelChangedListener(ModelChangedFn fn, void* pContext);
// Removes the listener if it is still the one installed with pContext.
void ClearModelChangedListener(void* pContext);
void NotifyModelChanged();

// Back to the start values (tests; nothing else needs it).
void ResetModelGlobals();

// ---- bounds-safe table access. Words from the unit or a file are kept as
// they came; only the lookups are clamped. Frequency words compare unsigned,
// so 0x8000..0xFFFF count as above 360.
int ClampFreqIndex(int nIndex);
int ClampQIndex(int nIndex);
int ClampSlopeIndex(int nIndex);
double FreqAt(int nIndex);     // gFreqTable, widened
double QAt(int nIndex);        // gQTable, widened
double SlopeAt(int nIndex);    // gSlopeTable, widened
double GainIndexToDb(int nIndex);   // index * 0.2 - 24

// ---- lookups and axis conversions
// Nearest gFreqTable index (ties go up; above the top and NaN give 360).
int FreqToIndex(double dFreq);
// Nearest gRatioTable index (ties go up); above 20.0 tells the user and gives -1.
int RatioToIndex(double dRatio);
// Plot y of a gain (+12 dB at 0, -24 dB at nHeight); not rounded.
inline double DbToY(double dDb, int nHeight)
{
    return static_cast<double>(nHeight) / 36.0 * (12.0 - dDb);
}
// Plot x of a frequency over three decades from 20 Hz; nWidth div 3 per decade.
// A width below 3 or a frequency that is not above 0 gives 0.
double FreqToX(double dFreq, int nWidth);
// Gain at plot y; a height below 1 gives +12.
double YToDb(int y, int nHeight);
// Whole hertz at plot x, 20..20000; a width below 3 gives 20.
int XToFreq(int x, int nWidth);

// Truncates toward zero to a pixel or an index; NaN gives 0 and anything
// beyond +-1,000,000 is held there, so no non-finite value becomes an int.
inline int SafeTrunc(double v)
{
    constexpr double kLimit = 1000000.0;
    if (v != v)   // NaN
        return 0;
    if (v > kLimit)
        return static_cast<int>(kLimit);
    if (v < -kLimit)
        return -static_cast<int>(kLimit);
    return static_cast<int>(v);
}
