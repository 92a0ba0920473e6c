#pragma once
// The four surround channels: created on construction in channel order
// (channel i builds the band set of its own record) and kept for the life of
// the model.
#include <array>
#include <memory>

#include "model/audioarounddata.h"

class CByteWriter;

class CAudioAroundRoute
{
public:
    static constexpr int kChannels = 4;
    static_assert(kChannels == CAudioAroundData::kChannels);

    CAudioAroundRoute();
    CAudioAroundRoute(const CAudioAroundRoute&) = delete;
    CAudioAroundRoute& operator=(const CAudioAroundRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioAroundData* GetChannel(int i);
    const CAudioAroundData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioAroundData>, kChannels> m_channels;
};
