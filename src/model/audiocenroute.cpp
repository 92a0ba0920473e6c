/*
 * Owns the two centre channel objects, numbered 0 and 1. It hands them out by index, loads one
 * from the image and writes both to the mode file.
 */
#include "model/audiocenroute.h"

CAudioCenRoute::CAudioCenRoute()
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[static_cast<std::size_t>(i)] = std::make_unique<CAudioCenData>(i);
}

CAudioCenData* CAudioCenRoute::GetChannel(int i)
{
    // Any index other than 0 or 1 gives null.
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

const CAudioCenData* CAudioCenRoute::GetChannel(int i) const
{
    return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
}

void CAudioCenRoute::LoadChannelFromImage(const CDeviceParamImage& image, int i)
{
    // An index out of range is ignored, with no error.
    if (CAudioCenData* p = GetChannel(i))
        p->LoadFromImage(image);
}

void CAudioCenRoute::Serialize(CByteWriter& ar)
{
    // Channel 0 is written before channel 1.
    for (auto& p : m_channels)
        p->Serialize(ar);
}
