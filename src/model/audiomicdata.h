#pragma once
// One microphone channel (module 3 MIC 1, module 4 MIC 2): input level,
// feedback suppression, noise gate, limiter, the MIC link switch (meaningful
// on channel 0), the EQ bypass and a 20-band EQ with crossover. Both channels
// are complete and alike.
#include "model/audiomoduledata.h"

class CAudioMICData : public CAudioModuleData
{
public:
    // Slots in member and archive order (words 0..8, 13, 14).
    enum ESlot {
        InputLevel,
        FeedbackSuppress,
        GateThreshold,
        GateAttack,
        GateRelease,
        LimitThreshold,
        LimitAttack,
        LimitRelease,
        LimitRatio,
        Link,
        EqBypass,
        SlotCount,
    };
    static const SModuleLayout kLayout;
    static constexpr int kPeakingBands = 20;

    explicit CAudioMICData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_MODULE_PARAM(InputLevel, InputLevel)
    LUMBRA_MODULE_PARAM(FeedbackSuppress, FeedbackSuppress)
    LUMBRA_MODULE_PARAM(GateThreshold, GateThreshold)
    LUMBRA_MODULE_PARAM(GateAttack, GateAttack)
    LUMBRA_MODULE_PARAM(GateRelease, GateRelease)
    LUMBRA_MODULE_PARAM(LimitThreshold, LimitThreshold)
    LUMBRA_MODULE_PARAM(LimitAttack, LimitAttack)
    LUMBRA_MODULE_PARAM(LimitRelease, LimitRelease)
    LUMBRA_MODULE_PARAM(LimitRatio, LimitRatio)
    LUMBRA_MODULE_PARAM(Link, Link)
    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)

    // Words 0..8, the EQ bypass and every band; the link word stays the
    // target's. No image word, no flag.
    void CopyFrom(const CAudioMICData* pOther);
};
