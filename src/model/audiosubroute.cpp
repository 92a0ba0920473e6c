/*
 * Creates the sub channels in channel order, each constructed with its own index and owned for the
 * route's life. It returns a channel by index, loads one channel from the image and writes every
 * channel's mode-file part in turn.
 */
#include "model/audiosubroute.h"

CAudioSubRoute::CAudioSubRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioSubData>(i);
}

CAudioSubData* CAudioSubRoute::GetChannel(int i)
{
    // An index outside 0..kChannels-1 yields null, and so LoadChannelFromImage then does nothing.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioSubData* CAudioSubRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioSubRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    if (CAudioSubData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioSubRoute::Serialize(CByteWriter& ar)
{
    // No count goes before the parts, so a reader must already know the channel count.
    for (auto& p : m_channels)
        p->Serialize(ar);
}
