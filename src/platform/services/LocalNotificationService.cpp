/*
 * Keeps channels and notifications in one contents object and writes changes to the file through
 * Save. Delivery is not an event here: a notification counts as delivered once the clock reaches
 * its time, and it is dropped when the pending list is next asked for or the game moves to the
 * foreground or background. If the file cannot be opened at start, writing is held back until a
 * later read succeeds and its contents are merged with this run's.
 */
#include "platform/services/LocalNotificationService.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/Log.hpp"

namespace Engine {
namespace {

DeviceTime SystemNow() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

} // namespace

// An empty folder gives an empty path, which turns off both reading here and writing in Save. An
// empty now function falls back to the system clock.
LocalNotificationService::LocalNotificationService(const std::string& folder, NowFunction now)
    : _path(folder.empty() ? std::string()
                           : (std::filesystem::path(folder) / NotificationFile::FileName).string()),
      _now(now ? std::move(now) : NowFunction(SystemNow)) {
    if (_path.empty())
        return;
    Result<NotificationFile::Contents> read = NotificationFile::Read(_path);
    if (read.IsUnreadable()) {
        // A file we may not open holds what an earlier run scheduled; it is left as it is and read again
        // before anything is written to it.
        _unread = true;
        Log::Error("[NOTIFICATIONS] " + read.Error() +
                   "; the file is left as it is and not written until it can be read.");
        return;
    }
    if (!read.Ok()) {
        // Kept aside rather than overwritten by the next save, so what it held can still be looked at.
        std::error_code error;
        std::filesystem::rename(_path, _path + ".damaged", error);
        Log::Error("[NOTIFICATIONS] " + read.Error() +
                   "; the file was moved aside and the service starts empty.");
        return;
    }
    _contents = std::move(read).Value();
    // Numbering resumes after the highest stored id: with 3 and 7 in the file, the next id picked
    // is 8.
    for (const Notification& notification : _contents.Notifications)
        _lastId = std::max(_lastId, notification.Id.value_or(0));
}

bool LocalNotificationService::HasChannel(const std::string& id) const {
    return std::any_of(_contents.Channels.begin(), _contents.Channels.end(),
                       [&](const NotificationChannel& channel) { return channel.Id == id; });
}

bool LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    if (channel.Id.empty()) {
        Log::Error("[NOTIFICATIONS] A notification channel needs an id (channel \"" + channel.Name + "\").");
        return false;
    }
    auto found = std::find_if(_contents.Channels.begin(), _contents.Channels.end(),
                              [&](const NotificationChannel& existing) { return existing.Id == channel.Id; });
    if (found != _contents.Channels.end())
        *found = channel;
    else
        _contents.Channels.push_back(channel);
    Save();
    return true;
}

std::optional<int32_t> LocalNotificationService::Schedule(const Notification& notification) {
    // The ids of what the file holds must be known before a new one is handed out.
    if (_unread)
        ReadLate();
    if (!HasChannel(notification.ChannelId)) {
        Log::Error("[NOTIFICATIONS] Cannot schedule \"" + notification.Title + "\": no channel \"" +
                   notification.ChannelId + "\" is registered.");
        return std::nullopt;
    }
    Notification scheduled = notification;
    if (!scheduled.Id) {
        // Ids the service picks keep climbing, so a cancelled id is never handed out again in a run.
        for (const Notification& pending : _contents.Notifications)
            _lastId = std::max(_lastId, pending.Id.value_or(0));
        // At the largest int32 value adding one would overflow, so numbering falls back to 1.
        scheduled.Id = _lastId == std::numeric_limits<int32_t>::max() ? 1 : _lastId + 1;
    }
    int32_t id = *scheduled.Id;
    _lastId = std::max(_lastId, id);
    auto& list = _contents.Notifications;
    // Removing an entry with the same id first makes this a replacement, so the id ends up in the
    // list once.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Notification& n) { return n.Id == id; }),
               list.end());
    list.push_back(std::move(scheduled));
    // The stable sort keeps notifications with equal delivery times in list order, so the newly
    // scheduled one comes last among them.
    std::stable_sort(list.begin(), list.end(), [](const Notification& a, const Notification& b) {
        return a.DeliveryTime < b.DeliveryTime;
    });
    // A failed write is logged inside Save; the id is returned all the same, with the notification
    // held in memory.
    Save();
    return id;
}

bool LocalNotificationService::Cancel(int32_t id) {
    auto& list = _contents.Notifications;
    auto found = std::find_if(list.begin(), list.end(), [&](const Notification& n) { return n.Id == id; });
    if (found == list.end())
        return false;
    list.erase(found);
    Save();
    return true;
}

void LocalNotificationService::CancelAll() {
    if (_contents.Notifications.empty())
        return;
    _contents.Notifications.clear();
    Save();
}

std::vector<Notification> LocalNotificationService::Pending() {
    DropDelivered();
    return _contents.Notifications;
}

void LocalNotificationService::OnForeground() {
    _inForeground = true;
    DropDelivered();
}

void LocalNotificationService::OnBackground() {
    _inForeground = false;
    DropDelivered();
}

void LocalNotificationService::DropDelivered() {
    DeviceTime now = _now();
    auto& list = _contents.Notifications;
    // A delivery time equal to now already counts as delivered: at 1000 ms, entries due at 900 and
    // 1000 go and one due at 1001 stays. With none due, the file is not rewritten.
    auto delivered = std::remove_if(list.begin(), list.end(),
                                    [&](const Notification& n) { return n.DeliveryTime <= now; });
    if (delivered == list.end())
        return;
    list.erase(delivered, list.end());
    Save();
}

bool LocalNotificationService::ReadLate() {
    // A true result means the file no longer blocks writing, even if it turned out damaged; false
    // leaves _unread set, so the next Schedule or Save tries again.
    Result<NotificationFile::Contents> read = NotificationFile::Read(_path);
    if (read.IsUnreadable())
        return false;
    _unread = false;
    if (!read.Ok())
        return true; // damage found now: the contents of this run replace it, as at start
    // What the file held comes first; what this run registered or scheduled since goes over it.
    NotificationFile::Contents merged = std::move(read).Value();
    // This run wins on an equal id: if the file has channel A and this run registered A and B, the
    // result holds this run's A and B.
    for (const NotificationChannel& channel : _contents.Channels) {
        std::erase_if(merged.Channels, [&](const NotificationChannel& c) { return c.Id == channel.Id; });
        merged.Channels.push_back(channel);
    }
    for (const Notification& notification : _contents.Notifications) {
        std::erase_if(merged.Notifications, [&](const Notification& n) { return n.Id == notification.Id; });
        merged.Notifications.push_back(notification);
    }
    _contents = std::move(merged);
    return true;
}

void LocalNotificationService::Save() {
    if (_path.empty())
        return;
    // The late read replaces _contents before the write below, so entries from a readable file are
    // kept along with this run's.
    if (_unread && !ReadLate()) {
        Log::Error("[NOTIFICATIONS] " + _path +
                   " still cannot be read; the scheduled notifications are not written over it.");
        return;
    }
    Status written = NotificationFile::Write(_path, _contents);
    if (!written.Ok())
        Log::Error("[NOTIFICATIONS] Saving the scheduled notifications failed: " + written.Error());
}

} // namespace Engine
