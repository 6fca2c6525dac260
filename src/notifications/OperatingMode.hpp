// How the notification manager queues and clears notifications; the values combine three flags.
#pragma once

#include <cstdint>

namespace Velto::NotificationSamples {

enum class OperatingMode : int32_t {
    NoQueue = 0,
    // Notifications scheduled in the foreground wait in the manager until the game goes to the background.
    Queue = 1,
    // Returning to the foreground clears the device's notifications.
    ClearOnForegrounding = 2,
    QueueAndClear = 3,
    // After clearing, notifications marked for it are scheduled again.
    RescheduleAfterClearing = 4,
    QueueClearAndReschedule = 7,
};

inline bool HasFlag(OperatingMode mode, OperatingMode flag) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

} // namespace Velto::NotificationSamples
