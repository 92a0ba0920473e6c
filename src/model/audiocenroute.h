#pragma once
// The two centre channels: created on construction in channel order
// (channel i builds the band set of its own record) and kept for the life of
// the model.
#include <array>
#include <memory>

#include "model/audiocendata.h"

class CByteWriter;

class CAudioCenRoute
{
public:
    static constexpr int kChannels = 2;
    static_assert(kChannels == CAudioCenData::kChannels);

    CAudioCenRoute();
    CAudioCenRoute(const CAudioCenRoute&) = delete;
    CAudioCenRoute& operator=(const CAudioCenRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioCenData* GetChannel(int i);
    const CAudioCenData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioCenData>, kChannels> m_channels;
};
