#pragma once
// The two music channels: created on construction (channel i builds its band set
// for channel i) and kept for the life of the model.
#include <array>
#include <memory>

#include "model/audiomusicdata.h"

class CByteWriter;

class CAudioMusicRoute
{
public:
    static constexpr int kChannels = 2;

    CAudioMusicRoute();
    CAudioMusicRoute(const CAudioMusicRoute&) = delete;
    CAudioMusicRoute& operator=(const CAudioMusicRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    CAudioMusicData* GetChannel(int i);
    const CAudioMusicData* GetChannel(int i) const;

    void LoadChannelFromImage(const CDeviceParamImage& image, int i);
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar);

private:
    std::array<std::unique_ptr<CAudioMusicData>, kChannels> m_channels;
};
