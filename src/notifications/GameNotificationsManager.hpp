// Schedules, queues, clears and remembers the game's local notifications, and on top of that the daily
// reminders of the configuration: a channel at start-up and one reminder per configured day every time
// the game comes to the foreground.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IndestructibleSingletonBehaviour.hpp"
#include "notifications/GameNotification.hpp"
#include "notifications/GameNotificationChannel.hpp"
#include "notifications/GameNotificationsPlatform.hpp"
#include "notifications/OperatingMode.hpp"

namespace Velto::NotificationSamples {

class GameNotificationsManager final
    : public Velto::Core::IndestructibleSingletonBehaviour<GameNotificationsManager> {
public:
    static constexpr const char* ChannelId = "NotificationsMainChannel";
    static constexpr const char* LargeIconName = "large_notification_icon";
    static constexpr const char* SmallIconName = "small_notification_icon";
    // The device id of the reminder of the first configured day; the next days take the ids after it. A
    // fixed id per day makes the device replace the reminder a start before scheduled, so reminders never
    // pile up however often the game starts. Far above the ids the device picks for other notifications.
    static constexpr int32_t FirstReminderId = 1'000'000;

    // The one channel the game's reminders go to.
    static GameNotificationChannel MainChannel();

    // Once per run: sets up the platform, registers the channels, then runs the foreground processing
    // (which loads what an earlier run left pending). A second call fails with an error logged.
    bool Initialize(const std::vector<GameNotificationChannel>& channels);
    // A new notification of the platform; empty before Initialize.
    GameNotification CreateNotification();
    // Hands the notification to the device (or queues it, in a queueing mode while in the foreground) and
    // keeps it in the pending list. The pending record, or nullptr (error logged) when not initialised or
    // refused by the device. The record stays valid until the pending list is next cleared.
    PendingNotification* ScheduleNotification(GameNotification notification);
    // One notification due seconds + minutes + hours from now, with the game's icons.
    void LaunchNotification(const std::string& title, const std::string& body, int32_t seconds,
                            int32_t minutes, int32_t hours, bool reschedule);
    // One reminder per configured day, each with a message drawn at random.
    void DailyNotifications();

    const std::vector<std::unique_ptr<PendingNotification>>& PendingNotifications() const { return _pending; }
    // Where the pending notifications are remembered between runs; empty without a data folder.
    static std::string PendingFilePath();

    std::unique_ptr<GameNotificationsPlatform> Platform;
    bool Initialized = false;
    // Scene data may choose another mode and badging before the manager starts. These keep the names the
    // scene data knows them by.
    OperatingMode mode = OperatingMode::NoQueue; // NOLINT(readability-identifier-naming)
    bool autoBadging = true;                     // NOLINT(readability-identifier-naming)
    bool GetForegroundStatus() const { return inForeground; }

protected:
    void OnSingletonAwake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static bool UseNotifications();
    void ForegroundProcessing();
    // The manager's own step when the game comes back: reload, keep or reschedule what is still due.
    void OnForegrounding();
    // When the game goes away: hand over what is queued and remember what must survive the run.
    void OnBackgrounding();
    void Launch(const std::string& title, const std::string& body, int64_t secondsFromNow, bool reschedule,
                std::optional<int32_t> id = std::nullopt);
    bool SendToDevice(PendingNotification& pending);
    GameNotification RememberedNotification() const;

    bool inForeground = true; // NOLINT(readability-identifier-naming): the name the game's code uses
    std::vector<std::unique_ptr<PendingNotification>> _pending;
    // The pending-notification file was there but could not be read at the last foreground.
    bool _pendingFileUnread = false;
};

} // namespace Velto::NotificationSamples
