#pragma once
// The hidapi calls CUSBHid makes, behind one interface so tests can plug in a
// device of their own. Calls on one device never overlap: while a reader
// thread runs it is the only caller (writes are queued to it), otherwise the
// UI thread calls directly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using HidHandle = void*;

struct CHidDeviceInfo
{
    std::uint16_t wVendorId = 0;
    std::uint16_t wProductId = 0;
    std::string path;
    std::wstring serialNumber;
    std::wstring manufacturer;
    std::wstring product;
    std::uint16_t wRelease = 0;
    int nInterface = -1;
};

class CHidBackend
{
public:
    virtual ~CHidBackend() = default;
    virtual int Init() = 0; // 0 on success
    virtual int Exit() = 0;
    // Ids 0 list every HID device.
    virtual std::vector<CHidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // Null when no such device can be opened.
    virtual HidHandle Open(std::uint16_t vendorId, std::uint16_t productId) = 0;
    virtual int SetNonblocking(HidHandle dev, int nonblock) = 0;
    // Bytes read (0 when nothing came within ms), −1 when the device is gone.
    virtual int ReadTimeout(HidHandle dev, std::uint8_t* buf, std::size_t len, int ms) = 0;
    // Bytes written, −1 on failure.
    virtual int Write(HidHandle dev, const std::uint8_t* buf, std::size_t len) = 0;
    virtual void Close(HidHandle dev) = 0;
};
