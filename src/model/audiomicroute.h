#pragma once
// The two microphone channels.
#include "model/audiomicdata.h"
#include "model/audioroute.h"

class CAudioMICRoute : public CAudioRoute<CAudioMICData, 2>
{
};
