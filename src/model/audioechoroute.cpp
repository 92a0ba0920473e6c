/*
 * Owns both echo channels, each built here with its channel index; lookups, image loads and
 * archiving go through the index check or run in channel order.
 */
#include "model/audioechoroute.h"

CAudioEchoRoute::CAudioEchoRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioEchoData>(i);
}

CAudioEchoData* CAudioEchoRoute::GetChannel(int i)
{
    // Any index but 0 or 1 gives null, so LoadChannelFromImage then does nothing.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioEchoData* CAudioEchoRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioEchoRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    if (CAudioEchoData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioEchoRoute::Serialize(CByteWriter& ar)
{
    for (auto& p : m_channels)
        p->Serialize(ar);
}
