// The device's local-notification service: channels, and notifications scheduled for later delivery.
#pragma once

#include <optional>
#include <vector>

#include "platform/services/Notification.hpp"

namespace Engine {

class INotificationService {
public:
    virtual ~INotificationService() = default;

    // Registers a channel, or updates the one with the same id. False (error logged) for an empty id.
    virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
    // Hands a notification to the device; one with the id of a pending notification replaces it. The
    // notification's id, or none (error logged) when its channel is not registered.
    virtual std::optional<int32_t> Schedule(const Notification& notification) = 0;
    // False when no pending notification has that id.
    virtual bool Cancel(int32_t id) = 0;
    virtual void CancelAll() = 0;
    // Scheduled notifications not yet delivered nor cancelled, in delivery order.
    virtual std::vector<Notification> Pending() = 0;
    // The game tells the device when it comes to the foreground and goes to the background; the device
    // stops counting the notifications it has shown as pending.
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

} // namespace Engine
