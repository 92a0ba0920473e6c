#pragma once
// The two microphone channels: created on construction (channel i builds its band set
// for channel i) and kept for the life of the model.
#include <array>
#include <memory>

#include "model/audiomicdata.h"

class CByteWriter;

class CAudioMICRoute
{
public:
    static constexpr int kChannels = 2;

    CAudioMICRoute();
    CAudioMICRoute(const CAudioMICRoute&) = delete;
    CAudioMICRoute& operator=(const CAudioMICRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioMICData* GetChannel(int i);
    const CAudioMICData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioMICData>, kChannels> m_channels;
};
