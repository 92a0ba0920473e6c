#include "model/audioechodata.h"

namespace {
const SModuleWord kWords[] = {
    {"EffectVolume", 0}, {"DirectVolume", 2}, {"EffectPhase", 1},   {"DirectPhase", 3},
    {"PreDelay", 4},     {"Delay", 5},        {"Repeat", 6},        {"RightPreDelay", 7},
    {"RightDelay", 8},   {"EqBypass", 13},
};
static_assert(std::size(kWords) == CAudioEchoData::SlotCount);
// 7 peaking bands from word 14, crossover at words 9..12.
const SModuleEqPart kEq[] = {{kEqEcho, CAudioEchoData::kPeakingBands + 2, true, 9, 14, 5}};
} // namespace

constinit const SModuleLayout CAudioEchoData::kLayout = {5, 2, kWords, kEq, {}};
