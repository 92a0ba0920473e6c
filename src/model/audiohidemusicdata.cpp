#include "model/audiohidemusicdata.h"

namespace {
constexpr SModuleWord kWords[] = {{"EqBypass", 0}};
constexpr SModuleEqPart kEq[] = {{kEqHideMusic, 5, false, -1, 1, 5}};
} // namespace

constinit const SModuleLayout CAudioHideMusicData::kLayout = {22, 1, kWords, kEq, {}};
