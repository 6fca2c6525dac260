/*
 * Translates between the game's notification types and the engine's device service.
 * RegisterChannel comes first, because the first channel the device accepts supplies the channel
 * id for new notifications and for those without one. ScheduleNotification turns local times into
 * device times and writes what the device decided back to the caller's notification. Cancelling
 * and focus changes pass straight through.
 */
#include "notifications/GameNotificationsPlatform.hpp"

#include "notifications/NotificationClock.hpp"
#include "platform/services/DeviceServices.hpp"

namespace Velto::NotificationSamples {
namespace {

// Looked up on every call rather than kept, so a service installed later is the one used.
Engine::INotificationService& Device() {
    return Engine::DeviceServices::Current().Notifications();
}

} // namespace

bool GameNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel) {
    Engine::NotificationChannel device;
    device.Id = channel.Id;
    device.Name = channel.Name;
    device.Description = channel.Description;
    // The styles are the device's importance levels under the game's names.
    device.Importance = channel.HighPriority ? Engine::NotificationImportance::High
                                             : static_cast<Engine::NotificationImportance>(channel.Style);
    device.ShowsBadge = channel.ShowsBadge;
    device.EnableLights = channel.ShowLights;
    device.EnableVibration = channel.Vibrates;
    device.VibrationPattern = channel.VibrationPattern;
    device.Visibility = static_cast<Engine::LockScreenVisibility>(channel.Privacy);
    if (!Device().RegisterChannel(device))
        return false;
    // Only an accepted channel gets here, and later ones do not replace it: if A is refused and B
    // and C are accepted, B is the default.
    if (_defaultChannelId.empty())
        _defaultChannelId = channel.Id;
    return true;
}

GameNotification GameNotificationsPlatform::CreateNotification() const {
    GameNotification notification;
    notification.ChannelId = _defaultChannelId;
    notification.DeliveryTime = NotificationClock::Current().LocalNow();
    return notification;
}

bool GameNotificationsPlatform::ScheduleNotification(GameNotification& notification) {
    Engine::Notification device;
    device.Id = notification.Id;
    device.Title = notification.Title;
    device.Body = notification.Body;
    device.Subtitle = notification.Subtitle;
    device.Group = notification.Group;
    device.BadgeNumber = notification.BadgeNumber;
    device.DeliveryTime = NotificationClock::Current().ToDevice(notification.DeliveryTime);
    device.SmallIcon = notification.SmallIcon;
    device.LargeIcon = notification.LargeIcon;
    // An empty channel id falls back to the default, and the id actually used is written back
    // below.
    device.ChannelId = notification.ChannelId.empty() ? _defaultChannelId : notification.ChannelId;
    std::optional<int32_t> id = Device().Schedule(device);
    if (!id)
        return false;
    // Nothing in the caller's notification changes until the device accepts it. The returned id is
    // what a later CancelNotification takes, and the one the pending file stores.
    notification.Id = id;
    notification.ChannelId = device.ChannelId;
    return true;
}

void GameNotificationsPlatform::CancelNotification(int32_t id) {
    Device().Cancel(id);
}

void GameNotificationsPlatform::CancelAllScheduledNotifications() {
    Device().CancelAll();
}

void GameNotificationsPlatform::OnForeground() {
    Device().OnForeground();
}

void GameNotificationsPlatform::OnBackground() {
    Device().OnBackground();
}

} // namespace Velto::NotificationSamples
