/*
 * Defines the surround channels' layout and the copy from one surround channel to another.
 */
#include "model/audioarounddata.h"

namespace {
constexpr SModuleEqPart kEq[] = {outputchannel::EqPart(kEqAround)};
} // namespace

// Modules start at 12, with four channels, the shared output words and one EQ part of the surround
// kind.
constinit const SModuleLayout CAudioAroundData::kLayout = {12, CAudioAroundData::kChannels,
                                                            outputchannel::kWords, kEq, {}};

void CAudioAroundData::CopyFrom(const CAudioAroundData* pSource)
{
    using namespace outputchannel;
    // The list jumps from ReverbPhase to EqBypass.
    CopyWordsFrom(*pSource, {MusicLevel, MusicPhase, MicLevel, MicPhase, EchoALevel, EchoAPhase, EchoBLevel,
                             EchoBPhase, ReverbLevel, ReverbPhase, EqBypass});
    CopyEqFrom(*pSource);
}
