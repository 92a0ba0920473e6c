#pragma once
// The two hidden MIC EQ channels: created on construction in channel order
// (channel i builds the band set of its own record) and kept for the life of
// the model.
#include <array>
#include <memory>

#include "model/audiohidemicdata.h"

class CByteWriter;

class CAudioHideMICRoute
{
public:
    static constexpr int kChannels = 2;
    static_assert(kChannels == CAudioHideMICData::kChannels);

    CAudioHideMICRoute();
    CAudioHideMICRoute(const CAudioHideMICRoute&) = delete;
    CAudioHideMICRoute& operator=(const CAudioHideMICRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioHideMICData* GetChannel(int i);
    const CAudioHideMICData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioHideMICData>, kChannels> m_channels;
};
