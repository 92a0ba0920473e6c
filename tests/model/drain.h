#pragma once
// What a module object's changed-parameter scan sends, step by step.
#include <cstdint>
#include <vector>

#include "model/audiomoduledata.h"

struct Sent
{
    int sub;
    int value;
    bool operator==(const Sent&) const = default;
};

// Every (sub, value) the scan gives until nothing is changed; capped so a
// flag that never clears fails the test instead of hanging it.
inline std::vector<Sent> Drain(CAudioModuleData& m)
{
    std::vector<Sent> sent;
    std::uint8_t sub = 0;
    std::uint16_t value = 0;
    while (m.TakeNextDirty(sub, value) && sent.size() < 1000)
        sent.push_back({sub, value});
    return sent;
}
