// A notification channel as the game describes it; the platform turns it into the device's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velto::NotificationSamples {

enum class NotificationStyle : int32_t { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class PrivacyMode : int32_t { Secret = -1, Private = 0, Public = 1 };

struct GameNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Default;
    PrivacyMode Privacy = PrivacyMode::Public;
    // Alternating off/on lengths in milliseconds; empty for the device's default.
    std::vector<int64_t> VibrationPattern;
};

} // namespace Velto::NotificationSamples
