#pragma once
// The channels of one multi-channel module: created on construction in
// channel order (channel i builds the band set of its own record) and kept
// for the life of the model. Each route class names its data class and count.
#include <array>
#include <cstddef>
#include <memory>

#include "model/bytewriter.h"
#include "model/deviceparamimage.h"

template <class TData, int N = TData::kChannels>
class CAudioRoute
{
public:
    static constexpr int kChannels = N;

    CAudioRoute()
    {
        for (int i = 0; i < kChannels; ++i)
            m_channels[static_cast<std::size_t>(i)] = std::make_unique<TData>(i);
    }
    CAudioRoute(const CAudioRoute&) = delete;
    CAudioRoute& operator=(const CAudioRoute&) = delete;

    int GetChannelCount() const { return kChannels; }
    // Channel i, or null outside 0..kChannels-1.
    TData* GetChannel(int i)
    {
        return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
    }
    const TData* GetChannel(int i) const
    {
        return (i >= 0 && i < kChannels) ? m_channels[static_cast<std::size_t>(i)].get() : nullptr;
    }

    void LoadChannelFromImage(const CDeviceParamImage& image, int i)
    {
        if (TData* p = GetChannel(i))
            p->LoadFromImage(image);
    }
    // Each channel's mode-file part in turn, no count.
    void Serialize(CByteWriter& ar)
    {
        for (auto& p : m_channels)
            p->Serialize(ar);
    }

private:
    std::array<std::unique_ptr<TData>, kChannels> m_channels;
};
