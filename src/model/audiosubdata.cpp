/*
 * Gives the sub output channels the shared output-channel word table and one EQ part of kind
 * kEqSub, as module 18 with kChannels channels, and copies one sub channel's settings from
 * another.
 */
#include "model/audiosubdata.h"

namespace {
constexpr SModuleEqPart kEq[] = {outputchannel::EqPart(kEqSub)};
} // namespace

constinit const SModuleLayout CAudioSubData::kLayout = {18, CAudioSubData::kChannels,
                                                        outputchannel::kWords, kEq, {}};

void CAudioSubData::CopyFrom(const CAudioSubData* pSource)
{
    using namespace outputchannel;
    // The slots are listed by name so that the EQ bypass word is left out. pSource must not be
    // null, since it is dereferenced.
    CopyWordsFrom(*pSource, {MusicLevel, MusicPhase, MicLevel, MicPhase, EchoALevel, EchoAPhase, EchoBLevel,
                             EchoBPhase, ReverbLevel, ReverbPhase, Delay, Mute, LimitThreshold, LimitAttack,
                             LimitRelease, LimitRatio});
    CopyEqFrom(*pSource);
}
