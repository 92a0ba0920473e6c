#pragma once
// Module 25, the unit's volume settings: current, maximum and initial
// microphone, music and effect volumes, the "Mode Alone Volume" switch and a
// carried reserved word. A module of the family without an equaliser: each
// word is its record word, mirrored by its setter with a changed flag, loaded,
// stored and written into the mode file (22 bytes, word order).
#include "model/audiomoduledata.h"

class CAudioVolSettingData : public CAudioModuleData
{
public:
    enum ESlot {
        MicVolume,
        MusicVolume,
        EffectVolume,
        MaxMicVolume,
        MaxMusicVolume,
        MaxEffectVolume,
        InitMicVolume,
        InitMusicVolume,
        InitEffectVolume,
        ModeAloneVolume,
        Word10,
        SlotCount,
    };
    static const SModuleLayout kLayout;

    CAudioVolSettingData() : CAudioModuleData(kLayout, 0) {}

    LUMBRA_MODULE_PARAM(MicVolume, MicVolume)
    LUMBRA_MODULE_PARAM(MusicVolume, MusicVolume)
    LUMBRA_MODULE_PARAM(EffectVolume, EffectVolume)
    LUMBRA_MODULE_PARAM(MaxMicVolume, MaxMicVolume)
    LUMBRA_MODULE_PARAM(MaxMusicVolume, MaxMusicVolume)
    LUMBRA_MODULE_PARAM(MaxEffectVolume, MaxEffectVolume)
    LUMBRA_MODULE_PARAM(InitMicVolume, InitMicVolume)
    LUMBRA_MODULE_PARAM(InitMusicVolume, InitMusicVolume)
    LUMBRA_MODULE_PARAM(InitEffectVolume, InitEffectVolume)
    LUMBRA_MODULE_PARAM(ModeAloneVolume, ModeAloneVolume)
    LUMBRA_MODULE_PARAM(Word10, Word10)
};
