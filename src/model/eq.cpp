/*
 * Builds and drives one channel's equaliser as a vector of owned CFilter bands. Build fixes the
 * band list once, with the parametric bands first and the two crossover sides last, and later
 * calls find the sides by those end positions. SetPEQ and SetXover load image words into the bands
 * through their setters, then lower the changed flags; GetPEQ and GetXover read the same words
 * back. The summed curve adds each band's stored response, so bands must hold a current response
 * before RecomputeCurve. Serialize streams the band records in list order with no header.
 */
#include "model/eq.h"

#include "model/bytereader.h"
#include "model/bytewriter.h"

namespace {
// Kinds whose record has crossover words; Build accepts these only with bXover set.
bool KindHasXover(int nKind)
{
    return nKind == kEqMusic || (nKind >= kEqMic && nKind <= kEqRecordScore);
}

// Kinds without crossover words; Build accepts these only with bXover clear, and a kind in neither
// list builds nothing.
bool KindWithoutXover(int nKind)
{
    return nKind == kEqDynamic || (nKind >= kEqHideMusic && nKind <= kEqSoundEnhanceMic);
}

// A frequency word above the axis (compared unsigned) is taken as 360.
bool AboveAxis(std::int16_t nIndex)
{
    // A negative word such as -1 becomes 65535 in this cast and so counts as above the axis.
    return static_cast<std::uint16_t>(nIndex) > kMaxFreqIndex;
}
} // namespace

bool CEQ::Build(int nKind, int nChannel, int nCount, bool bXover, int, int)
{
    if (!m_filters.empty())
        return false;   // a set is built once
    if (bXover ? !KindHasXover(nKind) : !KindWithoutXover(nKind))
        return false;
    const CEqDefaultFreqs* defaults = EqDefaultFreqsOfKind(nKind);
    // Example: a kind with 10 default frequencies needs nCount 12 with a crossover and 10 without;
    // the sides then take band indexes 10 and 11.
    if (!defaults || nCount != defaults->nCount + (bXover ? 2 : 0))
        return false;

    for (int i = 0; i < defaults->nCount; ++i) {
        auto band = std::make_unique<CFilter>();
        CFilter& f = *band;
        // The band is stored before it is set up. Page, channel and band index are set before
        // SetFreqIndex because the image word it writes is located from them.
        m_filters.push_back(std::move(band));
        f.SetBandIndex(i);
        f.SetPageId(nKind);
        f.SetChannelIndex(nChannel);
        f.SetFreqIndex(static_cast<std::int16_t>(FreqToIndex(defaults->pFreqs[i])));
        f.CalcFreq();
        f.UpdateQValue();
    }
    if (bXover) {
        const int n = defaults->nCount;
        const std::int16_t sideType[2] = {kFilterHighPass, kFilterLowPass};
        const std::int16_t sideIndex[2] = {0, kMaxFreqIndex};   // both sides off
        for (int s = 0; s < 2; ++s) {
            auto side = std::make_unique<CFilter>();
            side->SetBandIndex(n + s);
            side->SetPageId(nKind);
            side->SetChannelIndex(nChannel);
            // The type goes in before SetXoverFreqIndex, since the side's type picks whether the
            // high-pass or the low-pass word is written.
            side->InitType(sideType[s]);
            side->SetIsPEQ(false);
            side->SetXoverFreqIndex(sideIndex[s]);
            side->SetXoverFreqValue(sideIndex[s]);
            side->CalcXoverHandle();
            side->RecomputeCurve();
            m_filters.push_back(std::move(side));
        }
        m_bHasXover = true;
    }
    return true;
}

CFilter* CEQ::GetAt(int i)
{
    return (i >= 0 && i < GetSize()) ? m_filters[static_cast<std::size_t>(i)].get() : nullptr;
}

const CFilter* CEQ::GetAt(int i) const
{
    return (i >= 0 && i < GetSize()) ? m_filters[static_cast<std::size_t>(i)].get() : nullptr;
}

