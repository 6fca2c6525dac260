// The device's local-notification records: channels a notification is posted to, and the notifications
// scheduled for delivery while the game is closed.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Wall-clock time on the device, to the millisecond.
using DeviceTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

enum class NotificationImportance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };
// What the lock screen shows of a notification.
enum class LockScreenVisibility : int32_t { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool ShowsBadge = true;
    bool EnableLights = false;
    bool EnableVibration = true;
    // Alternating off/on lengths in milliseconds; empty for the device's default.
    std::vector<int64_t> VibrationPattern;
    LockScreenVisibility Visibility = LockScreenVisibility::Public;

    bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
    // Chosen by the service when scheduling without one.
    std::optional<int32_t> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Group;
    std::optional<int32_t> BadgeNumber;
    DeviceTime DeliveryTime{};
    // Names of icons packaged with the application.
    std::string SmallIcon;
    std::string LargeIcon;
    std::string ChannelId;

    bool operator==(const Notification&) const = default;
};

} // namespace Engine
