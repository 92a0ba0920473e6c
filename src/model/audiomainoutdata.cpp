/*
 * Main output layout built from the shared output channel words and EQ part, module 8 with four
 * channels, plus a copy between channels.
 */
#include "model/audiomainoutdata.h"

namespace {
constexpr SModuleEqPart kEq[] = {outputchannel::EqPart(kEqMainOut)};
} // namespace

constinit const SModuleLayout CAudioMainOutData::kLayout = {8, CAudioMainOutData::kChannels,
                                                             outputchannel::kWords, kEq, {}};

void CAudioMainOutData::CopyFrom(const CAudioMainOutData* pSource)
{
    using namespace outputchannel;
    // pSource is dereferenced here, so it must not be null.
    CopyWordsFrom(*pSource, {MusicLevel, MusicPhase, MicLevel, MicPhase, EchoALevel, EchoAPhase, EchoBLevel,
                             EchoBPhase, ReverbLevel, ReverbPhase, EqBypass});
    CopyEqFrom(*pSource);
}
