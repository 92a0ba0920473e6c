#pragma once
// One surround output channel (modules 12..15; channel = scene + 2 × side).
//
// The four output groups (main, surround, centre, sub) share one 71-word
// record, so the surround channel is the shape the other three reuse:
//   words 0..15   own words: five source levels and polarities, delay, mute,
//                 limiter threshold, attack, release, ratio
//   words 16..19  crossover {HP type, HP freq, LP type, LP freq}
//   word  20      EQ bypass (own word, archived after word 15)
//   words 21..70  10 peaking bands, 5 words each
// The mode-file part is the 17 own words then 12 band records: 850 bytes.
#include <iterator>

#include "model/audiomoduledata.h"

namespace outputchannel {
enum ESlot {
    MusicLevel,
    MusicPhase,
    MicLevel,
    MicPhase,
    EchoALevel,
    EchoAPhase,
    EchoBLevel,
    EchoBPhase,
    ReverbLevel,
    ReverbPhase,
    Delay,
    Mute,
    LimitThreshold,
    LimitAttack,
    LimitRelease,
    LimitRatio,
    EqBypass,
    SlotCount,
};

inline constexpr SModuleWord kWords[] = {
    {"MusicLevel", 0},      {"MusicPhase", 1},   {"MicLevel", 2},      {"MicPhase", 3},
    {"EchoALevel", 4},      {"EchoAPhase", 5},   {"EchoBLevel", 6},    {"EchoBPhase", 7},
    {"ReverbLevel", 8},     {"ReverbPhase", 9},  {"Delay", 10},        {"Mute", 11},
    {"LimitThreshold", 12}, {"LimitAttack", 13}, {"LimitRelease", 14}, {"LimitRatio", 15},
    {"EqBypass", 20},
};
static_assert(std::size(kWords) == SlotCount);

constexpr int kRecordWords = 71;
constexpr int kBandCount = 12;   // 10 peaking bands, high-pass, low-pass
constexpr int kXoverWord = 16;
constexpr int kFirstBandWord = 21;
constexpr SModuleEqPart EqPart(int nKind)
{
    return {.m_nKind = nKind, .m_nBandCount = kBandCount, .m_bXover = true,
            .m_nXoverWord = kXoverWord, .m_nFirstBandWord = kFirstBandWord, .m_nBandStride = 5};
}
} // namespace outputchannel

// Set/Get/SetDirty/IsDirty for the 17 own words of an output channel.
#define LUMBRA_OUTPUT_CHANNEL_PARAMS                                   \
    LUMBRA_MODULE_PARAM(MusicLevel, outputchannel::MusicLevel)         \
    LUMBRA_MODULE_PARAM(MusicPhase, outputchannel::MusicPhase)         \
    LUMBRA_MODULE_PARAM(MicLevel, outputchannel::MicLevel)             \
    LUMBRA_MODULE_PARAM(MicPhase, outputchannel::MicPhase)             \
    LUMBRA_MODULE_PARAM(EchoALevel, outputchannel::EchoALevel)         \
    LUMBRA_MODULE_PARAM(EchoAPhase, outputchannel::EchoAPhase)         \
    LUMBRA_MODULE_PARAM(EchoBLevel, outputchannel::EchoBLevel)         \
    LUMBRA_MODULE_PARAM(EchoBPhase, outputchannel::EchoBPhase)         \
    LUMBRA_MODULE_PARAM(ReverbLevel, outputchannel::ReverbLevel)       \
    LUMBRA_MODULE_PARAM(ReverbPhase, outputchannel::ReverbPhase)       \
    LUMBRA_MODULE_PARAM(Delay, outputchannel::Delay)                   \
    LUMBRA_MODULE_PARAM(Mute, outputchannel::Mute)                     \
    LUMBRA_MODULE_PARAM(LimitThreshold, outputchannel::LimitThreshold) \
    LUMBRA_MODULE_PARAM(LimitAttack, outputchannel::LimitAttack)       \
    LUMBRA_MODULE_PARAM(LimitRelease, outputchannel::LimitRelease)     \
    LUMBRA_MODULE_PARAM(LimitRatio, outputchannel::LimitRatio)         \
    LUMBRA_MODULE_PARAM(EqBypass, outputchannel::EqBypass)

class CAudioAroundData : public CAudioModuleData
{
public:
    static constexpr int kChannels = 4;
    static const SModuleLayout kLayout;

    explicit CAudioAroundData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}

    LUMBRA_OUTPUT_CHANNEL_PARAMS

    // The tool bar's Sync and the left/right switch: levels, polarities, EQ
    // bypass and every band; the delay, mute and limiter stay per side.
    // Neither the image nor a flag changes; the caller recomputes the curve.
    void CopyFrom(const CAudioAroundData* pSource);
};
