#pragma once
// The two echo (A, B) channels: created on construction (channel i builds its band set
// for channel i) and kept for the life of the model.
#include <array>
#include <memory>

#include "model/audioechodata.h"

class CByteWriter;

class CAudioEchoRoute
{
public:
    static constexpr int kChannels = 2;

    CAudioEchoRoute();
    CAudioEchoRoute(const CAudioEchoRoute&) = delete;
    CAudioEchoRoute& operator=(const CAudioEchoRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioEchoData* GetChannel(int i);
    const CAudioEchoData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioEchoData>, kChannels> m_channels;
};
