/*
 * Owns the four main output channels, each made here with index 0..3, and routes lookups, image
 * loads and archiving to them.
 */
#include "model/audiomainoutroute.h"

CAudioMainOutRoute::CAudioMainOutRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioMainOutData>(i);
}

CAudioMainOutData* CAudioMainOutRoute::GetChannel(int i)
{
    // Any index outside 0..3 yields null.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioMainOutData* CAudioMainOutRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioMainOutRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    if (CAudioMainOutData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioMainOutRoute::Serialize(CByteWriter& ar)
{
    // Channels go out in index order 0..3, matching the main out 0..3 parts of the mode file.
    for (auto& p : m_channels)
        p->Serialize(ar);
}
