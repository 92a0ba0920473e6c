/*
 * Owns both hidden MIC channels, created once here with their indexes, so every slot is filled
 * before GetChannel or Serialize dereferences it.
 */
#include "model/audiohidemicroute.h"

CAudioHideMICRoute::CAudioHideMICRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioHideMICData>(i);
}

CAudioHideMICData* CAudioHideMICRoute::GetChannel(int i)
{
    // Null for any index but 0 or 1, so callers must check the result.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioHideMICData* CAudioHideMICRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioHideMICRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    if (CAudioHideMICData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioHideMICRoute::Serialize(CByteWriter& ar)
{
    // Writes channel 0 then channel 1.
    for (auto& p : m_channels)
        p->Serialize(ar);
}
