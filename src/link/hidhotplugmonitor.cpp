/*
 * Watches udev over netlink for the unit's HID interface and turns matching events into
 * DeviceChange signals. Start builds a udev context and a monitor filtered to the hidraw and hid
 * subsystems, then gives the monitor's descriptor to a QSocketNotifier, so the Qt event loop calls
 * OnReadable whenever events wait. OnReadable reads each waiting device and checks its HID_ID
 * against the stored ids: on the hidraw node's hid parent for an addition, on the hid device
 * itself for a removal. Stop releases notifier, monitor and context, and runs from the destructor
 * and from every failed step of Start.
 */
#include "link/hidhotplugmonitor.h"

#include <QSocketNotifier>

#include <libudev.h>

#include <cstring>
#include <string>

CHidHotplugMonitor::CHidHotplugMonitor(std::uint16_t vendorId, std::uint16_t productId, QObject* parent)
    : QObject(parent)
    , m_wVendorId(vendorId)
    , m_wProductId(productId)
{
}

CHidHotplugMonitor::~CHidHotplugMonitor()
{
    Stop();
}

bool CHidHotplugMonitor::Start()
{
    // An existing monitor means Start already succeeded, so a second call creates nothing new.
    if (m_pMonitor)
        return true;
    m_pUdev = udev_new();
    if (!m_pUdev)
        return false;
    m_pMonitor = udev_monitor_new_from_netlink(m_pUdev, "udev");
    // The hidraw node appears once the HID driver is bound (the arrival we
    // can open); the HID device's own removal carries the ids.
    if (!m_pMonitor || udev_monitor_filter_add_match_subsystem_devtype(m_pMonitor, "hidraw", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(m_pMonitor, "hid", nullptr) < 0
        || udev_monitor_enable_receiving(m_pMonitor) < 0) {
        // Stop copes with partial setup: it checks each pointer before releasing it and nulls it
        // afterwards.
        Stop();
        return false;
    }
    const int fd = udev_monitor_get_fd(m_pMonitor);
    if (fd < 0) {
        Stop();
        return false;
    }
    // The notifier watches the monitor's own descriptor, so it must not outlive the monitor; Stop
    // deletes it first.
    m_pNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    return true;
}

void CHidHotplugMonitor::Stop()
{
    // Deleted before the monitor is unreferenced, so no activation can come for a descriptor that
    // has just been closed.
    delete m_pNotifier;
    m_pNotifier = nullptr;
    if (m_pMonitor)
        udev_monitor_unref(m_pMonitor);
    m_pMonitor = nullptr;
    if (m_pUdev)
        udev_unref(m_pUdev);
    m_pUdev = nullptr;
}

bool CHidHotplugMonitor::MatchesHidId(const char* hidId, std::uint16_t vendorId, std::uint16_t productId)
{
    if (!hidId)
        return false;
    // "0003:00001209:00000001": bus, vendor, product.
    const char* p = std::strchr(hidId, ':');
    if (!p)
        return false;
    const std::string rest(p + 1);
    const std::size_t colon = rest.find(':');
    // Example "0003:00001209:00000001": rest is "00001209:00000001", colon is 8, and 9 is below
    // the size 17, so both parts exist.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= rest.size())
        return false;
    auto parse = [](const std::string& s, unsigned long& out) {
        // At most 8 hex digits always fit the 32 or more bits of unsigned long, and empty text is
        // refused, so stoul cannot throw. A third colon part makes the second piece fail here.
        if (s.empty() || s.size() > 8 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        out = std::stoul(s, nullptr, 16);
        return true;
    };
    unsigned long v = 0;
    unsigned long pr = 0;
    if (!parse(rest.substr(0, colon), v) || !parse(rest.substr(colon + 1), pr))
        return false;
    // The ids widen to unsigned long, so a parsed value above 0xFFFF never matches. In the
    // example, 0x1209 and 1 are compared with the stored ids.
    return v == vendorId && pr == productId;
}

void CHidHotplugMonitor::OnReadable()
{
    // Drain everything that is waiting; each event is judged on its own.
    while (m_pMonitor) {
        // Null once nothing more is waiting; that ends the drain.
        udev_device* dev = udev_monitor_receive_device(m_pMonitor);
        if (!dev)
            return;
        const char* action = udev_device_get_action(dev);
        const char* subsystem = udev_device_get_subsystem(dev);
        int nEvent = 0;
        if (action && subsystem) {
            if (std::strcmp(subsystem, "hidraw") == 0 && std::strcmp(action, "add") == 0) {
                // The parent belongs to dev and is released with it, so it is read before the
                // unref below.
                udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr);
                if (hid && MatchesHidId(udev_device_get_property_value(hid, "HID_ID"), m_wVendorId, m_wProductId))
                    nEvent = kDeviceArrival;
            } else if (std::strcmp(subsystem, "hid") == 0 && std::strcmp(action, "remove") == 0) {
                if (MatchesHidId(udev_device_get_property_value(dev, "HID_ID"), m_wVendorId, m_wProductId))
                    nEvent = kDeviceRemoveComplete;
            }
        }
        udev_device_unref(dev);
        // Zero means the event was for another device or of another kind, and nothing is emitted.
        if (nEvent)
            emit DeviceChange(nEvent);
    }
}
