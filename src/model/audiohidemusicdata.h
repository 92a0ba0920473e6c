#pragma once
// The installer-level music EQ (module 22, one channel): an EQ bypass word and
// five peaking bands, no crossover. Record of 26 words: word 0 bypass, band b
// at words 1 + 5b .. 5 + 5b. Mode-file part (hidden preset): 342 bytes.
#include "model/audiomoduledata.h"

class CAudioHideMusicData : public CAudioModuleData
{
public:
    enum ESlot { EqBypass, SlotCount };
    static const SModuleLayout kLayout;

    CAudioHideMusicData() : CAudioModuleData(kLayout, 0) {}

    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
};
