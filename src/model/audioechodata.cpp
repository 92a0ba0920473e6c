/*
 * Echo record layout: each slot's record word, the EQ part, and module 5 with two channels, for
 * the shared module code.
 */
#include "model/audioechodata.h"

namespace {
const SModuleWord kWords[] = {
    {"EffectVolume", 0}, {"DirectVolume", 2}, {"EffectPhase", 1},   {"DirectPhase", 3},
    {"PreDelay", 4},     {"Delay", 5},        {"Repeat", 6},        {"RightPreDelay", 7},
    {"RightDelay", 8},   {"EqBypass", 13},
};
// Keeps the word table and ESlot the same length, since slot indexes pick entries from the table.
static_assert(std::size(kWords) == CAudioEchoData::SlotCount);
// 7 peaking bands from word 14, crossover at words 9..12.
const SModuleEqPart kEq[] = {
    {.m_nKind = kEqEcho, .m_nBandCount = CAudioEchoData::kPeakingBands + 2, .m_bXover = true,
     .m_nXoverWord = 9, .m_nFirstBandWord = 14, .m_nBandStride = 5},
};
} // namespace

constinit const SModuleLayout CAudioEchoData::kLayout = {5, 2, kWords, kEq, {}};
