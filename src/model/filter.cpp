#include "model/filter.h"

#include <cmath>
#include <numbers>

#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/conversiontool.h"
#include "model/deviceparamimage.h"

namespace {

// Where each EQ kind keeps its words: module id = base (+ channel for the
// kinds with several records), band b's five words start at first + stride*b,
// and the four crossover words (HP type, HP freq, LP type, LP freq), if any.
struct KindLayout
{
    int nKind;
    int nModuleBase;
    int nChannels;     // 1: single record, the channel plays no part
    int nFirstWord;
    int nStride;
    int nBands;        // parametric bands the record has words for
    int nXover[4];     // -1: the kind has no crossover
};

// clang-format off
constexpr KindLayout kLayouts[] = {
    // kind                module channels first stride bands crossover words
    {kEqMusic,             0,     2,       10,   5,     15,   {4, 5, 6, 7}},
    {kEqDynamic,           2,     1,       2,    10,    3,    {-1, -1, -1, -1}},
    {kEqMic,               3,     2,       15,   5,     20,   {9, 10, 11, 12}},
    {kEqEcho,              5,     2,       14,   5,     7,    {9, 10, 11, 12}},
    {kEqReverb,            7,     1,       11,   5,     7,    {6, 7, 8, 9}},
    {kEqMainOut,           8,     4,       21,   5,     10,   {16, 17, 18, 19}},
    {kEqAround,            12,    4,       21,   5,     10,   {16, 17, 18, 19}},
    {kEqCen,               16,    2,       21,   5,     10,   {16, 17, 18, 19}},
    {kEqSub,               18,    2,       21,   5,     10,   {16, 17, 18, 19}},
    {kEqRecordScore,       20,    1,       17,   5,     3,    {12, 13, 14, 15}},
    {kEqHideMusic,         22,    1,       1,    5,     5,    {-1, -1, -1, -1}},
    {kEqHideMic,           23,    2,       1,    5,     5,    {-1, -1, -1, -1}},
    {kEqSoundEnhanceMusic, 21,    1,       1,    5,     3,    {-1, -1, -1, -1}},
    {kEqSoundEnhanceMic,   21,    1,       16,   5,     3,    {-1, -1, -1, -1}},
};
// clang-format on

const KindLayout* LayoutOf(int nKind)
{
    for (const auto& l : kLayouts)
        if (l.nKind == nKind)
            return &l;
    return nullptr;
}

// Module of a kind's channel, or -1 when the channel has no record.
int ModuleOf(const KindLayout& l, int nChannel)
{
    if (l.nChannels == 1)
        return l.nModuleBase;
    if (nChannel < 0 || nChannel >= l.nChannels)
        return -1;
    return l.nModuleBase + nChannel;
}

// Crossover type -> (order code, family); type 0 "Bypass" changes neither.
struct XoverCode
{
    std::int16_t nOrder;
    std::int16_t nFamily;
};
constexpr XoverCode kXoverCodes[kXoverTypeCount] = {
    {0, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {5, 2},
    {6, 1}, {7, 2}, {8, 0}, {11, 1}, {12, 2}, {13, 0},
};

// e^-j(theta) and e^-2j(theta) at the evaluation points, theta from the
// frequency truncated to a tenth of a hertz. Constant, so computed once.
// One padding point keeps the count even, so the section loop runs in pairs
// with no tail (the pad is evaluated at 0 Hz and never read).
constexpr int kPaddedCount = kFreqCount + 1;

struct EvalTrig
{
    double c1[kPaddedCount], s1[kPaddedCount], c2[kPaddedCount], s2[kPaddedCount];
    EvalTrig() : c1(), s1(), c2(), s2()
    {
        c1[kFreqCount] = c2[kFreqCount] = 1.0;
        for (int i = 0; i < kFreqCount; ++i) {
            const double theta = std::trunc(10.0 * gEvalFreqTable[i]) * std::numbers::pi / kEvalScale;
            c1[i] = std::cos(theta);
            s1[i] = std::sin(theta);
            c2[i] = std::cos(2.0 * theta);
            s2[i] = std::sin(2.0 * theta);
        }
    }
};

const EvalTrig& Trig()
{
    static const EvalTrig trig;
    return trig;
}

// A response beyond +-400 dB means a degenerate section (a file's Q of 0, an
// absurd gain); hold it there so sums and pixels stay finite.
double FiniteDb(double v)
{
    if (std::isnan(v))
        return 0.0;
    if (v > 400.0)
        return 400.0;
    if (v < -400.0)
        return -400.0;
    return v;
}

} // namespace

// ---------------------------------------------------------------- section math

void DesignBiquad(int nType, double dFreq, double dQ, double dGainDb, double a[3], double b[3])
{
    const double w0 = 2.0 * std::numbers::pi * dFreq / kEqSampleRate;
    const double sn = std::sin(w0);
    const double cs = std::cos(w0);
    const double A = std::pow(10.0, dGainDb / 40.0);
    const double alpha = sn / (2.0 * dQ);
    const double sqA2a = 2.0 * std::sqrt(A) * alpha;

    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (nType) {
    case 0: // all-pass
        b0 = 1 - alpha; b1 = -2 * cs; b2 = 1 + alpha;
        a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha;
        break;
    case 1: // high-pass
        b0 = (1 + cs) / 2; b1 = -(1 + cs); b2 = (1 + cs) / 2;
        a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha;
        break;
    case 2: // low-pass
        b0 = (1 - cs) / 2; b1 = 1 - cs; b2 = (1 - cs) / 2;
        a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha;
        break;
    case 3: // peaking
        b0 = 1 + alpha * A; b1 = -2 * cs; b2 = 1 - alpha * A;
        a0 = 1 + alpha / A; a1 = -2 * cs; a2 = 1 - alpha / A;
        break;
    case 4: // low shelf
        b0 = A * ((A + 1) - (A - 1) * cs + sqA2a);
        b1 = 2 * A * ((A - 1) - (A + 1) * cs);
        b2 = A * ((A + 1) - (A - 1) * cs - sqA2a);
        a0 = (A + 1) + (A - 1) * cs + sqA2a;
        a1 = -2 * ((A - 1) + (A + 1) * cs);
        a2 = (A + 1) + (A - 1) * cs - sqA2a;
        break;
    case 5: // high shelf
        b0 = A * ((A + 1) + (A - 1) * cs + sqA2a);
        b1 = -2 * A * ((A - 1) + (A + 1) * cs);
        b2 = A * ((A + 1) + (A - 1) * cs - sqA2a);
        a0 = (A + 1) - (A - 1) * cs + sqA2a;
        a1 = 2 * ((A - 1) - (A + 1) * cs);
        a2 = (A + 1) - (A - 1) * cs - sqA2a;
        break;
    default:
        break;   // no caller passes another type: a flat section
    }
    b[0] = b0 / a0;
    b[1] = b1 / a0;
    b[2] = b2 / a0;
    a[0] = 1.0;
    a[1] = a1 / a0;
    a[2] = a2 / a0;
}

void DesignFirstOrder(int nType, double dFreq, double a[3], double b[3])
{
    if (nType != 1 && nType != 2)
        return;
    const double w = 2.0 * std::numbers::pi * dFreq;
    const double K = w / std::tan(std::numbers::pi * dFreq / kEqSampleRate);   // prewarped
    if (nType == 1) {
        b[0] = K / (K + w);
        b[1] = -K / (K + w);
    } else {
        b[0] = w / (K + w);
        b[1] = w / (K + w);
    }
    b[2] = 0.0;
    a[0] = 1.0;
    a[1] = (w - K) / (K + w);
    a[2] = 0.0;
}

void EvalResponse(const double a[3], const double b[3], std::complex<double> out[kFreqCount], int nScale)
{
    const EvalTrig& t = Trig();
    for (int i = 0; i < kFreqCount; ++i) {
        double c1 = t.c1[i], s1 = t.s1[i], c2 = t.c2[i], s2 = t.s2[i];
        if (nScale != kEvalScale) {
            const double theta = std::trunc(10.0 * gEvalFreqTable[i]) * std::numbers::pi / nScale;
            c1 = std::cos(theta);
            s1 = std::sin(theta);
            c2 = std::cos(2.0 * theta);
            s2 = std::sin(2.0 * theta);
        }
        const double nr = b[0] + b[1] * c1 + b[2] * c2;
        const double ni = -(b[1] * s1 + b[2] * s2);
        const double dr = a[0] + a[1] * c1 + a[2] * c2;
        const double di = -(a[1] * s1 + a[2] * s2);
        const double den = dr * dr + di * di;
        out[i] = {(nr * dr + ni * di) / den, (ni * dr - nr * di) / den};
    }
}

double Magnitude(double re, double im)
{
    return std::sqrt(re * re + im * im);
}

// ---------------------------------------------------------------- CFilter

CFilter::CFilter() = default;

bool CFilter::BandWord(int k, int& module, int& word) const
{
    const KindLayout* l = LayoutOf(m_nPageId);
    if (!l || m_nBandIndex < 0 || m_nBandIndex >= l->nBands)
        return false;
    module = ModuleOf(*l, m_nChannelIndex);
    word = l->nFirstWord + l->nStride * m_nBandIndex + k;
    return module >= 0;
}

bool CFilter::XoverWord(bool bFreq, int& module, int& word) const
{
    const KindLayout* l = LayoutOf(m_nPageId);
    if (!l || l->nXover[0] < 0)
        return false;
    module = ModuleOf(*l, m_nChannelIndex);
    word = l->nXover[(m_nType == kFilterHighPass ? 0 : 2) + (bFreq ? 1 : 0)];
    return module >= 0;
}

void CFilter::WriteBandWord(int k, std::int16_t value) const
{
    int module, word;
    if (BandWord(k, module, word))
        gDeviceParamImage.SetWord(module, word, static_cast<std::uint16_t>(value));
}

void CFilter::WriteXoverWord(bool bFreq, std::int16_t value) const
{
    int module, word;
    if (XoverWord(bFreq, module, word))
        gDeviceParamImage.SetWord(module, word, static_cast<std::uint16_t>(value));
}

// Linked microphone edits are sent once, from MIC 1: MIC 2's frequency and
// gain words are written but left unmarked. Only MIC 2's own bands: the
// other channel-1 bands (music right, Echo B) are always sent.
bool CFilter::MicLinkSuppressed() const
{
    return m_nPageId == kEqMic && gCurEqPage == kEqMic && m_nChannelIndex == 1 && gMicLink == 1;
}

void CFilter::SetFreqIndex(std::int16_t nIndex)
{
    m_nFreqIndex = nIndex;
    WriteBandWord(1, nIndex);
    m_bFreqDirty = !MicLinkSuppressed();
    NotifyModelChanged();
}

void CFilter::SetGainIndex(std::int16_t nIndex)
{
    m_nGainIndex = nIndex;
    WriteBandWord(2, nIndex);
    m_bGainDirty = !MicLinkSuppressed();
    NotifyModelChanged();
    if ((m_nPageId == kEqSoundEnhanceMusic || m_nPageId == kEqSoundEnhanceMic) && m_nBandIndex >= 0 &&
        m_nBandIndex <= 2)
        gSoundEnhanceBandTable[3 * (m_nPageId - kEqSoundEnhanceMusic) + m_nBandIndex][kSeCurrentGain] = nIndex;
}

void CFilter::SetQIndex(std::int16_t nIndex)
{
    m_nQIndex = nIndex;
    WriteBandWord(3, nIndex);
    m_bQDirty = true;
    NotifyModelChanged();
}

void CFilter::SetSlopeIndex(std::int16_t nIndex)
{
    m_nSlopeIndex = nIndex;
    WriteBandWord(4, nIndex);
    m_bSlopeDirty = true;
    NotifyModelChanged();
}

bool CFilter::SetType(std::int16_t nType)
{
    if (nType < kFilterOff || nType > kFilterHighShelf)
        return false;
    m_nType = nType;
    m_bBypass = nType == kFilterOff ? 1 : 0;
    WriteBandWord(0, nType);
    m_bTypeDirty = true;
    NotifyModelChanged();
    RecomputeCurve();
    return true;
}

bool CFilter::SetXoverType(std::int16_t nType)
{
    if (nType < 0 || nType >= kXoverTypeCount)
        return false;
    m_nXoverType = nType;
    WriteXoverWord(false, nType);
    m_bXoverTypeDirty = true;
    NotifyModelChanged();
    m_bBypass = nType == 0 ? 1 : 0;
    if (nType != 0) {
        m_nXoverOrder = kXoverCodes[nType].nOrder;
        m_nXoverFamily = kXoverCodes[nType].nFamily;
    }
    RecomputeCurve();
    return true;
}

void CFilter::SetXoverFreqIndex(std::int16_t nIndex)
{
    m_nXoverFreqIndex = nIndex;
    WriteXoverWord(true, nIndex);
    m_bXoverFreqDirty = true;
    NotifyModelChanged();
}

double CFilter::CalcFreq()
{
    m_dFreq = FreqAt(m_nFreqIndex);
    return m_dFreq;
}

double CFilter::CalcGain()
{
    m_dGain = GainIndexToDb(m_nGainIndex);
    return m_dGain;
}

double CFilter::CalcQ()
{
    m_dQ = QAt(m_nQIndex);
    return m_dQ;
}

void CFilter::SetXoverFreqValue(std::int16_t nIndex)
{
    m_dXoverFreq = FreqAt(nIndex);
}

double CFilter::CalcXoverFreq()
{
    m_dXoverFreq = FreqAt(m_nXoverFreqIndex);
    return m_dXoverFreq;
}

void CFilter::UpdateGain()
{
    m_dGain = GainIndexToDb(m_nGainIndex);
    m_bBypass = m_nGainIndex == kGainIndexZeroDb ? 1 : 0;
    if (m_bPEQ)
        CalcBandHandle();
    RecomputeCurve();
}

void CFilter::UpdateFreq()
{
    if (m_bPEQ)
        CalcBandHandle();
    else
        CalcXoverHandle();
    RecomputeCurve();
}

void CFilter::UpdateQ()
{
    m_dQ = QAt(m_nQIndex);
    RecomputeCurve();
}

void CFilter::UpdateSlope()
{
    m_dQ = SlopeAt(m_nSlopeIndex);
    RecomputeCurve();
}

void CFilter::UpdateHPFFreq()
{
    CalcXoverHandle();
    RecomputeCurve();
}

void CFilter::UpdateLPFFreq()
{
    CalcXoverHandle();
    RecomputeCurve();
}

void CFilter::SetAllDirty(bool b)
{
    m_bTypeDirty = m_bFreqDirty = m_bGainDirty = m_bQDirty = m_bSlopeDirty = b;
    m_bXoverTypeDirty = m_bXoverFreqDirty = b;
    if (b)
        NotifyModelChanged();
}

bool CFilter::IsAnyDirty() const
{
    return m_bTypeDirty || m_bFreqDirty || m_bGainDirty || m_bQDirty || m_bSlopeDirty || m_bXoverTypeDirty ||
           m_bXoverFreqDirty;
}

void CFilter::ClearInteractionFlags()
{
    m_bHot = m_bHoverAux1 = m_bHoverAux2 = m_bDragging = m_bDragAux = m_bQEdit = false;
}

void CFilter::CopyFrom(const CFilter& other)
{
    m_bPEQ = other.m_bPEQ;
    m_nType = other.m_nType;
    m_nFreqIndex = other.m_nFreqIndex;
    m_nGainIndex = other.m_nGainIndex;
    m_nQIndex = other.m_nQIndex;
    m_nSlopeIndex = other.m_nSlopeIndex;
    m_dFreq = other.m_dFreq;
    m_dQ = other.m_dQ;
    m_dGain = other.m_dGain;
    m_nReserved = other.m_nReserved;
    m_nXoverType = other.m_nXoverType;
    m_nXoverFreqIndex = other.m_nXoverFreqIndex;
    m_nXoverFamily = other.m_nXoverFamily;
    m_nXoverOrder = other.m_nXoverOrder;
    m_dXoverFreq = other.m_dXoverFreq;
    m_nReservedA = other.m_nReservedA;
    m_nReservedB = other.m_nReservedB;
    m_bBypass = other.m_bBypass;
    if (m_bPEQ)
        CalcBandHandle();
    else
        CalcXoverHandle();
    RecomputeCurve();
}

void CFilter::Serialize(CByteWriter& ar)
{
    ar.WriteInt32(m_bPEQ);
    ar.WriteInt16(m_nType);
    ar.WriteInt16(m_nFreqIndex);
    ar.WriteInt16(m_nGainIndex);
    ar.WriteInt16(m_nQIndex);
    ar.WriteInt16(m_nSlopeIndex);
    ar.WriteDouble(m_dFreq);
    ar.WriteDouble(m_dQ);
    ar.WriteDouble(m_dGain);
    ar.WriteInt32(m_nReserved);
    ar.WriteInt16(m_nXoverType);
    ar.WriteInt16(m_nXoverFreqIndex);
    ar.WriteInt16(m_nXoverFamily);
    ar.WriteInt16(m_nXoverOrder);
    ar.WriteInt16(m_nSpare);
    ar.WriteDouble(m_dXoverFreq);
    ar.WriteInt16(m_nReservedA);
    ar.WriteInt16(m_nReservedB);
    ar.WriteInt32(m_bBypass);

    SetAllDirty(false);
    if (m_bPEQ)
        CalcBandHandle();
    else
        CalcXoverHandle();
    RecomputeCurve();
}

bool CFilter::Serialize(CByteReader& ar)
{
    // All or nothing: a short record leaves the band as it was.
    if (ar.Remaining() < static_cast<std::size_t>(kRecordSize))
        return false;
    std::int32_t bPEQ, nReserved, bBypass;
    std::int16_t nType, nFreq, nGain, nQ, nSlope, nXType, nXFreq, nXFamily, nXOrder, nSpare, nResA, nResB;
    double dFreq, dQ, dGain, dXFreq;
    ar.ReadInt32(bPEQ);
    ar.ReadInt16(nType);
    ar.ReadInt16(nFreq);
    ar.ReadInt16(nGain);
    ar.ReadInt16(nQ);
    ar.ReadInt16(nSlope);
    ar.ReadDouble(dFreq);
    ar.ReadDouble(dQ);
    ar.ReadDouble(dGain);
    ar.ReadInt32(nReserved);
    ar.ReadInt16(nXType);
    ar.ReadInt16(nXFreq);
    ar.ReadInt16(nXFamily);
    ar.ReadInt16(nXOrder);
    ar.ReadInt16(nSpare);
    ar.ReadDouble(dXFreq);
    ar.ReadInt16(nResA);
    ar.ReadInt16(nResB);
    if (!ar.ReadInt32(bBypass))
        return false;

    m_bPEQ = bPEQ;
    m_nType = nType;
    m_nFreqIndex = nFreq;
    m_nGainIndex = nGain;
    m_nQIndex = nQ;
    m_nSlopeIndex = nSlope;
    m_dFreq = dFreq;
    m_dQ = dQ;
    m_dGain = dGain;
    m_nReserved = nReserved;
    m_nXoverType = nXType;
    m_nXoverFreqIndex = nXFreq;
    m_nXoverFamily = nXFamily;
    m_nXoverOrder = nXOrder;
    m_nSpare = nSpare;
    m_dXoverFreq = dXFreq;
    m_nReservedA = nResA;
    m_nReservedB = nResB;
    m_bBypass = bBypass;

    SetAllDirty(false);
    if (m_bPEQ)
        CalcBandHandle();
    else
        CalcXoverHandle();
    RecomputeCurve();
    return true;
}

// ---------------------------------------------------------------- response

void CFilter::ZeroResponse()
{
    for (double& v : m_dResponse)
        v = 0.0;
}

// 10 log10(x) as a multiple of log2(x), which the C library computes several
// times faster; the difference is in the last bits only.
constexpr double kDbPerLog2 = 3.0102999566398119521373889472449302676818988146210854;

// Multiplies one section's power gain |H|^2 = |N|^2 / |D|^2 into power[]
// (kFreqCount + 1 entries: the last is padding).
// Summing the sections' dB is the same as taking the dB of this product, and
// a band then needs one logarithm per point however many sections it has.
void CFilter::MultiplySection(const double a[3], const double b[3], double* __restrict power)
{
    const EvalTrig& t = Trig();
    const double b0 = b[0], b1 = b[1], b2 = b[2], a1 = a[1], a2 = a[2];
    for (int i = 0; i < kPaddedCount; ++i) {
        const double nr = b0 + b1 * t.c1[i] + b2 * t.c2[i];
        const double ni = b1 * t.s1[i] + b2 * t.s2[i];
        const double dr = 1.0 + a1 * t.c1[i] + a2 * t.c2[i];
        const double di = a1 * t.s1[i] + a2 * t.s2[i];
        power[i] *= (nr * nr + ni * ni) / (dr * dr + di * di);
    }
}

void CFilter::SetResponseFromPower(const double power[kFreqCount])
{
    for (int i = 0; i < kFreqCount; ++i)
        m_dResponse[i] = FiniteDb(kDbPerLog2 * std::log2(power[i]));
}

namespace {
struct PowerBuffer
{
    double v[kPaddedCount];
    PowerBuffer()
    {
        for (double& x : v)
            x = 1.0;
    }
};
} // namespace

void CFilter::CalcPeakResponse()
{
    double a[3], b[3];
    DesignBiquad(3, FreqAt(m_nFreqIndex), m_dQ, m_dGain, a, b);
    PowerBuffer power;
    MultiplySection(a, b, power.v);
    SetResponseFromPower(power.v);
}

void CFilter::CalcShelfResponse()
{
    // m_dQ holds the slope-table value for shelves.
    double a[3], b[3];
    DesignBiquad(m_nType == kFilterHighShelf ? 5 : 4, FreqAt(m_nFreqIndex), m_dQ, m_dGain, a, b);
    PowerBuffer power;
    MultiplySection(a, b, power.v);
    SetResponseFromPower(power.v);
}

void CFilter::CalcXoverResponse(bool bHighPass)
{
    // Designed one table step below the side's index (index 0 uses entry 0).
    const int idx = ClampFreqIndex(m_nXoverFreqIndex);
    const double f = FreqAt(idx > 0 ? idx - 1 : 0);
    const int code = m_nXoverOrder;
    if (code < 0 || code >= kXoverOrderCount) {   // only a file can hold that
        ZeroResponse();
        return;
    }
    const int order = gXoverOrderTable[code];
    double a[3], b[3];
    PowerBuffer power;
    for (int k = 0; k < order / 2; ++k) {
        DesignBiquad(bHighPass ? 1 : 2, f, static_cast<double>(gXoverQTable[code][k]), 0.0, a, b);
        MultiplySection(a, b, power.v);
    }
    if (order % 2 == 1) {
        DesignFirstOrder(bHighPass ? 1 : 2, f, a, b);
        MultiplySection(a, b, power.v);
    }
    SetResponseFromPower(power.v);
}

void CFilter::CalcHPFResponse()
{
    CalcXoverResponse(true);
}

void CFilter::CalcLPFResponse()
{
    CalcXoverResponse(false);
}

void CFilter::RecomputeCurve()
{
    // The record's kind decides what a type means: the unit may send any
    // type word for a parametric band, and one that reads as a crossover
    // side is a made-up type there, not a crossover.
    if (!m_bPEQ && m_nType == kFilterHighPass) {
        if (m_bBypass || ClampFreqIndex(m_nXoverFreqIndex) == 0)
            ZeroResponse();
        else
            CalcHPFResponse();
    } else if (!m_bPEQ && m_nType == kFilterLowPass) {
        if (m_bBypass || ClampFreqIndex(m_nXoverFreqIndex) == kMaxFreqIndex)
            ZeroResponse();
        else
            CalcLPFResponse();
    } else if (m_bPEQ && m_nType == kFilterPeak) {
        CalcPeakResponse();
    } else if (m_bPEQ && (m_nType == kFilterLowShelf || m_nType == kFilterHighShelf)) {
        CalcShelfResponse();
    } else {
        // An off band has no effect whatever its bypass flag; a type the
        // unit or a file made up is shown the same way.
        ZeroResponse();
    }
    for (int i = 0; i < kFreqCount; ++i)
        m_ptCurve[i + 1].y = SafeTrunc(DbToY(m_dResponse[i], m_nCurveHeight) + kPlotTop);
}

// ---------------------------------------------------------------- geometry

bool CFilter::SetCurveRect(const CRect& rcPlot)
{
    const int w = rcPlot.Width();
    const int h = rcPlot.Height();
    if (w < 3 || h < 1)
        return false;   // keep the last valid size
    m_nCurveHeight = h;
    m_nCurveWidth = w;
    if (m_bPEQ)
        CalcBandHandle();
    else
        CalcXoverHandle();
    const int y0 = SafeTrunc(DbToY(0.0, h) + kPlotTop);
    m_ptCurve[0] = {kPlotLeft, y0};
    m_ptCurve[kCurvePoints - 1] = {w + kPlotLeft, y0};
    for (int i = 0; i < kFreqCount; ++i)
        m_ptCurve[i + 1].x = SafeTrunc(FreqToX(static_cast<double>(gFreqTable[i]), w) + kPlotLeft);
    RecomputeCurve();
    return true;
}

void CFilter::CalcXoverHandle()
{
    const int W = m_nCurveWidth;
    const int H = m_nCurveHeight;
    int l = SafeTrunc(FreqToX(FreqAt(m_nXoverFreqIndex), W) - 8);
    const int t = SafeTrunc(DbToY(0.0, H)) - 8;   // on the 0 dB line
    if (l <= -8)
        l = -8;
    int r = l + kHandleSize;
    const int b = t + kHandleSize;
    if (r > W + 8) {
        r = W + 8;
        l = r - kHandleSize;
    }
    m_rcHandle = {l + kPlotLeft, t + kPlotTop, r + kPlotLeft, b + kPlotTop};

    if (m_nType == kFilterHighPass || m_nType == kFilterLowPass) {
        m_rcLabel.top = m_rcHandle.top + 25;
        m_rcLabel.bottom = m_rcHandle.bottom + 25;
        if (m_rcHandle.right + 100 > W + kPlotLeft) {
            m_rcLabel.left = W + kPlotLeft - 100;
            m_rcLabel.right = W + kPlotLeft;
        } else {
            m_rcLabel.left = m_rcHandle.left;
            m_rcLabel.right = m_rcHandle.right + 100;
        }
    }
}

void CFilter::CalcBandHandle()
{
    const int W = m_nCurveWidth;
    const int H = m_nCurveHeight;
    int x = SafeTrunc(FreqToX(FreqAt(m_nFreqIndex), W) - 8);
    int y = SafeTrunc(DbToY(m_dGain, H) - 8);
    if (x < -8)
        x = -8;
    if (y < -8)
        y = -8;
    if (y <= 0)
        y = 0;
    int r = x + kHandleSize;
    int b = y + kHandleSize;
    if (r > W + 8) {
        r = W + 8;
        x = r - kHandleSize;
    }
    if (b > H + 8) {
        b = H + 8;
        y = b - kHandleSize;
    }
    m_rcHandle = {x + kPlotLeft, y + kPlotTop, r + kPlotLeft, b + kPlotTop};

    if (m_nType < kFilterOff || m_nType > kFilterHighShelf)
        return;   // other types keep their label box
    const int margin = (m_nType == kFilterOff || m_nType == kFilterPeak) ? 100 : 200;
    if (m_rcHandle.right + margin > W + kPlotLeft) {
        m_rcLabel.left = W + kPlotLeft - 100;
        m_rcLabel.right = W + kPlotLeft;
    } else if (m_rcHandle.left <= kPlotLeft) {
        m_rcLabel.left = m_rcHandle.left + 20;
        m_rcLabel.right = m_rcHandle.right + 200;
    } else {
        m_rcLabel.left = m_rcHandle.left;
        m_rcLabel.right = m_rcHandle.right + 180;
    }
    if (m_dGain >= 0) {
        m_rcLabel.top = m_rcHandle.top + 35;
        m_rcLabel.bottom = m_rcHandle.bottom + 85;
    } else {
        m_rcLabel.top = m_rcHandle.top - 70;
        m_rcLabel.bottom = m_rcHandle.top + 30;
    }
}

std::string CFilter::FormatLabel()
{
    std::string s;
    if (m_bPEQ) {
        s = "EQ" + std::to_string(m_nBandIndex + 1) + "\n";
        s += "Fre:" + CConversionTool::FormatFixed(FreqAt(m_nFreqIndex), 1) + "Hz\n";
        if (m_nType == kFilterOff || m_nType == kFilterPeak)
            s += "Q:" + CConversionTool::FormatFixed(QAt(m_nQIndex), 2) + "\n";
        else if (m_nType == kFilterLowShelf || m_nType == kFilterHighShelf)
            s += "Q:" + CConversionTool::FormatFixed(SlopeAt(m_nSlopeIndex), 2) + "\n";
        std::string gain = CConversionTool::FormatFixed(m_dGain, 1);
        if (gain == "-0.0")
            gain = "0.0";
        s += "Gain:" + gain + "dB";
    } else {
        s = (m_nType == kFilterHighPass ? "HPF:" : "LPF:") +
            CConversionTool::FormatFixed(FreqAt(m_nXoverFreqIndex), 1) + "Hz";
    }
    m_strLabel = s;
    return s;
}

void CFilter::BeginDrag(CPoint pt)
{
    const CPoint c = m_rcHandle.CenterPoint();
    m_ptDragOffset = {pt.x - c.x, pt.y - c.y};
}

bool CFilter::DragBand(CPoint pt)
{
    if (!m_bPEQ)
        return false;
    const int W = m_nCurveWidth;
    const int H = m_nCurveHeight;
    int x = pt.x - m_ptDragOffset.x - kPlotLeft;
    int y = pt.y - m_ptDragOffset.y - kPlotTop;
    if (x <= 0)
        x = 0;
    else if (x >= W)
        x = W;
    if (y <= 0)
        y = 0;
    else if (y >= H)
        y = H;

    // Compare the stored indexes, so a step that only moves within one
    // table entry is not mistaken for a change (and none is dropped).
    const int oldF = m_nFreqIndex;
    const int oldG = m_nGainIndex;

    m_dFreq = XToFreq(x, W);
    m_dGain = YToDb(y, H);

    if (m_dGain > 12.0)
        m_dGain = 12.0;
    else if (m_dGain < -24.0)
        m_dGain = -24.0;
    // A sound-enhance band stays between its own row's limits as the unit
    // holds them (the image's words), like every other editor of it. The
    // band's EQ names the row, whatever page the view was told it shows.
    if ((m_nPageId == kEqSoundEnhanceMusic || m_nPageId == kEqSoundEnhanceMic) && m_nBandIndex >= 0 &&
        m_nBandIndex <= 2) {
        constexpr int kSoundEnhanceModule = 21, kFirstLimitWord = 31;
        const int row = 3 * (m_nPageId - kEqSoundEnhanceMusic) + m_nBandIndex;
        const int word = kFirstLimitWord + 2 * row;
        const int upper = static_cast<std::int16_t>(gDeviceParamImage.GetWord(kSoundEnhanceModule, word));
        const int lower = static_cast<std::int16_t>(gDeviceParamImage.GetWord(kSoundEnhanceModule, word + 1));
        m_bBypass = m_dGain == 0.0 ? 1 : 0;
        const int g = GainToIndex();
        const int held = HoldBetweenLimits(g, upper, lower);
        if (held != g)
            m_dGain = GainIndexToDb(held);
    }

    m_bBypass = m_dGain == 0.0 ? 1 : 0;
    const int newF = CalcFreqIndex();
    const int newG = GainToIndex();
    SetFreqIndex(static_cast<std::int16_t>(newF));
    SetGainIndex(static_cast<std::int16_t>(newG));
    const bool changed = newF != oldF || newG != oldG || y == 0;

    m_dFreq = FreqAt(newF);
    m_dGain = GainIndexToDb(newG);
    CalcBandHandle();
    RecomputeCurve();
    return changed;
}

bool CFilter::DragXover(CPoint pt, int /*nOtherSideIndex*/)
{
    // Only a crossover side has crossover words to move.
    if (m_bPEQ || (m_nType != kFilterHighPass && m_nType != kFilterLowPass))
        return false;
    int x = pt.x - m_ptDragOffset.x - kPlotLeft;
    if (x <= 5) {
        // At the left edge: index 0 switches a high-pass side off.
        SetXoverFreqValue(0);
        SetXoverFreqIndex(0);
        ZeroResponse();
        CalcXoverHandle();
        RecomputeCurve();
        return true;
    }
    if (x >= m_nCurveWidth)
        x = m_nCurveWidth;
    const int oldIndex = m_nXoverFreqIndex;
    const int newIndex = FreqToIndex(XToFreq(x, m_nCurveWidth));
    if (newIndex == oldIndex)
        return false;
    SetXoverFreqValue(static_cast<std::int16_t>(newIndex));
    SetXoverFreqIndex(static_cast<std::int16_t>(newIndex));
    CalcXoverHandle();
    RecomputeCurve();
    return true;
}

int CFilter::CalcFreqIndex() const
{
    return FreqToIndex(m_dFreq);
}

int CFilter::GainToIndex() const
{
    if (m_bBypass)
        return kGainIndexZeroDb;
    return SafeTrunc((m_dGain + 24.0) / 0.2 + 0.5);
}
