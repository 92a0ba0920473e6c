#pragma once
// The four main output channels: created on construction in channel order
// (channel i builds the band set of its own record) and kept for the life of
// the model.
#include <array>
#include <memory>

#include "model/audiomainoutdata.h"

class CByteWriter;

class CAudioMainOutRoute
{
public:
    static constexpr int kChannels = 4;
    static_assert(kChannels == CAudioMainOutData::kChannels);

    CAudioMainOutRoute();
    CAudioMainOutRoute(const CAudioMainOutRoute&) = delete;
    CAudioMainOutRoute& operator=(const CAudioMainOutRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioMainOutData* GetChannel(int i);
    const CAudioMainOutData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioMainOutData>, kChannels> m_channels;
};
