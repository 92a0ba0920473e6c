#pragma once
// One main output channel (modules 8..11; channel = scene + 2 × side:
// 0 left "Sing", 1 left "Disco", 2 right "Sing", 3 right "Disco"). Its record
// is the output channel record described with CAudioAroundData.
#include "model/audioarounddata.h"

class CAudioMainOutData : public CAudioModuleData
{
public:
    static constexpr int kChannels = 4;
    static const SModuleLayout kLayout;

    explicit CAudioMainOutData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_OUTPUT_CHANNEL_PARAMS

    // Levels, polarities, EQ bypass and every band; not the delay, mute or
    // limiter. Neither the image nor a flag changes.
    void CopyFrom(const CAudioMainOutData* pSource);
};
