/*
 * Each call is written to Recorder first and then passed to the in-memory service, whose answer
 * goes back to the caller. A test can therefore check both the sequence of calls and the state
 * they lead to. Schedule is the one call that may stop before the in-memory service.
 */
#include "RecordingNotificationService.hpp"

namespace Engine {

bool RecordingNotificationService::RegisterChannel(const NotificationChannel& channel) {
    Recorder.Record("register_channel", channel.Id,
                    {{"name", channel.Name}, {"importance", static_cast<int32_t>(channel.Importance)}});
    return _memory.RegisterChannel(channel);
}

std::optional<int32_t> RecordingNotificationService::Schedule(const Notification& notification) {
    Recorder.Record("schedule", notification.Title,
                    {{"channel", notification.ChannelId},
                     {"delivery_ms", notification.DeliveryTime.time_since_epoch().count()}});
    Scheduled.push_back(notification);
    // A refusal leaves _memory untouched: the caller gets no id, and Pending does not gain the
    // notification.
    if (RefuseSchedules)
        return std::nullopt;
    return _memory.Schedule(notification);
}

bool RecordingNotificationService::Cancel(int32_t id) {
    Recorder.Record("cancel", {}, {{"id", id}});
    return _memory.Cancel(id);
}

void RecordingNotificationService::CancelAll() {
    Recorder.Record("cancel_all");
    _memory.CancelAll();
}

void RecordingNotificationService::OnForeground() {
    Recorder.Record("foreground");
    _memory.OnForeground();
}

void RecordingNotificationService::OnBackground() {
    Recorder.Record("background");
    _memory.OnBackground();
}

} // namespace Engine
