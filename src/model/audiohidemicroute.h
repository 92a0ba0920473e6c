#pragma once
// The two hidden MIC EQ channels.
#include "model/audiohidemicdata.h"
#include "model/audioroute.h"

class CAudioHideMICRoute : public CAudioRoute<CAudioHideMICData>
{
};
