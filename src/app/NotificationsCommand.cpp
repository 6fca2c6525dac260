// "pello notifications [--data-dir DIR]": the reminders the game left scheduled on this machine's local
// notification service, soonest first, with their delivery times in universal time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "app/ExitStatus.hpp"
#include "core/GameIdentity.hpp"
#include "platform/services/NotificationFile.hpp"
#include "platform/storage/DataFolder.hpp"

namespace Pello {
namespace {

constexpr int StoreUnreadable = Unusable;

// Owned here because the parser keeps a reference to the option's target for the program's life.
std::optional<std::string> notificationsDataDir;

[[noreturn]] void Exit(int status) {
    ExitWith(status);
}

std::string DeliveryText(Engine::DeviceTime time) {
    long long ms = time.time_since_epoch().count();
    long long seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[64];
    if (gmtime_r(&t, &utc) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0)
        return std::to_string(ms) + " ms since 1970";
    return text;
}

// One reminder per line, whatever its texts hold.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

void List() {
    Engine::Result<std::string> folder = Engine::DataFolder::Resolve(
        notificationsDataDir, Velto::Core::GameIdentity::FolderName, Engine::DataFolder::Create::Never);
    if (!folder.Ok()) {
        std::fprintf(stderr, "pello notifications: %s\n", folder.Error().c_str());
        Exit(StoreUnreadable);
    }
    std::string path = (std::filesystem::path(folder.Value()) / Engine::NotificationFile::FileName).string();
    Engine::Result<Engine::NotificationFile::Contents> read = Engine::NotificationFile::Read(path);
    if (!read.Ok()) {
        std::fprintf(stderr, "pello notifications: %s\n", read.Error().c_str());
        Exit(StoreUnreadable);
    }
    // The service keeps its list in delivery order, but the file may have been edited by hand.
    std::vector<Engine::Notification> notifications = std::move(read.Value().Notifications);
    std::stable_sort(notifications.begin(), notifications.end(),
                     [](const Engine::Notification& a, const Engine::Notification& b) {
                         return a.DeliveryTime < b.DeliveryTime;
                     });
    // The device takes delivered ones off its list the next time the game runs; they are not scheduled.
    auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    int listed = 0;
    int delivered = 0;
    for (const Engine::Notification& n : notifications) {
        if (n.DeliveryTime <= now) {
            ++delivered;
            continue;
        }
        if (listed++ == 0)
            std::printf("Scheduled reminders in %s:\n", path.c_str());
        std::printf("%s  %s: %s\n", DeliveryText(n.DeliveryTime).c_str(), OneLine(n.Title).c_str(),
                    OneLine(n.Body).c_str());
    }
    if (listed == 0)
        std::printf("No reminders are scheduled in %s.\n", path.c_str());
    else
        std::printf("%d scheduled.\n", listed);
    if (delivered > 0)
        std::printf("%d more already delivered.\n", delivered);
}

} // namespace

void AddNotificationsCommand(CLI::App& app) {
    CLI::App* command =
        app.add_subcommand("notifications", "List the reminders scheduled on this machine, soonest first.");
    command->add_option("--data-dir", notificationsDataDir,
                        "The game's data folder (default: $XDG_DATA_HOME/pello).");
    command->callback(List);
}

} // namespace Pello
