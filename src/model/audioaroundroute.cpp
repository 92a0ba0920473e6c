/*
 * Owns the four surround channel objects, made once with channel numbers 0..3. It forwards image
 * loads and mode-file writes to them.
 */
#include "model/audioaroundroute.h"

CAudioAroundRoute::CAudioAroundRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioAroundData>(i);
}

CAudioAroundData* CAudioAroundRoute::GetChannel(int i)
{
    // An index outside 0..3 yields null.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioAroundData* CAudioAroundRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioAroundRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    // A load for an index out of range does nothing.
    if (CAudioAroundData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioAroundRoute::Serialize(CByteWriter& ar)
{
    // Channels are written in index order, channel 0 first.
    for (auto& p : m_channels)
        p->Serialize(ar);
}
