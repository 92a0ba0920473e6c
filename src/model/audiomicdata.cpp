/*
 * MIC record layout, module 3 with two channels, and a copy from one channel to another.
 */
#include "model/audiomicdata.h"

namespace {
const SModuleWord kWords[] = {
    {"InputLevel", 0},     {"FeedbackSuppress", 1}, {"GateThreshold", 2}, {"GateAttack", 3},
    {"GateRelease", 4},    {"LimitThreshold", 5},   {"LimitAttack", 6},   {"LimitRelease", 7},
    {"LimitRatio", 8},     {"Link", 13},            {"EqBypass", 14},
};
// The table length must equal SlotCount, since slot indexes pick entries from it.
static_assert(std::size(kWords) == CAudioMICData::SlotCount);
// 20 peaking bands from word 15, crossover at words 9..12.
const SModuleEqPart kEq[] = {
    {.m_nKind = kEqMic, .m_nBandCount = CAudioMICData::kPeakingBands + 2, .m_bXover = true,
     .m_nXoverWord = 9, .m_nFirstBandWord = 15, .m_nBandStride = 5},
};
} // namespace

constinit const SModuleLayout CAudioMICData::kLayout = {3, 2, kWords, kEq, {}};

void CAudioMICData::CopyFrom(const CAudioMICData* pOther)
{
    // A null or same-object source is ignored, leaving this channel unchanged.
    if (!pOther || pOther == this)
        return;
    // Every own slot except Link is copied, so this channel keeps its own Link word.
    CopyWordsFrom(*pOther, {InputLevel, FeedbackSuppress, GateThreshold, GateAttack, GateRelease,
                            LimitThreshold, LimitAttack, LimitRelease, LimitRatio, EqBypass});
    CopyEqFrom(*pOther);
}
