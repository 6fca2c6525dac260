// The desktop's notification service: keeps channels and pending notifications in memory and, when the
// runtime has a data folder, in "device_notifications.json" there, so they survive the run.
#pragma once

#include <functional>
#include <string>

#include "platform/services/INotificationService.hpp"
#include "platform/services/NotificationFile.hpp"

namespace Engine {

class LocalNotificationService final : public INotificationService {
public:
    using NowFunction = std::function<DeviceTime()>;

    // An empty folder keeps everything in memory. now is the device's wall clock (the system clock unless
    // a test gives its own); notifications whose delivery time has come count as delivered.
    explicit LocalNotificationService(const std::string& folder, NowFunction now = {});

    bool RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return _contents.Channels; }
    std::optional<int32_t> Schedule(const Notification& notification) override;
    bool Cancel(int32_t id) override;
    void CancelAll() override;
    std::vector<Notification> Pending() override;
    void OnForeground() override;
    void OnBackground() override;
    bool IsInForeground() const { return _inForeground; }

    const std::string& Path() const { return _path; }

private:
    void DropDelivered();
    void Save();
    // Reads a file that could not be read at start and merges this run's changes over it; false while it
    // still cannot be read.
    bool ReadLate();
    bool HasChannel(const std::string& id) const;

    std::string _path;
    NowFunction _now;
    NotificationFile::Contents _contents;
    int32_t _lastId = 0;
    bool _inForeground = true;
    // The file was there but could not be read when the service started.
    bool _unread = false;
};

} // namespace Engine
