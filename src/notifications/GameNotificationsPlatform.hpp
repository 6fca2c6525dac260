// The device notification platform as the notification manager uses it: channels, new notifications
// and scheduling on the engine's local-notification service, with local delivery times.
#pragma once

#include <cstdint>
#include <string>

#include "notifications/GameNotification.hpp"
#include "notifications/GameNotificationChannel.hpp"

namespace Velto::NotificationSamples {

class GameNotificationsPlatform {
public:
    bool RegisterChannel(const GameNotificationChannel& channel);
    // A new notification on the first registered channel, due now.
    GameNotification CreateNotification() const;
    // Hands the notification to the device and stores the id the device gave it; false when refused.
    bool ScheduleNotification(GameNotification& notification);
    void CancelNotification(int32_t id);
    void CancelAllScheduledNotifications();
    void OnForeground();
    void OnBackground();

private:
    std::string _defaultChannelId;
};

} // namespace Velto::NotificationSamples
