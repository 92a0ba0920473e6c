/*
 * Implements the backend interface by handing each call straight to hidapi and casting the opaque
 * handle back to hid_device*. Enumerate copies hidapi's linked device list into owned value
 * structs and frees the list before returning, so callers never keep hidapi memory. Instance gives
 * one function-local object, built on its first call.
 */
#include "link/hidapibackend.h"

#include <hidapi.h>

namespace {
hid_device* Dev(HidHandle h) { return static_cast<hid_device*>(h); }
// hidapi may leave a string field null; it becomes an empty wide string, so each copied field is a
// real string.
std::wstring Wide(const wchar_t* s) { return s ? std::wstring(s) : std::wstring(); }
} // namespace

int CHidApiBackend::Init() { return hid_init(); }
int CHidApiBackend::Exit() { return hid_exit(); }

std::vector<CHidDeviceInfo> CHidApiBackend::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<CHidDeviceInfo> list;
    hid_device_info* devs = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = devs; d; d = d->next) {
        CHidDeviceInfo info;
        info.wVendorId = d->vendor_id;
        info.wProductId = d->product_id;
        // A null path is stored as an empty string rather than left unset.
        info.path = d->path ? d->path : "";
        info.serialNumber = Wide(d->serial_number);
        info.manufacturer = Wide(d->manufacturer_string);
        info.product = Wide(d->product_string);
        info.wRelease = d->release_number;
        info.nInterface = d->interface_number;
        list.push_back(std::move(info));
    }
    // Every field was copied into std::string, std::wstring or plain integers above, so nothing in
    // list points into the freed enumeration.
    hid_free_enumeration(devs);
    return list;
}

HidHandle CHidApiBackend::Open(std::uint16_t vendorId, std::uint16_t productId)
{
    // With a null serial number, hidapi opens the first device that matches both ids.
    return hid_open(vendorId, productId, nullptr);
}

int CHidApiBackend::SetNonblocking(HidHandle dev, int nonblock)
{
    return hid_set_nonblocking(Dev(dev), nonblock);
}

int CHidApiBackend::ReadTimeout(HidHandle dev, std::uint8_t* buf, std::size_t len, int ms)
{
    return hid_read_timeout(Dev(dev), buf, len, ms);
}

int CHidApiBackend::Write(HidHandle dev, const std::uint8_t* buf, std::size_t len)
{
    return hid_write(Dev(dev), buf, len);
}

void CHidApiBackend::Close(HidHandle dev) { hid_close(Dev(dev)); }

CHidApiBackend& CHidApiBackend::Instance()
{
    static CHidApiBackend backend;
    return backend;
}
