// "notifications.bin": the notifications the manager remembers from one run to the next. The file comes
// from outside the game's control, so reading checks every count, length and text against what is left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "notifications/GameNotification.hpp"
#include "platform/Result.hpp"

namespace Velto::NotificationSamples {

class PendingNotificationsFile {
public:
    static constexpr const char* FileName = "notifications.bin";
    // Larger files are refused unread: no real list of reminders comes near it.
    static constexpr int64_t MaxFileBytes = int64_t{16} * 1024 * 1024;
    // Records kept from a file; those past it are skipped unread. One return to the game schedules one
    // reminder per configured day (at most 30), so twice that covers every list the game can leave.
    static constexpr int32_t MaxRecords = 64;

    using CreateFunction = std::function<GameNotification()>;
    struct Contents {
        // The records read, in file order; after an error, those before it.
        std::vector<GameNotification> Notifications;
        // Records past MaxRecords that were left unread.
        int32_t Skipped = 0;
    };

    // Each record is made by create (the platform's new notification) and then filled in. An error names
    // the file, the record, the field and value, and keeps the records before it.
    static Engine::Result<Contents> Decode(std::string_view bytes, const CreateFunction& create,
                                           const std::string& source);
    static std::string Encode(const std::vector<GameNotification>& notifications);

    // A missing file reads as no notifications; one that is there but cannot be opened or read is
    // unreadable, not damaged, and must not be written over.
    static Engine::Result<Contents> Read(const std::string& path, const CreateFunction& create);
    // Replaces the file whole, through a temporary file renamed over it.
    static Engine::Status Write(const std::string& path, const std::vector<GameNotification>& notifications);
};

} // namespace Velto::NotificationSamples
