/*
 * Supplies the current time and converts between the device's universal milliseconds and the
 * calendar's local ticks. Both directions use one offset function, asked for the moment in
 * question, so daylight-saving changes are followed. The system functions are installed at
 * construction and stay until Set replaces them.
 */
#include "notifications/NotificationClock.hpp"

#include <algorithm>
#include <ctime>

namespace Velto::NotificationSamples {
namespace {

Engine::DeviceTime SystemNow() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemOffset(Engine::DeviceTime time) {
    std::time_t seconds = static_cast<std::time_t>(
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
    std::tm local{};
    // tm_gmtoff is in seconds east of UTC, with daylight saving included; a time that cannot be
    // converted counts as UTC.
    if (localtime_r(&seconds, &local) == nullptr)
        return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace

NotificationClock::NotificationClock(Engine::Runtime&) {
    Set({}, {});
}

NotificationClock& NotificationClock::Current() {
    return Engine::Runtime::Current().Service<NotificationClock>();
}

void NotificationClock::Set(NowFunction now, OffsetFunction offset) {
    // Each call replaces both functions: passing only a time source brings the system's offset
    // back.
    _now = now ? std::move(now) : NowFunction(SystemNow);
    _offset = offset ? std::move(offset) : OffsetFunction(SystemOffset);
}

LocalDateTime NotificationClock::ToLocal(Engine::DeviceTime time) const {
    int64_t localMs = time.time_since_epoch().count() +
                      std::chrono::duration_cast<std::chrono::milliseconds>(_offset(time)).count();
    // Device times come from a clock, so they are far inside the calendar; clamp all the same.
    constexpr int64_t minMs = -LocalDateTime::UnixEpochTicks / LocalDateTime::TicksPerMillisecond;
    constexpr int64_t maxMs =
        (LocalDateTime::MaxTicks - LocalDateTime::UnixEpochTicks) / LocalDateTime::TicksPerMillisecond;
    // Clamped before the multiplication, so the ticks stay between 0 and MaxTicks.
    localMs = std::clamp(localMs, minMs, maxMs);
    return {LocalDateTime::UnixEpochTicks + localMs * LocalDateTime::TicksPerMillisecond};
}

Engine::DeviceTime NotificationClock::ToDevice(LocalDateTime local) const {
    int64_t ticks = std::clamp<int64_t>(local.Ticks, 0, LocalDateTime::MaxTicks);
    int64_t localMs = (ticks - LocalDateTime::UnixEpochTicks) / LocalDateTime::TicksPerMillisecond;
    // The offset belongs to the universal moment; first guess it from the local reading, then settle it.
    Engine::DeviceTime guess{std::chrono::milliseconds(localMs)};
    auto offsetMs = [&](Engine::DeviceTime at) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(_offset(at)).count();
    };
    // With a zone going from +1 to +2 hours at 01:00 universal time, local 01:30 is first tried
    // with +2, giving 23:30 the day before; the offset there is +1, so the result is 00:30.
    Engine::DeviceTime first{std::chrono::milliseconds(localMs - offsetMs(guess))};
    return Engine::DeviceTime{std::chrono::milliseconds(localMs - offsetMs(first))};
}

} // namespace Velto::NotificationSamples
