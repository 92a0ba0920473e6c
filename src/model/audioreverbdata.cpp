/*
 * Describes the reverb module to the shared module code: seven own slots mapped to record words,
 * and one EQ part of nine filters (the seven peaking bands plus the two crossover filters) with
 * its crossover at word 6 and its bands from word 11.
 */
#include "model/audioreverbdata.h"

namespace {
const SModuleWord kWords[] = {
    {"EffectVolume", 0}, {"EffectPhase", 1}, {"DirectVolume", 2}, {"DirectPhase", 3},
    {"PreDelay", 4},     {"ReverbTime", 5},  {"EqBypass", 10},
};
static_assert(std::size(kWords) == CAudioReverbData::SlotCount);
// 7 peaking bands from word 11, crossover at words 6..9.
const SModuleEqPart kEq[] = {
    {.m_nKind = kEqReverb, .m_nBandCount = CAudioReverbData::kPeakingBands + 2, .m_bXover = true,
     .m_nXoverWord = 6, .m_nFirstBandWord = 11, .m_nBandStride = 5},
};
} // namespace

constinit const SModuleLayout CAudioReverbData::kLayout = {7, 1, kWords, kEq, {}};
