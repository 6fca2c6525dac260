// A notification of the device platform as the notification manager builds it, before and after it is
// handed to the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "notifications/LocalDateTime.hpp"

namespace Velto::NotificationSamples {

struct GameNotification {
    // Given by the device when scheduled without one.
    std::optional<int32_t> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Group;
    std::optional<int32_t> BadgeNumber;
    LocalDateTime DeliveryTime;
    // Names of icons packaged with the application.
    std::string LargeIcon;
    std::string SmallIcon;
    std::string ChannelId;

    bool operator==(const GameNotification&) const = default;
};

// A notification the manager keeps track of. Reschedule says whether it is scheduled again after the
// device's notifications are cleared on a later return to the foreground.
struct PendingNotification {
    GameNotification Notification;
    bool Reschedule = false;
    // False while it waits in the manager's queue for the game to go to the background.
    bool OnDevice = false;
};

} // namespace Velto::NotificationSamples
