/*
 * Defines the two centre channels' layout and copy. It uses the surround channel's words, but its
 * modules start at 16 and its EQ part is of the centre kind.
 */
#include "model/audiocendata.h"

namespace {
constexpr SModuleEqPart kEq[] = {outputchannel::EqPart(kEqCen)};
} // namespace

constinit const SModuleLayout CAudioCenData::kLayout = {16, CAudioCenData::kChannels,
                                                        outputchannel::kWords, kEq, {}};

void CAudioCenData::CopyFrom(const CAudioCenData* pSource)
{
    using namespace outputchannel;
    // Unlike the surround copy, the delay, mute and four limiter words go along too.
    CopyWordsFrom(*pSource, {MusicLevel, MusicPhase, MicLevel, MicPhase, EchoALevel, EchoAPhase, EchoBLevel,
                             EchoBPhase, ReverbLevel, ReverbPhase, Delay, Mute, LimitThreshold, LimitAttack,
                             LimitRelease, LimitRatio});
    CopyEqFrom(*pSource);
}
