#pragma once
// The two sub channels: created on construction in channel order
// (channel i builds the band set of its own record) and kept for the life of
// the model.
#include <array>
#include <memory>

#include "model/audiosubdata.h"

class CByteWriter;

class CAudioSubRoute
{
public:
    static constexpr int kChannels = 2;
    static_assert(kChannels == CAudioSubData::kChannels);

    CAudioSubRoute();
    CAudioSubRoute(const CAudioSubRoute&) = delete;
    CAudioSubRoute& operator=(const CAudioSubRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioSubData* GetChannel(int i);
    const CAudioSubData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioSubData>, kChannels> m_channels;
};
