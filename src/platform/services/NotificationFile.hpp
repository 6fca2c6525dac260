// The local notification service's file in the data folder: its channels and pending notifications as
// JSON, rewritten whole on every change, so the command line can list what a run left scheduled.
#pragma once

#include <string>
#include <vector>

#include "platform/services/Notification.hpp"

namespace Engine {

class NotificationFile {
public:
    static constexpr const char* FileName = "device_notifications.json";

    struct Contents {
        std::vector<NotificationChannel> Channels;
        std::vector<Notification> Notifications;
    };
    struct ReadResult {
        Contents Value;
        // Empty on success; otherwise names the file, the field and the value that was wrong.
        std::string Error;
        // The file is there but could not be opened or read (permissions, out of file handles): nothing
        // is known about its contents, so it is not damaged and must not be written over.
        bool Unreadable = false;
        bool Ok() const { return Error.empty(); }
    };

    // A missing file reads as empty contents.
    static ReadResult Read(const std::string& path);
    static ReadResult Parse(const std::string& path, const std::string& text);
    static std::string Format(const Contents& contents);
    // Writes through a temporary file renamed over the old one, so a crash leaves the old or the new file.
    // Empty on success, else what went wrong.
    static std::string Write(const std::string& path, const Contents& contents);
};

} // namespace Engine
