/*
 * Copies one edited parameter (a band value, a crossover side value or a raw word) from a channel
 * into its partner under an SPartnerPolicy, and clears changed flags as the policy asks. Pair
 * resolves the partner channel and both instances through the caller's lookup. The copy writes
 * through the model's setters and recompute calls, and for band and crossover copies the target's
 * curve is then recomputed. The free band functions do the per-parameter work and are also exposed
 * on their own.
 */
#include "pages/partnercopier.h"

#include "model/audiomoduledata.h"
#include "model/filter.h"

namespace {
bool IsShelf(int nType)
{
    return nType == kFilterLowShelf || nType == kFilterHighShelf;
}

CFilter* SideOf(CAudioModuleData& d, EXoverSide eSide)
{
    return eSide == EXoverSide::HighPass ? d.GetHighPassFilter() : d.GetLowPassFilter();
}
} // namespace

void ClearBandFlag(CFilter& band, EBandParam eParam)
{
    switch (eParam) {
    case EBandParam::Gain: band.SetGainDirty(false); break;
    case EBandParam::Freq: band.SetFreqDirty(false); break;
    case EBandParam::Q:
        // The Q field of a shelf band holds its slope.
        if (IsShelf(band.GetType()))
            band.SetSlopeDirty(false);
        else
            band.SetQDirty(false);
        break;
    case EBandParam::Type: band.SetTypeDirty(false); break;
    }
}

void ClearXoverFlag(CFilter& side, EXoverParam eParam)
{
    if (eParam == EXoverParam::Freq)
        side.SetXoverFreqDirty(false);
    else
        side.SetXoverTypeDirty(false);
}

void CopyBandParam(const CFilter& from, CFilter& to, EBandParam eParam, bool bClearFlag)
{
    switch (eParam) {
    case EBandParam::Gain:
        to.SetGainIndex(from.GetGainIndex());
        to.UpdateGain();
        break;
    case EBandParam::Freq:
        to.SetFreqIndex(from.GetFreqIndex());
        to.UpdateFreq();
        break;
    // This case handles its own flag and returns: ClearBandFlag would choose between the Q and
    // slope flags by the target's type, which may differ from the source type that picked the
    // copied index here.
    case EBandParam::Q:
        if (IsShelf(from.GetType())) {
            to.SetSlopeIndex(from.GetSlopeIndex());
            to.UpdateSlope();
            if (bClearFlag)
                to.SetSlopeDirty(false);
        } else {
            to.SetQIndex(from.GetQIndex());
            to.UpdateQ();
            if (bClearFlag)
                to.SetQDirty(false);
        }
        return;
    case EBandParam::Type:
        // A type the unit sent outside 0..3 is refused by the setter, so the
        // copy keeps its own type then.
        to.SetType(from.GetType());
        to.UpdateType();
        break;
    }
    if (bClearFlag)
        ClearBandFlag(to, eParam);
}

void CopyXoverParam(const CFilter& from, CFilter& to, EXoverSide eSide, EXoverParam eParam, bool bClearFlag)
{
    if (eParam == EXoverParam::Freq) {
        to.SetXoverFreqIndex(from.GetXoverFreqIndex());
        // The side only picks which recompute, HPF or LPF, follows the index copy.
        if (eSide == EXoverSide::HighPass)
            to.UpdateHPFFreq();
        else
            to.UpdateLPFFreq();
    } else {
        to.SetXoverType(from.GetXoverType());
    }
    if (bClearFlag)
        ClearXoverFlag(to, eParam);
}

// Partner examples: kOtherOfTwo sends 0 to 1, and kOtherSide sends 1 to 3. Fails with no lookup, a
// channel with no instance, or both channels resolving to the same instance, so nothing is ever
// copied onto itself.
bool CPartnerCopier::Pair(int nSource, CAudioModuleData*& pFrom, CAudioModuleData*& pTo, int& nTarget) const
{
    nTarget = m_policy.PartnerOf(nSource);
    pFrom = m_fnChannel ? m_fnChannel(nSource) : nullptr;
    pTo = m_fnChannel ? m_fnChannel(nTarget) : nullptr;
    return pFrom && pTo && pFrom != pTo;
}

void CPartnerCopier::CopyBand(int nSource, int nBand, EBandParam eParam, bool bClearSource) const
{
    CAudioModuleData *pFrom, *pTo;
    int nTarget;
    if (!Pair(nSource, pFrom, pTo, nTarget))
        return;
    CFilter* from = pFrom->GetFilter(nBand);
    CFilter* to = pTo->GetFilter(nBand);
    if (!from || !to)
        return;
    // The source flag is cleared before the copy. The target's flag follows ClearsCopy:
    // kClearRightSide clears a copy into channel 3 but not one into channel 1.
    if (bClearSource)
        ClearBandFlag(*from, eParam);
    CopyBandParam(*from, *to, eParam, m_policy.ClearsCopy(nTarget));
    pTo->RecomputeCurve();
}

void CPartnerCopier::CopyXover(int nSource, EXoverSide eSide, EXoverParam eParam, bool bClearSource) const
{
    CAudioModuleData *pFrom, *pTo;
    int nTarget;
    if (!Pair(nSource, pFrom, pTo, nTarget))
        return;
    CFilter* from = SideOf(*pFrom, eSide);
    CFilter* to = SideOf(*pTo, eSide);
    if (!from || !to)
        return;
    if (bClearSource)
        ClearXoverFlag(*from, eParam);
    CopyXoverParam(*from, *to, eSide, eParam, m_policy.ClearsCopy(nTarget));
    pTo->RecomputeCurve();
}

void CPartnerCopier::CopyWord(int nSource, int nSlot, bool bClearSource) const
{
    CAudioModuleData *pFrom, *pTo;
    int nTarget;
    if (!Pair(nSource, pFrom, pTo, nTarget))
        return;
    if (bClearSource)
        pFrom->SetWordDirty(nSlot, false);
    // Unlike the band and crossover copies, no RecomputeCurve follows a word copy.
    pTo->SetWord(nSlot, pFrom->GetWord(nSlot));
    if (m_policy.ClearsCopy(nTarget))
        pTo->SetWordDirty(nSlot, false);
}
