/*
 * Holds one CAudioMusicData per channel, each built with its own channel index, and forwards image
 * loads and mode-file writes to them, channel 0 first.
 */
#include "model/audiomusicroute.h"

CAudioMusicRoute::CAudioMusicRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioMusicData>(i);
}

CAudioMusicData* CAudioMusicRoute::GetChannel(int i)
{
    // An index outside 0..kChannels−1 gives null, so LoadChannelFromImage skips it without loading
    // anything.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioMusicData* CAudioMusicRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioMusicRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    if (CAudioMusicData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioMusicRoute::Serialize(CByteWriter& ar)
{
    for (auto& p : m_channels)
        p->Serialize(ar);
}
