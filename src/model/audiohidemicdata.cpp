#include "model/audiohidemicdata.h"

namespace {
constexpr SModuleWord kWords[] = {{"EqBypass", 0}};
// Hidden MIC layout: five bands from word 1, five words apart, with no crossover.
constexpr SModuleEqPart kEq[] = {{kEqHideMic, 5, false, -1, 1, 5}};
} // namespace

// Module 23 with two channels and no scan order.
constinit const SModuleLayout CAudioHideMICData::kLayout = {23, CAudioHideMICData::kChannels, kWords, kEq, {}};
