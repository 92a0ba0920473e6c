#pragma once
// The two echo (A, B) channels.
#include "model/audioechodata.h"
#include "model/audioroute.h"

class CAudioEchoRoute : public CAudioRoute<CAudioEchoData, 2>
{
};
