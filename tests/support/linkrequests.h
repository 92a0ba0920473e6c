#pragma once
// Request batches the tests send (the full read of the unit, as the
// connection code queues it once the unit has answered), and what tests ask
// of a request frame the unit received.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/frame.h"

using RequestBytes = std::vector<std::uint8_t>;

// Module records (chunks on USB), the 16 user names, system values 1, 2, 3,
// 4, 20, 21, 5, the 16 hidden names, then 33 and 34 (whose reply ends it).
std::vector<CFrame> FullReadFrames(bool bUsb);
std::vector<RequestBytes> ToBytes(const std::vector<CFrame>& frames);

bool IsHandshake(const RequestBytes& b);
bool IsPoll(const RequestBytes& b);

// Which requests a fault or a timing picks out.
using RequestMatch = std::function<bool(const RequestBytes&)>;
RequestMatch UserNameRead(int row);
RequestMatch HiddenNameRead(int row);
// A block (serial, TCP) or chunk (USB) write of a record.
RequestMatch BlockWrite(int module);
