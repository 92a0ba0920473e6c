/*
 * Maps each volume-setting slot to record words 0..10 of module 25 in the same order, with one
 * channel and no EQ part. The static_assert keeps the table and ESlot the same length.
 */
#include "model/audiovolsettingdata.h"

namespace {
const SModuleWord kWords[] = {
    {"MicVolume", 0},       {"MusicVolume", 1},     {"EffectVolume", 2},
    {"MaxMicVolume", 3},    {"MaxMusicVolume", 4},  {"MaxEffectVolume", 5},
    {"InitMicVolume", 6},   {"InitMusicVolume", 7}, {"InitEffectVolume", 8},
    {"ModeAloneVolume", 9}, {"Word10", 10},
};
static_assert(std::size(kWords) == CAudioVolSettingData::SlotCount);
} // namespace

constinit const SModuleLayout CAudioVolSettingData::kLayout = {25, 1, kWords, {}, {}};
