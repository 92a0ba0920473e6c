/*
 * Puts the sound-enhance record into the shared module form and adds limit handling on top. Own
 * slots hold the gain step and each row's maximum gain, current and maximum decay, and two
 * three-band EQ parts hold the music and MIC bands. The limit columns of gSoundEnhanceBandTable
 * are a second copy of the limits. Loads publish into it, the two limit setters update it, and
 * StoreToImage writes record words from it. HoldGain and HoldGainsToLimits clamp with the member
 * limit words, so those must hold the wanted limits first.
 */
#include "model/audiosoundenhancedata.h"

#include <iterator>

#include "model/filter.h"

std::int16_t gGainStepIndex = 0;

namespace {
// Each current slot takes word -1, meaning it has no record word. Row r's slots are 1+3r..3+3r, so
// row 4 (MIC middle) has its maximum gain in slot 13 at word 31+2*4 = 39.
constexpr SModuleWord kWords[] = {
    {"GainStep", 0, false},
    {"MusicBassMaxGain", 31},   {"MusicBassCurrent", -1},   {"MusicBassMaxDecay", 32},
    {"MusicMiddleMaxGain", 33}, {"MusicMiddleCurrent", -1}, {"MusicMiddleMaxDecay", 34},
    {"MusicTrebleMaxGain", 35}, {"MusicTrebleCurrent", -1}, {"MusicTrebleMaxDecay", 36},
    {"MicBassMaxGain", 37},     {"MicBassCurrent", -1},     {"MicBassMaxDecay", 38},
    {"MicMiddleMaxGain", 39},   {"MicMiddleCurrent", -1},   {"MicMiddleMaxDecay", 40},
    {"MicTrebleMaxGain", 41},   {"MicTrebleCurrent", -1},   {"MicTrebleMaxDecay", 42},
};
static_assert(std::size(kWords) == CAudioSoundEnhanceData::SlotCount);
// Three bands at stride 5 take 15 words each: music uses words 1..15 and MIC uses words 16..30,
// ending just before the first limit word, 31.
constexpr SModuleEqPart kEq[] = {
    {.m_nKind = kEqSoundEnhanceMusic, .m_nBandCount = 3, .m_bXover = false,
     .m_nXoverWord = -1, .m_nFirstBandWord = 1, .m_nBandStride = 5},
    {.m_nKind = kEqSoundEnhanceMic, .m_nBandCount = 3, .m_bXover = false,
     .m_nXoverWord = -1, .m_nFirstBandWord = 16, .m_nBandStride = 5},
};

constexpr std::int16_t kDefaultMaxGain = 120;   // 0 dB
constexpr std::int16_t kDefaultCurrent = 60;
constexpr std::int16_t kDefaultMaxDecay = 60;   // −12 dB
} // namespace

// Record word order is also the scan's: gain step, music bands, MIC bands, limits.
constinit const SModuleLayout CAudioSoundEnhanceData::kLayout = {21, 1, kWords, kEq, {}};

CAudioSoundEnhanceData::CAudioSoundEnhanceData() : CAudioModuleData(kLayout, 0)
{
    // Only the limit words pass true, and those twelve are the ones the header says reach the
    // image. Each current word stays a member.
    InitWord(GainStep, 0);
    for (int r = 0; r < kRows; ++r) {
        InitWord(MaxGainSlot(r), kDefaultMaxGain, true);
        InitWord(CurrentSlot(r), kDefaultCurrent);
        InitWord(MaxDecaySlot(r), kDefaultMaxDecay, true);
    }
}

void CAudioSoundEnhanceData::SetMaxGainLimit(int nRow, std::int16_t nValue)
{
    // An out-of-range row changes nothing: not the word, not the image, not the table.
    if (nRow < 0 || nRow >= kRows)
        return;
    SetWord(MaxGainSlot(nRow), nValue);
    // Updating the table is what keeps this edit through StoreToImage, which takes the limits from
    // the table rather than from the members.
    gSoundEnhanceBandTable[nRow][kSeMaxGain] = nValue;
}

