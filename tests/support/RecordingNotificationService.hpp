// The notification service's test double: an in-memory service that records every call and can be told
// to refuse schedules, as a device without notification permission does.
#pragma once

#include "CallRecorder.hpp"
#include "platform/services/LocalNotificationService.hpp"

namespace Engine {

class RecordingNotificationService final : public INotificationService {
public:
    // now is the device clock the pending list is judged by.
    explicit RecordingNotificationService(LocalNotificationService::NowFunction now = {})
        : _memory({}, std::move(now)) {}

    bool RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return _memory.Channels(); }
    std::optional<int32_t> Schedule(const Notification& notification) override;
    bool Cancel(int32_t id) override;
    void CancelAll() override;
    std::vector<Notification> Pending() override { return _memory.Pending(); }
    void OnForeground() override;
    void OnBackground() override;

    Sdk::CallRecorder Recorder;
    // Every notification handed to Schedule, in order, refused ones included.
    std::vector<Notification> Scheduled;
    bool RefuseSchedules = false;

private:
    LocalNotificationService _memory;
};

} // namespace Engine
