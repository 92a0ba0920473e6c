#pragma once
// The four main output channels.
#include "model/audiomainoutdata.h"
#include "model/audioroute.h"

class CAudioMainOutRoute : public CAudioRoute<CAudioMainOutData>
{
};
