#pragma once
// The reverb (module 7): wet and dry levels and polarities, pre-delay, reverb
// time (index into gReverbTimeTable), the EQ bypass and a 7-band EQ with
// crossover on the reverb signal. One instance, channel 0.
#include "model/audiomoduledata.h"

class CAudioReverbData : public CAudioModuleData
{
public:
    // Slots in member and archive order (words 0..5, 10).
    enum ESlot {
        EffectVolume,
        EffectPhase,
        DirectVolume,
        DirectPhase,
        PreDelay,
        ReverbTime,
        EqBypass,
        SlotCount,
    };
    static const SModuleLayout kLayout;
    static constexpr int kPeakingBands = 7;

    CAudioReverbData() : CAudioModuleData(kLayout, 0) {}

    LUMBRA_MODULE_PARAM(EffectVolume, EffectVolume)
    LUMBRA_MODULE_PARAM(EffectPhase, EffectPhase)
    LUMBRA_MODULE_PARAM(DirectVolume, DirectVolume)
    LUMBRA_MODULE_PARAM(DirectPhase, DirectPhase)
    LUMBRA_MODULE_PARAM(PreDelay, PreDelay)
    LUMBRA_MODULE_PARAM(ReverbTime, ReverbTime)
    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
};