void CAudioSoundEnhanceData::SetMaxDecayLimit(int nRow, std::int16_t nValue)
{
    if (nRow < 0 || nRow >= kRows)
        return;
    SetWord(MaxDecaySlot(nRow), nValue);
    gSoundEnhanceBandTable[nRow][kSeMaxDecay] = nValue;
}

int CAudioSoundEnhanceData::HoldGain(int nRow, int g) const
{
    if (nRow < 0 || nRow >= kRows)
        return g;
    // A row outside 0..5 returns g unheld.
    return HoldBetweenLimits(g, GetWord(MaxGainSlot(nRow)), GetWord(MaxDecaySlot(nRow)));
}

void CAudioSoundEnhanceData::LoadLimitsFromImage(const CDeviceParamImage& image)
{
    // Row r's limits sit at words 31+2r and 32+2r, so row 5 reads words 41 and 42.
    const std::uint16_t* record = image.Record(GetModuleId());
    // Members only, as a load sets them.
    for (int r = 0; r < kRows; ++r) {
        InitWord(MaxGainSlot(r), static_cast<std::int16_t>(record[kFirstLimitWord + 2 * r]));
        InitWord(MaxDecaySlot(r), static_cast<std::int16_t>(record[kFirstLimitWord + 2 * r + 1]));
    }
}

bool CAudioSoundEnhanceData::HoldGainsToLimits()
{
    bool bMoved = false;
    for (int r = 0; r < kRows; ++r) {
        // Rows 0..2 are music bands 0..2, and rows 3..5 are MIC bands 0..2.
        CFilter* band = r < kBandsPerEq ? GetMusicFilter(r) : GetMicFilter(r - kBandsPerEq);
        const int g = band->GetGainIndex();
        const int held = HoldGain(r, g);
        if (held == g)
            continue;
        // Only the stored record goes out; the flag stays as the caller had it.
        const bool bDirty = band->IsGainDirty();
        band->SetGainIndex(static_cast<std::int16_t>(held));
        band->UpdateGain();
        band->SetGainDirty(bDirty);
        bMoved = true;
    }
    return bMoved;
}

void CAudioSoundEnhanceData::LoadFromImage(const CDeviceParamImage& image)
{
    const std::uint16_t* record = image.Record(GetModuleId());
    LoadOwnWords(record);
    // The copy is taken after LoadOwnWords, so it matches the loaded word.
    gGainStepIndex = GetGainStep();
    for (int r = 0; r < kRows; ++r) {
        // The table is filled from the raw record words, so after a load the table and the members
        // hold the same limits.
        gSoundEnhanceBandTable[r][kSeMaxGain] = static_cast<std::int16_t>(record[kFirstLimitWord + 2 * r]);
        gSoundEnhanceBandTable[r][kSeMaxDecay] = static_cast<std::int16_t>(record[kFirstLimitWord + 2 * r + 1]);
    }
    // Part 0 is the music EQ and part 1 the MIC EQ, matching the order of kEq.
    LoadPeakingBands(0, record);
    LoadPeakingBands(1, record);
}

void CAudioSoundEnhanceData::StoreToImage(CDeviceParamImage& image) const
{
    std::uint16_t* record = image.Record(GetModuleId());
    StoreOwnWords(record);
    // The members' limits were just stored; the unit's own (last loaded) win.
    for (int r = 0; r < kRows; ++r) {
        // This overwrites words 31..42 just written by StoreOwnWords from the members.
        record[kFirstLimitWord + 2 * r] = static_cast<std::uint16_t>(gSoundEnhanceBandTable[r][kSeMaxGain]);
        record[kFirstLimitWord + 2 * r + 1] = static_cast<std::uint16_t>(gSoundEnhanceBandTable[r][kSeMaxDecay]);
    }
    StorePeakingBands(0, record);
    StorePeakingBands(1, record);
}
