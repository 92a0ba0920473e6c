#pragma once
// The real HID access: hidapi's hidraw backend.
#include "link/hidbackend.h"

class CHidApiBackend : public CHidBackend
{
public:
    int Init() override;
    int Exit() override;
    std::vector<CHidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    HidHandle Open(std::uint16_t vendorId, std::uint16_t productId) override;
    int SetNonblocking(HidHandle dev, int nonblock) override;
    int ReadTimeout(HidHandle dev, std::uint8_t* buf, std::size_t len, int ms) override;
    int Write(HidHandle dev, const std::uint8_t* buf, std::size_t len) override;
    void Close(HidHandle dev) override;

    // The one instance the application uses.
    static CHidApiBackend& Instance();
};
