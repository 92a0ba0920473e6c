#pragma once
// The dynamic equaliser (module 2): three peaking bands, each with its five
// dynamics words (work type, threshold, attack, release, ratio) interleaved
// with its EQ words in the record: band b owns words 10b+1 .. 10b+10. Word 0
// of the record belongs to no one: never loaded, stored or sent, so an upload
// gives the unit back what it last read. No crossover, no EQ bypass.
//
// Archive and scan are band-major: band 0's five words (then, in the scan,
// its EQ words), band 1's, band 2's.
#include "model/audiomoduledata.h"

class CAudioDynamicEQData : public CAudioModuleData
{
public:
    static constexpr int kBands = 3;
    // Per-band parameter; the slot of band b's parameter p is kParams × b + p.
    enum EParam { WorkType, Threshold, Attack, Release, Ratio, kParams };
    static const SModuleLayout kLayout;

    CAudioDynamicEQData();

    // Band b = 0..2; another b changes nothing and reads 0.
    void SetWorkType(std::int16_t nValue, int b) { SetBandWord(WorkType, nValue, b); }
    void SetThreshold(std::int16_t nValue, int b) { SetBandWord(Threshold, nValue, b); }
    void SetAttack(std::int16_t nValue, int b) { SetBandWord(Attack, nValue, b); }
    void SetRelease(std::int16_t nValue, int b) { SetBandWord(Release, nValue, b); }
    void SetRatio(std::int16_t nValue, int b) { SetBandWord(Ratio, nValue, b); }
    std::int16_t GetWorkType(int b) const { return GetBandWord(WorkType, b); }
    std::int16_t GetThreshold(int b) const { return GetBandWord(Threshold, b); }
    std::int16_t GetAttack(int b) const { return GetBandWord(Attack, b); }
    std::int16_t GetRelease(int b) const { return GetBandWord(Release, b); }
    std::int16_t GetRatio(int b) const { return GetBandWord(Ratio, b); }
    void SetWorkTypeDirty(bool bDirty, int b) { SetBandDirty(WorkType, bDirty, b); }
    void SetThresholdDirty(bool bDirty, int b) { SetBandDirty(Threshold, bDirty, b); }
    void SetAttackDirty(bool bDirty, int b) { SetBandDirty(Attack, bDirty, b); }
    void SetReleaseDirty(bool bDirty, int b) { SetBandDirty(Release, bDirty, b); }
    void SetRatioDirty(bool bDirty, int b) { SetBandDirty(Ratio, bDirty, b); }
    bool IsWorkTypeDirty(int b) const { return IsBandDirty(WorkType, b); }
    bool IsThresholdDirty(int b) const { return IsBandDirty(Threshold, b); }
    bool IsAttackDirty(int b) const { return IsBandDirty(Attack, b); }
    bool IsReleaseDirty(int b) const { return IsBandDirty(Release, b); }
    bool IsRatioDirty(int b) const { return IsBandDirty(Ratio, b); }

    static constexpr int Slot(int nParam, int b) { return kParams * b + nParam; }

private:
    static bool IsBand(int b) { return b >= 0 && b < kBands; }
    void SetBandWord(int nParam, std::int16_t nValue, int b)
    {
        if (IsBand(b))
            SetWord(Slot(nParam, b), nValue);
    }
    std::int16_t GetBandWord(int nParam, int b) const { return IsBand(b) ? GetWord(Slot(nParam, b)) : 0; }
    void SetBandDirty(int nParam, bool bDirty, int b)
    {
        if (IsBand(b))
            SetWordDirty(Slot(nParam, b), bDirty);
    }
    bool IsBandDirty(int nParam, int b) const { return IsBand(b) && IsWordDirty(Slot(nParam, b)); }
};
