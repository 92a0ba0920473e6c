#include "model/audiodynamiceqdata.h"

namespace {
// Band-major: work type, threshold, attack, release, ratio of each band.
const SModuleWord kWords[] = {
    {"WorkType0", 1},  {"Threshold0", 7},  {"Attack0", 8},  {"Release0", 9},  {"Ratio0", 10},
    {"WorkType1", 11}, {"Threshold1", 17}, {"Attack1", 18}, {"Release1", 19}, {"Ratio1", 20},
    {"WorkType2", 21}, {"Threshold2", 27}, {"Attack2", 28}, {"Release2", 29}, {"Ratio2", 30},
};
static_assert(std::size(kWords) == CAudioDynamicEQData::kParams * CAudioDynamicEQData::kBands);
// Three bands, ten words apart, band b's EQ words at 10b+2 .. 10b+6.
const SModuleEqPart kEq[] = {
    {.m_nKind = kEqDynamic, .m_nBandCount = CAudioDynamicEQData::kBands, .m_bXover = false,
     .m_nXoverWord = -1, .m_nFirstBandWord = 2, .m_nBandStride = 10},
};
// Each band's dynamics words before its EQ words; word 0 is not sent.
const int kScan[] = {1, 7, 8, 9, 10, 2, 3, 4, 5, 6,
                     11, 17, 18, 19, 20, 12, 13, 14, 15, 16,
                     21, 27, 28, 29, 30, 22, 23, 24, 25, 26};
} // namespace

constinit const SModuleLayout CAudioDynamicEQData::kLayout = {2, 1, kWords, kEq, kScan};

CAudioDynamicEQData::CAudioDynamicEQData() : CAudioModuleData(kLayout, 0)
{
    for (int b = 0; b < kBands; ++b) {
        InitWord(Slot(Threshold, b), 20);
        InitWord(Slot(Attack, b), 6);
        InitWord(Slot(Ratio, b), 1);
    }
}
