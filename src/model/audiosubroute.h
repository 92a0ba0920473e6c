#pragma once
// The two sub channels.
#include "model/audiosubdata.h"
#include "model/audioroute.h"

class CAudioSubRoute : public CAudioRoute<CAudioSubData>
{
};
