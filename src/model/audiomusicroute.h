#pragma once
// The two music channels.
#include "model/audiomusicdata.h"
#include "model/audioroute.h"

class CAudioMusicRoute : public CAudioRoute<CAudioMusicData, 2>
{
};
