// The local notification service's file in the data folder: its channels and pending notifications as
// JSON, rewritten whole on every change, so the command line can list what a run left scheduled.
#pragma once

#include <string>
#include <vector>

#include "platform/Result.hpp"
#include "platform/services/Notification.hpp"

namespace Engine {

class NotificationFile {
public:
    static constexpr const char* FileName = "device_notifications.json";

    struct Contents {
        std::vector<NotificationChannel> Channels;
        std::vector<Notification> Notifications;
    };
    // A missing file reads as empty contents. An error names the file, the field and the value that was
    // wrong; a file that is there but cannot be opened or read is unreadable rather than damaged.
    static Result<Contents> Read(const std::string& path);
    static Result<Contents> Parse(const std::string& path, const std::string& text);
    static std::string Format(const Contents& contents);
    // Writes through a temporary file renamed over the old one, so a crash leaves the old or the new file.
    static Status Write(const std::string& path, const Contents& contents);
};

} // namespace Engine
