/*
 * Holds one CAudioMICData per channel, each built with its own channel index, and forwards image
 * loads and mode-file writes to those channels in channel order.
 */
#include "model/audiomicroute.h"

CAudioMICRoute::CAudioMICRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioMICData>(i);
}

CAudioMICData* CAudioMICRoute::GetChannel(int i)
{
    // An index outside 0..kChannels−1 gives null, so LoadChannelFromImage silently skips it.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioMICData* CAudioMICRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioMICRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    if (CAudioMICData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioMICRoute::Serialize(CByteWriter& ar)
{
    for (auto& p : m_channels)
        p->Serialize(ar);
}
