#pragma once
// One sub output channel (modules 18, 19; channel = scene: 0 "Sing",
// 1 "Disco"). Its record is the output channel record described with
// CAudioAroundData.
#include "model/audioarounddata.h"

class CAudioSubData : public CAudioModuleData
{
public:
    static constexpr int kChannels = 2;
    static const SModuleLayout kLayout;

    explicit CAudioSubData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_OUTPUT_CHANNEL_PARAMS

    // Words 0..15 and every band, not the EQ bypass; neither the image nor a
    // flag changes. Nothing copies between sub channels today; kept so the
    // four output classes answer the same calls.
    void CopyFrom(const CAudioSubData* pSource);
};
