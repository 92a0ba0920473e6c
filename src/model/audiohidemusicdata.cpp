#include "model/audiohidemusicdata.h"

namespace {
constexpr SModuleWord kWords[] = {{"EqBypass", 0}};
// Hidden music layout: bypass at word 0, then five bands from word 1, five words apart, with no
// crossover.
constexpr SModuleEqPart kEq[] = {
    {.m_nKind = kEqHideMusic, .m_nBandCount = 5, .m_bXover = false,
     .m_nXoverWord = -1, .m_nFirstBandWord = 1, .m_nBandStride = 5},
};
} // namespace

// Module 22 with one channel and no scan order.
constinit const SModuleLayout CAudioHideMusicData::kLayout = {22, 1, kWords, kEq, {}};