CFilter* CEQ::GetHighPassFilter()
{
    return m_bHasXover ? GetAt(GetSize() - 2) : nullptr;
}

CFilter* CEQ::GetLowPassFilter()
{
    return m_bHasXover ? GetAt(GetSize() - 1) : nullptr;
}

const CFilter* CEQ::GetHighPassFilter() const
{
    return m_bHasXover ? GetAt(GetSize() - 2) : nullptr;
}

const CFilter* CEQ::GetLowPassFilter() const
{
    return m_bHasXover ? GetAt(GetSize() - 1) : nullptr;
}

int CEQ::GetBandIndex(int i) const
{
    const CFilter* f = GetAt(i);
    return f ? f->GetBandIndex() : -1;
}

int CEQ::ParametricCount() const
{
    return GetSize() - (m_bHasXover ? 2 : 0);
}

bool CEQ::SetPEQ(const std::int16_t rec[5], int b)
{
    if (b < 0 || b >= ParametricCount())
        return false;
    CFilter& f = *m_filters[static_cast<std::size_t>(b)];
    f.SetIsPEQ(true);
    f.InitType(rec[0]);
    f.SetFreqIndex(rec[1]);
    // Example: a word of -1 reads as 65535, above the axis, so the band is set again to 360 and
    // that value is also written to the image.
    if (AboveAxis(rec[1]))
        f.SetFreqIndex(kMaxFreqIndex);   // band and image word both end at 360
    f.SetGainIndex(rec[2]);
    f.SetQIndex(rec[3]);
    f.SetSlopeIndex(rec[4]);
    // Provisional flag from the type; UpdateGain then replaces it according to whether the gain
    // index is the 0 dB index.
    f.m_bBypass = rec[0] == kFilterOff ? 1 : 0;
    f.UpdateType();
    f.UpdateGain();   // the gain decides the bypass flag in the end
    f.UpdateFreq();
    f.UpdateBypass();
    // Off and peak bands take their width from the Q table; shelves put the slope table value into
    // the same field through UpdateSlope.
    if (rec[0] == kFilterOff || rec[0] == kFilterPeak)
        f.UpdateQ();
    else
        f.UpdateSlope();
    f.CalcBandHandle();
    f.RecomputeCurve();
    // A load never causes frames to be sent.
    f.SetTypeDirty(false);
    f.SetFreqDirty(false);
    f.SetGainDirty(false);
    f.SetQDirty(false);
    f.SetSlopeDirty(false);
    return true;
}

void CEQ::LoadXoverSide(CFilter& side, std::int16_t nType, std::int16_t nIndex, bool bHighPass)
{
    side.SetIsPEQ(false);
    // SetXoverType rejects types outside the crossover list and, when it does, writes nothing and
    // raises no flag.
    if (!side.SetXoverType(nType)) {
        // A type the crossover lists do not have: kept as the unit sent it,
        // and the side is shown off.
        side.m_nXoverType = nType;
        side.WriteXoverWord(false, nType);
        side.m_bBypass = 1;
    } else {
        side.m_bBypass = nType == 0 ? 1 : 0;
    }
    side.SetXoverFreqIndex(nIndex);
    if (AboveAxis(nIndex))
        side.SetXoverFreqIndex(kMaxFreqIndex);
    if (bHighPass) {
        side.UpdateHPFFreq();
        side.UpdateLPFFreq();
        side.UpdateHPFType();
    } else {
        side.UpdateLPFType();
    }
    side.CalcXoverHandle();
    side.RecomputeCurve();
    // The setters above raised both flags; lowering them keeps a load from causing frames to be
    // sent.
    side.SetXoverTypeDirty(false);
    side.SetXoverFreqDirty(false);
}

