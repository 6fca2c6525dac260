// A local date and time as the device's calendar counts it: 100-nanosecond ticks since midnight of
// 1 January of year 1, the form the pending-notification file keeps.
#pragma once

#include <compare>
#include <cstdint>

namespace Velto::NotificationSamples {

struct LocalDateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMillisecond = 10'000;
    // Midnight of 1 January 1970.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 31 December 9999: the calendar ends there.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    int64_t Ticks = 0;

    bool IsValid() const { return Ticks >= 0 && Ticks <= MaxTicks; }
    // Stops at the ends of the calendar instead of leaving it.
    LocalDateTime AddSeconds(int64_t seconds) const;

    auto operator<=>(const LocalDateTime&) const = default;
};

} // namespace Velto::NotificationSamples
