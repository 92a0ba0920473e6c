#pragma once
// The record/score output (module 20, one channel): the five-source mix of the
// main outputs, a mute per side, a crossover and a 3-band EQ with bypass; no
// delay, no limiter. Record of 32 words:
//   words 0..11   levels and polarities (as an output channel), left and right mute
//   words 12..15  crossover {HP type, HP freq, LP type, LP freq}
//   word  16      EQ bypass (own word, archived after word 11)
//   words 17..31  3 peaking bands, 5 words each
// Mode-file part: 13 own words then 5 band records, 366 bytes.
#include "model/audiomoduledata.h"

class CAudioRecordScoreData : public CAudioModuleData
{
public:
    enum ESlot {
        MusicLevel,
        MusicPhase,
        MicLevel,
        MicPhase,
        EchoALevel,
        EchoAPhase,
        EchoBLevel,
        EchoBPhase,
        ReverbLevel,
        ReverbPhase,
        LeftMute,
        RightMute,
        EqBypass,
        SlotCount,
    };
    static const SModuleLayout kLayout;

    CAudioRecordScoreData() : CAudioModuleData(kLayout, 0) {}

    LUMBRA_MODULE_PARAM(MusicLevel, MusicLevel)
    LUMBRA_MODULE_PARAM(MusicPhase, MusicPhase)
    LUMBRA_MODULE_PARAM(MicLevel, MicLevel)
    LUMBRA_MODULE_PARAM(MicPhase, MicPhase)
    LUMBRA_MODULE_PARAM(EchoALevel, EchoALevel)
    LUMBRA_MODULE_PARAM(EchoAPhase, EchoAPhase)
    LUMBRA_MODULE_PARAM(EchoBLevel, EchoBLevel)
    LUMBRA_MODULE_PARAM(EchoBPhase, EchoBPhase)
    LUMBRA_MODULE_PARAM(ReverbLevel, ReverbLevel)
    LUMBRA_MODULE_PARAM(ReverbPhase, ReverbPhase)
    LUMBRA_MODULE_PARAM(LeftMute, LeftMute)
    LUMBRA_MODULE_PARAM(RightMute, RightMute)
    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
};
