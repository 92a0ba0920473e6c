#pragma once
// USB identity of the unit's HID interface. These are the pid.codes test ids;
// a unit built with other ids needs them here and in the udev rule
// (contrib/70-lumbra.rules), nowhere else.
#include <cstdint>

constexpr std::uint16_t gHidVendorId = 0x1209;
constexpr std::uint16_t gHidProductId = 0x0001;
