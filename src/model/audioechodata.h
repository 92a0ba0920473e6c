#pragma once
// One echo unit (module 5 echo A, module 6 echo B): wet and dry levels and
// polarities, pre-delay, delay, repeat, the right-channel delays, the EQ
// bypass and a 7-band EQ with crossover on the echo signal.
//
// The mode file has always carried the direct volume before the effect
// polarity (words 0, 2, 1, 3, …); the slots follow that archive order so
// that files written by earlier versions read back unchanged.
#include "model/audiomoduledata.h"

class CAudioEchoData : public CAudioModuleData
{
public:
    // Slots in archive order (words 0, 2, 1, 3, 4, 5, 6, 7, 8, 13).
    enum ESlot {
        EffectVolume,
        DirectVolume,
        EffectPhase,
        DirectPhase,
        PreDelay,
        Delay,
        Repeat,
        RightPreDelay,
        RightDelay,
        EqBypass,
        SlotCount,
    };
    static const SModuleLayout kLayout;
    static constexpr int kPeakingBands = 7;

    explicit CAudioEchoData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_MODULE_PARAM(EffectVolume, EffectVolume)
    LUMBRA_MODULE_PARAM(EffectPhase, EffectPhase)
    LUMBRA_MODULE_PARAM(DirectVolume, DirectVolume)
    LUMBRA_MODULE_PARAM(DirectPhase, DirectPhase)
    LUMBRA_MODULE_PARAM(PreDelay, PreDelay)
    LUMBRA_MODULE_PARAM(Delay, Delay)
    LUMBRA_MODULE_PARAM(Repeat, Repeat)
    LUMBRA_MODULE_PARAM(RightPreDelay, RightPreDelay)
    LUMBRA_MODULE_PARAM(RightDelay, RightDelay)
    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
};
