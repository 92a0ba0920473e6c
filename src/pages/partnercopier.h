#pragma once
// The copy of an edit into the partner channel of a linked pair: music left
// and right, MIC 1 and MIC 2, the left and right side of a main or surround
// output scene. What differs between the pages is only the policy: which
// channel receives the copy, and which changed flags are cleared so that the
// unit hears each edit once, on the channel it keeps as the pair's master.
#include <functional>

class CAudioModuleData;
class CFilter;

struct SPartnerPolicy
{
    // Whether the copy's changed flag is cleared: always (the copy stays on
    // the PC), never (both are sent), or only when the copy lands on a
    // right-side output channel (2, 3).
    enum EClearCopy { kClearAlways, kClearNever, kClearRightSide };
    // The partner of a channel: the other of two (1 − c) or the other side
    // of the same scene (c XOR 2).
    enum EPartner { kOtherOfTwo, kOtherSide };

    EPartner ePartner = kOtherOfTwo;
    EClearCopy eClearCopy = kClearAlways;
    // The edited channel's own flag is cleared before the copy (the MIC 2
    // page: while linked, only MIC 1's words reach the unit).
    bool bClearSource = false;

    int PartnerOf(int nChannel) const { return ePartner == kOtherSide ? (nChannel ^ 2) : 1 - nChannel; }
    bool ClearsCopy(int nTarget) const
    {
        return eClearCopy == kClearAlways || (eClearCopy == kClearRightSide && nTarget >= 2);
    }
};

// A band parameter as the band columns edit it.
enum class EBandParam { Gain, Freq, Q, Type };
// A crossover side's parameter.
enum class EXoverParam { Freq, Type };
enum class EXoverSide { HighPass, LowPass };

class CPartnerCopier
{
public:
    using ChannelFn = std::function<CAudioModuleData*(int nChannel)>;

    CPartnerCopier(SPartnerPolicy policy, ChannelFn fnChannel)
        : m_policy(policy)
        , m_fnChannel(std::move(fnChannel))
    {
    }

    const SPartnerPolicy& Policy() const { return m_policy; }

    // Each copies from channel nSource into its partner under the policy.
    // The Q copy takes the Q index of a bypass or peak band and the slope
    // index of a shelf band (the source band's type decides).
    void CopyBand(int nSource, int nBand, EBandParam eParam, bool bClearSource) const;
    void CopyXover(int nSource, EXoverSide eSide, EXoverParam eParam, bool bClearSource) const;
    void CopyWord(int nSource, int nSlot, bool bClearSource) const;

private:
    bool Pair(int nSource, CAudioModuleData*& pFrom, CAudioModuleData*& pTo, int& nTarget) const;

    SPartnerPolicy m_policy;
    ChannelFn m_fnChannel;
};

// Band-level pieces the copier and the tool bar share.
// Copies one parameter of one band into another band with the setter (image
// word written, flag raised) and the matching recompute; bClearFlag clears
// the target's flag afterwards.
void CopyBandParam(const CFilter& from, CFilter& to, EBandParam eParam, bool bClearFlag);
void CopyXoverParam(const CFilter& from, CFilter& to, EXoverSide eSide, EXoverParam eParam, bool bClearFlag);
// Clears the flag of the word a band edit raised.
void ClearBandFlag(CFilter& band, EBandParam eParam);
void ClearXoverFlag(CFilter& side, EXoverParam eParam);
