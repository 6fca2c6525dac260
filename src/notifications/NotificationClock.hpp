// The device's wall clock and time zone as the notification manager sees them: a runtime service, so a
// test can give it a fixed moment and offset before the manager starts.
#pragma once

#include <chrono>
#include <functional>

#include "notifications/LocalDateTime.hpp"
#include "platform/Runtime.hpp"
#include "platform/services/Notification.hpp"

namespace Velto::NotificationSamples {

class NotificationClock final : public Engine::RuntimeService {
public:
    using NowFunction = std::function<Engine::DeviceTime()>;
    // Local time minus universal time at a moment, as the device's time zone rules give it.
    using OffsetFunction = std::function<std::chrono::seconds(Engine::DeviceTime)>;

    explicit NotificationClock(Engine::Runtime& runtime);
    // The clock of the current runtime (created on first use).
    static NotificationClock& Current();

    // Missing functions fall back to the system clock and the system's time zone.
    void Set(NowFunction now, OffsetFunction offset = {});

    Engine::DeviceTime Now() const { return _now(); }
    LocalDateTime LocalNow() const { return ToLocal(Now()); }
    LocalDateTime ToLocal(Engine::DeviceTime time) const;
    // Times the calendar cannot hold are clamped to its ends first.
    Engine::DeviceTime ToDevice(LocalDateTime local) const;

private:
    NowFunction _now;
    OffsetFunction _offset;
};

} // namespace Velto::NotificationSamples
