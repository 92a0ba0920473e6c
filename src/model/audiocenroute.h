#pragma once
// The two centre channels.
#include "model/audiocendata.h"
#include "model/audioroute.h"

class CAudioCenRoute : public CAudioRoute<CAudioCenData>
{
};
