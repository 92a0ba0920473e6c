#pragma once
// One installer-level microphone EQ (module 23 + channel; channel 0 MIC A,
// 1 MIC B): an EQ bypass word and five peaking bands, no crossover. Record of
// 26 words: word 0 bypass, band b at words 1 + 5b .. 5 + 5b. Mode-file part
// (hidden preset): 342 bytes.
#include "model/audiomoduledata.h"

class CAudioHideMICData : public CAudioModuleData
{
public:
    enum ESlot { EqBypass, SlotCount };
    static constexpr int kChannels = 2;
    static const SModuleLayout kLayout;

    explicit CAudioHideMICData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
};
