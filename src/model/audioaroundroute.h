#pragma once
// The four surround channels.
#include "model/audioarounddata.h"
#include "model/audioroute.h"

class CAudioAroundRoute : public CAudioRoute<CAudioAroundData>
{
};
