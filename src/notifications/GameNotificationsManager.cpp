/*
 * Keeps a list of pending notifications in step with the device as the game moves between
 * foreground and background. Initialize creates the platform object and has to run before anything
 * can be scheduled. Coming to the foreground rebuilds the list from a file and launches the
 * configured reminders; going to the background sends what was queued and writes the list back to
 * that file. The flags in mode decide whether scheduling waits in the queue, and whether the
 * device is cleared and refilled on return.
 */
#include "notifications/GameNotificationsManager.hpp"

#include <algorithm>
#include <filesystem>

#include "data/DataManager.hpp"
#include "notifications/NotificationClock.hpp"
#include "notifications/PendingNotificationsFile.hpp"
#include "platform/Application.hpp"
#include "platform/Log.hpp"
#include "platform/RandomSource.hpp"

namespace Velto::NotificationSamples {
namespace {

constexpr const char* Tag = "[NOTIFICATIONS] ";

} // namespace

// VibrationPattern stays empty, so the channel vibrates with the device's default pattern.
GameNotificationChannel GameNotificationsManager::MainChannel() {
    GameNotificationChannel channel;
    channel.Id = ChannelId;
    channel.Name = "Default Game Channel";
    channel.Description = "Generic notifications";
    channel.ShowsBadge = true;
    channel.ShowLights = false;
    channel.Vibrates = true;
    channel.HighPriority = false;
    channel.Style = NotificationStyle::Popup;
    channel.Privacy = PrivacyMode::Public;
    return channel;
}

// Empty when there is no persistent folder; both the read and the write of the file are then
// skipped.
std::string GameNotificationsManager::PendingFilePath() {
    const std::string& folder = Engine::Application::GetPersistentDataPath();
    if (folder.empty())
        return {};
    return (std::filesystem::path(folder) / PendingNotificationsFile::FileName).string();
}

bool GameNotificationsManager::UseNotifications() {
    return Velto::Data::DataManager::Instance().Data().UseNotifications;
}

// With notifications turned off in the configuration, Platform stays null: scheduling logs an
// error and returns nullptr, and focus changes are ignored.
void GameNotificationsManager::OnSingletonAwake() {
    if (!UseNotifications())
        return;
    Initialize({MainChannel()});
}

bool GameNotificationsManager::Initialize(const std::vector<GameNotificationChannel>& channels) {
    if (Initialized) {
        Engine::Log::Error("NotificationsManager already initialized.");
        return false;
    }
    Platform = std::make_unique<GameNotificationsPlatform>();
    for (const GameNotificationChannel& channel : channels)
        Platform->RegisterChannel(channel);
    // Set before the foreground pass, because the reminders launched there go through
    // ScheduleNotification, which refuses while this is false.
    Initialized = true;
    ForegroundProcessing();
    return true;
}

GameNotification GameNotificationsManager::CreateNotification() {
    if (!Platform) {
        Engine::Log::Error(std::string(Tag) + "CreateNotification before Initialize.");
        return {};
    }
    return Platform->CreateNotification();
}

// Returns the list's own entry, or nullptr when nothing was scheduled. The pointer survives growth
// of the list, since each entry is allocated separately, but not the entry's removal by expiry,
// replacement or the next foregrounding.
PendingNotification* GameNotificationsManager::ScheduleNotification(GameNotification notification) {
    if (!Initialized || !Platform) {
        Engine::Log::Error(std::string(Tag) + "Cannot schedule \"" + notification.Title +
                           "\": the manager is not initialized.");
        return nullptr;
    }
    auto pending = std::make_unique<PendingNotification>();
    pending->Notification = std::move(notification);
    // Only the Queue flag together with the foreground holds a notification back; otherwise it
    // goes to the device at once. An older entry with the same id is erased only after that
    // succeeds, so a refusal leaves the older one in the list.
    bool queued = HasFlag(mode, OperatingMode::Queue) && inForeground;
    // The device has logged why it refused.
    if (!queued && !SendToDevice(*pending))
        return nullptr;
    // The device replaces a notification scheduled again under its id; the pending list does the same.
    if (const std::optional<int32_t> id = pending->Notification.Id)
        std::erase_if(_pending, [id](const auto& p) { return p->Notification.Id == id; });
    _pending.push_back(std::move(pending));
    return _pending.back().get();
}

// Leaves OnDevice false when the device refuses, and does not touch the list; each caller decides
// what becomes of the entry.
bool GameNotificationsManager::SendToDevice(PendingNotification& pending) {
    GameNotification& notification = pending.Notification;
    if (autoBadging && !notification.BadgeNumber) {
        // The badge counts the notifications on the device that are delivered no later than this one.
        int32_t earlier =
            static_cast<int32_t>(std::count_if(_pending.begin(), _pending.end(), [&](const auto& p) {
                return p->OnDevice && p->Notification.DeliveryTime <= notification.DeliveryTime;
            }));
        // With entries on the device for 9:00 and 12:00, a new one for 10:00 finds one earlier and
        // gets badge 2. The badge already given to the 12:00 entry does not change.
        notification.BadgeNumber = earlier + 1;
    }
    if (!Platform->ScheduleNotification(notification))
        return false;
    pending.OnDevice = true;
    return true;
}

// Handed to the file reader as a callback. It uses Platform unchecked, so it may run only after
// Initialize.
GameNotification GameNotificationsManager::RememberedNotification() const {
    // The file does not keep icons; every notification the game makes carries these two.
    GameNotification notification = Platform->CreateNotification();
    notification.LargeIcon = LargeIconName;
    notification.SmallIcon = SmallIconName;
    return notification;
}

void GameNotificationsManager::LaunchNotification(const std::string& title, const std::string& body,
                                                  int32_t seconds, int32_t minutes, int32_t hours,
                                                  bool reschedule) {
    // Widened before multiplying: 600000 hours are 2160000000 seconds, more than 32 bits hold. For
    // 30 seconds, 5 minutes and 2 hours the sum is 30 + 300 + 7200 = 7530.
    Launch(title, body, int64_t{seconds} + int64_t{minutes} * 60 + int64_t{hours} * 3600, reschedule);
}

void GameNotificationsManager::Launch(const std::string& title, const std::string& body,
                                      int64_t secondsFromNow, bool reschedule, std::optional<int32_t> id) {
    GameNotification notification = CreateNotification();
    notification.Id = id;
    notification.Title = title;
    notification.Body = body;
    notification.DeliveryTime = NotificationClock::Current().LocalNow().AddSeconds(secondsFromNow);
    notification.LargeIcon = LargeIconName;
    notification.SmallIcon = SmallIconName;
    if (PendingNotification* pending = ScheduleNotification(std::move(notification)))
        pending->Reschedule = reschedule;
}

// Each day count in DailyMessagesRate gives one reminder, that many days from now, with a message
// drawn independently, so the same text can come up more than once.
void GameNotificationsManager::DailyNotifications() {
    const auto& data = Velto::Data::DataManager::Instance().Data();
    if (!data.Notifications || data.Notifications->DailyMessagesRate.empty())
        return;
    const auto& messages = data.Notifications->DailyMessages;
    if (messages.empty()) {
        // Drawing from an empty list has no answer; the configuration has to be fixed.
        Engine::Log::Error(std::string(Tag) + "The configuration lists reminder days but no DailyMessages; "
                                              "no reminders are scheduled.");
        return;
    }
    // Numbering restarts here on every pass, so today's reminders replace those of the last pass
    // under the same ids instead of piling up. Days 1, 3 and 7 take FirstReminderId, then the next
    // two ids.
    int32_t reminderId = FirstReminderId;
    for (int32_t days : data.Notifications->DailyMessagesRate) {
        const auto& message = messages[static_cast<size_t>(
            Engine::Random::Range(0, static_cast<int>(std::min<size_t>(messages.size(), INT32_MAX))))];
        // In 64 bits: a large day count would overflow the hours of a 32-bit call.
        Launch(message.Title, message.Body, int64_t{days} * 24 * 3600, false, reminderId++);
    }
}

void GameNotificationsManager::ForegroundProcessing() {
    if (!UseNotifications())
        return;
    // The list is rebuilt first, because rebuilding empties it and would discard reminders
    // launched before.
    OnForegrounding();
    DailyNotifications();
}

void GameNotificationsManager::OnForegrounding() {
    // The file written on the way to the background replaces the list; keeping the old entries as
    // well would list them twice.
    _pending.clear();
    Platform->OnForeground();
    bool clear = HasFlag(mode, OperatingMode::ClearOnForegrounding);
    // Rescheduling depends on clearing: the RescheduleAfterClearing flag alone has no effect.
    bool reschedule = clear && HasFlag(mode, OperatingMode::RescheduleAfterClearing);
    if (clear)
        Platform->CancelAllScheduledNotifications();

    std::string path = PendingFilePath();
    if (path.empty())
        return;
    Engine::Result<PendingNotificationsFile::Contents> read =
        PendingNotificationsFile::Read(path, [this] { return RememberedNotification(); });
    // Remembered until the next read, so that OnBackgrounding knows not to overwrite the file.
    _pendingFileUnread = read.IsUnreadable();
    // A read that failed partway still has a value, the records before the failure, and those are
    // used. Without a value the loop below has nothing to do.
    PendingNotificationsFile::Contents kept =
        read.HasValue() ? std::move(read).Value() : PendingNotificationsFile::Contents{};
    if (read.IsUnreadable())
        Engine::Log::Error(std::string(Tag) + read.Error() + "; the file is left as it is.");
    else if (!read.Ok())
        Engine::Log::Error(std::string(Tag) + read.Error() + "; the " +
                           std::to_string(kept.Notifications.size()) +
                           " notifications read before it are kept.");
    if (kept.Skipped > 0)
        Engine::Log::Warning(std::string(Tag) + path + ": only the first " +
                             std::to_string(PendingNotificationsFile::MaxRecords) +
                             " notifications are kept; " + std::to_string(kept.Skipped) +
                             " more were skipped.");
    LocalDateTime now = NotificationClock::Current().LocalNow();
    for (GameNotification& notification : kept.Notifications) {
        // A notification due exactly now counts as delivered and is not tracked further.
        if (notification.DeliveryTime <= now)
            continue;
        // The device has just been cleared and nothing is to be sent again, so there is nothing
        // left to track.
        if (clear && !reschedule)
            continue;
        auto pending = std::make_unique<PendingNotification>();
        pending->Notification = std::move(notification);
        pending->Reschedule = reschedule;
        if (reschedule) {
            // The device forgot it when it was cleared: a new id, and a badge for its new place.
            pending->Notification.Id.reset();
            pending->Notification.BadgeNumber.reset();
            if (!SendToDevice(*pending))
                continue;
        } else {
            // Still on the device from the last time the game went away.
            pending->OnDevice = true;
        }
        _pending.push_back(std::move(pending));
    }
}

void GameNotificationsManager::OnBackgrounding() {
    LocalDateTime now = NotificationClock::Current().LocalNow();
    // Expired entries go first, both queued and sent, so no notification is handed over after its
    // time.
    std::erase_if(_pending, [&](const auto& p) { return p->Notification.DeliveryTime <= now; });
    // In delivery order, so automatic badges count up the way the device will show them.
    std::vector<PendingNotification*> queued;
    for (auto& pending : _pending)
        if (!pending->OnDevice)
            queued.push_back(pending.get());
    // Entries with equal times keep their list order. Each one sent is counted for the next: on an
    // otherwise empty device, two due at 9:00 and one at 10:00 get badges 1, 2 and 3.
    std::stable_sort(queued.begin(), queued.end(),
                     [](const PendingNotification* a, const PendingNotification* b) {
                         return a->Notification.DeliveryTime < b->Notification.DeliveryTime;
                     });
    for (PendingNotification* pending : queued)
        SendToDevice(*pending);
    // What is still not on the device was refused. It must not reach the file, since a return
    // without clearing marks every record read as being on the device.
    std::erase_if(_pending, [](const auto& p) { return !p->OnDevice; });

    // After a clear only what will be rescheduled is worth remembering.
    bool clear = HasFlag(mode, OperatingMode::ClearOnForegrounding);
    // The daily reminders are launched with Reschedule false, so in clearing mode they are left
    // out here; the next foreground pass draws new ones.
    std::vector<GameNotification> remembered;
    for (const auto& pending : _pending)
        if (!clear || pending->Reschedule)
            remembered.push_back(pending->Notification);
    // Only the earliest are kept, as a read would keep them.
    if (remembered.size() > static_cast<size_t>(PendingNotificationsFile::MaxRecords)) {
        // Sorting is needed only when something must be cut, so that the resize drops the latest
        // deliveries. A shorter list is written in list order.
        std::stable_sort(remembered.begin(), remembered.end(),
                         [](const GameNotification& a, const GameNotification& b) {
                             return a.DeliveryTime < b.DeliveryTime;
                         });
        remembered.resize(PendingNotificationsFile::MaxRecords);
    }
    std::string path = PendingFilePath();
    // A file that could not be read holds what an earlier run remembered; it is not written over.
    if (!path.empty() && !_pendingFileUnread) {
        Engine::Status written = PendingNotificationsFile::Write(path, remembered);
        if (!written.Ok())
            Engine::Log::Error(std::string(Tag) +
                               "Remembering the pending notifications failed: " + written.Error());
    }
    Platform->OnBackground();
}

// Outside Queue mode there is nothing to expire here, as every listed entry is already on the
// device.
void GameNotificationsManager::Update() {
    if (!Initialized || !HasFlag(mode, OperatingMode::Queue) || !UseNotifications())
        return;
    // A queued notification whose time came while the game was open was never shown: it has expired.
    LocalDateTime now = NotificationClock::Current().LocalNow();
    std::erase_if(_pending,
                  [&](const auto& p) { return !p->OnDevice && p->Notification.DeliveryTime <= now; });
}

void GameNotificationsManager::OnApplicationFocus(bool focused) {
    if (!Platform || !Initialized)
        return;
    // Set before either pass, because ScheduleNotification reads it: reminders launched on return
    // can be queued, while anything scheduled after focus is lost goes straight to the device.
    inForeground = focused;
    if (focused)
        ForegroundProcessing();
    else
        OnBackgrounding();
}

void GameNotificationsManager::OnApplicationQuit() {
    // A run can end without losing focus first; what is pending must still be handed over and remembered.
    if (Platform && Initialized && inForeground) {
        // When losing focus has already run the background pass, inForeground is false and the
        // pass is not repeated here.
        inForeground = false;
        OnBackgrounding();
    }
}

} // namespace Velto::NotificationSamples