bool CEQ::SetXover(const std::int16_t rec[4])
{
    CFilter* hp = GetHighPassFilter();
    CFilter* lp = GetLowPassFilter();
    if (!hp || !lp)
        return false;
    // Record order is high-pass type and frequency, then low-pass type and frequency, the same
    // order GetXover writes.
    LoadXoverSide(*hp, rec[0], rec[1], true);
    LoadXoverSide(*lp, rec[2], rec[3], false);
    return true;
}

bool CEQ::GetPEQ(std::int16_t rec[5], int b) const
{
    if (b < 0 || b >= ParametricCount())
        return false;
    const CFilter& f = *m_filters[static_cast<std::size_t>(b)];
    rec[0] = f.GetType();
    rec[1] = f.GetFreqIndex();
    rec[2] = f.GetGainIndex();
    rec[3] = f.GetQIndex();
    rec[4] = f.GetSlopeIndex();
    return true;
}

bool CEQ::GetXover(std::int16_t rec[4]) const
{
    const CFilter* hp = GetHighPassFilter();
    const CFilter* lp = GetLowPassFilter();
    if (!hp || !lp)
        return false;
    rec[0] = hp->GetXoverType();
    rec[1] = hp->GetXoverFreqIndex();
    rec[2] = lp->GetXoverType();
    rec[3] = lp->GetXoverFreqIndex();
    return true;
}

void CEQ::SetFilterDirty(bool b, int i)
{
    if (CFilter* f = GetAt(i))
        f->SetAllDirty(b);
}

void CEQ::CopyFrom(const CEQ& other)
{
    // Only the shared leading bands are copied; extra bands in either set are left as they are.
    const int n = GetSize() < other.GetSize() ? GetSize() : other.GetSize();
    for (int i = 0; i < n; ++i)
        m_filters[static_cast<std::size_t>(i)]->CopyFrom(*other.m_filters[static_cast<std::size_t>(i)]);
}

bool CEQ::SetCurveRect(const CRect& rcPlot)
{
    const int w = rcPlot.Width();
    const int h = rcPlot.Height();
    if (w < 3 || h < 1)
        return false;
    m_nCurveHeight = h;
    m_nCurveWidth = w;
    for (int i = 0; i < kFreqCount; ++i) {
        m_ptCurve[i].x = static_cast<float>(FreqToX(static_cast<double>(gFreqTable[i]), w) + kPlotLeft);
        // Until RecomputeCurve runs, every point sits at mid height.
        m_ptCurve[i].y = static_cast<float>(h / 2);
    }
    for (auto& f : m_filters)
        f->SetCurveRect(rcPlot);
    return true;
}

void CEQ::RecomputeCurve()
{
    for (int i = 0; i < kFreqCount; ++i) {
        double sum = 0.0;
        // Each band's response is in dB, so adding them gives the dB of the cascaded gains; the
        // crossover sides are included.
        for (const auto& f : m_filters)
            sum += f->GetResponse()[i];
        m_ptCurve[i].y = static_cast<float>(DbToY(sum, m_nCurveHeight) + kPlotTop);
    }
}

void CEQ::RecomputeBandCurve(int b)
{
    // Replaces the summed curve with this one band's response; the next RecomputeCurve restores
    // the sum.
    const CFilter* f = GetAt(b);
    if (!f)
        return;
    for (int i = 0; i < kFreqCount; ++i)
        m_ptCurve[i].y = static_cast<float>(DbToY(f->GetResponse()[i], m_nCurveHeight) + kPlotTop);
}

void CEQ::Serialize(CByteWriter& ar)
{
    // Writing a band also clears its changed flags and recomputes its handle and curve.
    for (auto& f : m_filters)
        f->Serialize(ar);
}

bool CEQ::Serialize(CByteReader& ar)
{
    // Checked for all bands before any is read, so a short buffer leaves every band unchanged; for
    // example, 12 bands need 816 bytes.
    if (ar.Remaining() < static_cast<std::size_t>(CFilter::kRecordSize) * m_filters.size())
        return false;
    for (auto& f : m_filters)
        if (!f->Serialize(ar))
            return false;
    return true;
}
