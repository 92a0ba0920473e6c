#pragma once
// Request batches the tests send: the full read of the unit (what the
// connection code queues once the unit has answered).
#include <vector>

#include "model/frame.h"

// Module records (chunks on USB), the 16 user names, system values 1, 2, 3,
// 4, 20, 21, 5, the 16 hidden names, then 33 and 34 (whose reply ends it).
std::vector<CFrame> FullReadFrames(bool bUsb);
