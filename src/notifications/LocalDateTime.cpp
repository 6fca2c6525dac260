/*
 * Moves a date by whole seconds in tick arithmetic, testing each range before it multiplies or
 * adds so that no step overflows.
 */
#include "notifications/LocalDateTime.hpp"

#include <limits>

namespace Velto::NotificationSamples {

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
    // Beyond about 922 billion seconds the multiplication below would overflow.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / TicksPerSecond;
    if (seconds > limit)
        return {MaxTicks};
    if (seconds < -limit)
        return {0};
    int64_t step = seconds * TicksPerSecond;
    if (step > 0 && Ticks > MaxTicks - step)
        return {MaxTicks};
    if (step < 0 && Ticks < -step)
        return {0};
    return {Ticks + step};
}

} // namespace Velto::NotificationSamples
