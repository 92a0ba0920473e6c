#pragma once
// Arrival and removal of the unit's USB HID interface, from udev. Only
// devices with the unit's vendor and product ids are reported: an arrival
// when its hidraw node appears, a removal when its HID device goes away.
#include <QObject>

#include <cstdint>

#include "link/usbids.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

class CHidHotplugMonitor : public QObject
{
    Q_OBJECT
public:
    // Event codes the main window's device-change handler takes.
    static constexpr int kDeviceArrival = 0x8000;
    static constexpr int kDeviceRemoveComplete = 0x8004;

    explicit CHidHotplugMonitor(std::uint16_t vendorId = gHidVendorId, std::uint16_t productId = gHidProductId,
                                QObject* parent = nullptr);
    ~CHidHotplugMonitor() override;

    // Starts listening; false when udev cannot be reached.
    bool Start();
    void Stop();
    bool IsRunning() const { return m_pMonitor != nullptr; }

    // Whether a HID_ID property ("bus:vendor:product", hexadecimal) names
    // these ids. Null or malformed text never matches.
    static bool MatchesHidId(const char* hidId, std::uint16_t vendorId, std::uint16_t productId);

signals:
    // kDeviceArrival or kDeviceRemoveComplete.
    void DeviceChange(int nEvent);

private:
    void OnReadable();

    std::uint16_t m_wVendorId;
    std::uint16_t m_wProductId;
    udev* m_pUdev = nullptr;
    udev_monitor* m_pMonitor = nullptr;
    QSocketNotifier* m_pNotifier = nullptr;
};
