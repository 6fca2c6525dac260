// "notifications.bin": the notifications the manager remembers from one run to the next. The file comes
// from outside the game's control, so reading checks every count, length and text against what is left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "notifications/GameNotification.hpp"

namespace Velto::NotificationSamples {

class PendingNotificationsFile {
public:
    static constexpr const char* FileName = "notifications.bin";
    // Larger files are refused unread: no real list of reminders comes near it.
    static constexpr int64_t MaxFileBytes = 16 * 1024 * 1024;
    // Records kept from a file; those past it are skipped unread. One return to the game schedules one
    // reminder per configured day (at most 30), so twice that covers every list the game can leave.
    static constexpr int32_t MaxRecords = 64;

    using CreateFunction = std::function<GameNotification()>;
    struct ReadResult {
        // The records read before any error, in file order.
        std::vector<GameNotification> Notifications;
        // Empty when the whole file was read; otherwise names the file, the record, the field and value.
        std::string Error;
        // Records past MaxRecords that were left unread.
        int32_t Skipped = 0;
        // The file is there but could not be opened or read: it is not damaged and must not be
        // written over.
        bool Unreadable = false;
        bool Ok() const { return Error.empty(); }
    };

    // Each record is made by create (the platform's new notification) and then filled in.
    static ReadResult Decode(std::string_view bytes, const CreateFunction& create, const std::string& source);
    static std::string Encode(const std::vector<GameNotification>& notifications);

    // A missing file reads as no notifications.
    static ReadResult Read(const std::string& path, const CreateFunction& create);
    // Replaces the file whole, through a temporary file renamed over it; empty on success, else the error.
    static std::string Write(const std::string& path, const std::vector<GameNotification>& notifications);
};

} // namespace Velto::NotificationSamples
