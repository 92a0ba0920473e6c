#pragma once
// The link's designed timing. The limits were designed as counts of 10 ms
// link ticks; they are kept as durations of the same length.
#include <cstdint>

// The designed link tick, the unit of the limits below.
constexpr int kLinkTickMs = 10;

namespace linktiming {
constexpr int kPollIntervalMs = 55 * kLinkTickMs;        // between idle polls
constexpr int kReplyTimeoutMs = 61 * kLinkTickMs;        // a reply is late after this
constexpr int kReplyTimeoutSub13Ms = 501 * kLinkTickMs;  // B7 1E 13: the unit takes long over it
constexpr int kReplyTimeoutSub15Ms = 1001 * kLinkTickMs; // B7 1E 15: longer still
constexpr int kReplyTimeoutUsbOffMs = 51 * kLinkTickMs;  // USB link while the link kind is not USB
constexpr int kMaxResends = 5;                           // then the link is given up
} // namespace linktiming
