/*
 * Describes the record/score module to the shared module code: a slot-to-word table and one EQ
 * part with crossover and bands, combined into the layout of module 20 with one channel.
 */
#include "model/audiorecordscoredata.h"

#include <iterator>

namespace {
// Entries follow ESlot order, so EqBypass (slot 12) maps to word 16, just past the crossover words
// 12..15.
constexpr SModuleWord kWords[] = {
    {"MusicLevel", 0},  {"MusicPhase", 1},  {"MicLevel", 2},     {"MicPhase", 3},     {"EchoALevel", 4},
    {"EchoAPhase", 5},  {"EchoBLevel", 6},  {"EchoBPhase", 7},   {"ReverbLevel", 8},  {"ReverbPhase", 9},
    {"LeftMute", 10},   {"RightMute", 11},  {"EqBypass", 16},
};
static_assert(std::size(kWords) == CAudioRecordScoreData::SlotCount);
// 3 peaking bands, high-pass, low-pass.
constexpr SModuleEqPart kEq[] = {
    {.m_nKind = kEqRecordScore, .m_nBandCount = 5, .m_bXover = true,
     .m_nXoverWord = 12, .m_nFirstBandWord = 17, .m_nBandStride = 5},
};
} // namespace

constinit const SModuleLayout CAudioRecordScoreData::kLayout = {20, 1, kWords, kEq, {}};
