#pragma once
// One centre output channel (modules 16, 17; channel = scene: 0 "Sing",
// 1 "Disco"). Its record is the output channel record described with
// CAudioAroundData.
#include "model/audioarounddata.h"

class CAudioCenData : public CAudioModuleData
{
public:
    static constexpr int kChannels = 2;
    static const SModuleLayout kLayout;

    explicit CAudioCenData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_OUTPUT_CHANNEL_PARAMS

    // Words 0..15 and every band, not the EQ bypass; neither the image nor a
    // flag changes. Nothing copies between centre channels today; kept so the
    // four output classes answer the same calls.
    void CopyFrom(const CAudioCenData* pSource);
};
