// "pello autoplay --levels N [--seed S] [--data-dir DIR] [--json]": the bot plays N levels headless through
// the touch path, one line per level on stdout, a progress bar on a terminal's stderr.
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Commands.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "platform/Runtime.hpp"
#include "platform/storage/DataFolder.hpp"
#include "scenes/PelloGame.hpp"

namespace Pello {
namespace {

// Owned here because the parser keeps references to the options' targets for the program's life.
int autoplayLevels = 1;
uint64_t autoplaySeed = 1;
std::optional<std::string> autoplayDataDir;
bool autoplayJson = false;

constexpr int BotStuck = 1;
constexpr int FolderUnusable = 2;
constexpr int ProgressBarWidth = 30; // characters

[[noreturn]] void Exit(int status) {
    throw CLI::RuntimeError(status);
}

// A fresh folder of its own under the system's temporary folder, so a run never touches a real profile.
std::optional<std::string> MakeTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return std::nullopt;
    // mkdtemp fills in the six trailing placeholders.
    std::string pattern = (base / "pello-autoplay-").string() + std::string(6, 'X');
    if (mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return pattern;
}

std::string ReportLine(const LevelReport& report) {
    if (autoplayJson)
        return nlohmann::json{{"day", report.Day},       {"level", report.Level}, {"colours", report.Colours},
                              {"dipped", report.Dipped}, {"likes", report.Likes}, {"coins", report.Coins},
                              {"soft", report.Soft}}
            .dump();
    return "DAY " + std::to_string(report.Day) + "  level " + std::to_string(report.Level) + "  colours " +
           std::to_string(report.Colours) + "  likes " + std::to_string(report.Likes) + "  coins " +
           std::to_string(report.Coins) + "  soft " + std::to_string(report.Soft);
}

void DrawProgress(int played, int total) {
    const int filled = total > 0 ? played * ProgressBarWidth / total : ProgressBarWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(ProgressBarWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %d/%d levels", bar.c_str(), played, total);
    if (played == total)
        std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

void Run() {
    std::string folder;
    if (autoplayDataDir.has_value()) {
        Engine::DataFolder::Result resolved = Engine::DataFolder::Resolve(autoplayDataDir);
        if (!resolved.Ok()) {
            std::fprintf(stderr, "pello autoplay: %s\n", resolved.Error.c_str());
            Exit(FolderUnusable);
        }
        folder = resolved.Path;
    } else {
        std::optional<std::string> temporary = MakeTemporaryFolder();
        if (!temporary.has_value()) {
            std::fprintf(stderr, "pello autoplay: could not create a temporary data folder.\n");
            Exit(FolderUnusable);
        }
        folder = *temporary;
        std::fprintf(stderr, "pello autoplay: playing in the fresh data folder %s\n", folder.c_str());
    }

    const bool progress = isatty(STDERR_FILENO) == 1;
    AutoplayBot::Outcome outcome;
    {
        Engine::Runtime::Settings settings;
        settings.Seed = autoplaySeed;
        settings.PersistentDataPath = folder;
        Engine::Runtime runtime(settings);
        PelloGame::Install(runtime);
        PelloGame::Boot(runtime);
        AutoplayBot bot(runtime);
        int played = 0;
        if (progress)
            DrawProgress(played, autoplayLevels);
        outcome = bot.Play(autoplayLevels, [&](const LevelReport& report) {
            ++played;
            if (progress)
                std::fprintf(stderr, "\r\033[K");
            std::printf("%s\n", ReportLine(report).c_str());
            std::fflush(stdout);
            if (progress)
                DrawProgress(played, autoplayLevels);
        });
        // The normal way out, so the profile saves as it does when a player closes the game.
        runtime.Quit();
    }
    if (!outcome.Succeeded()) {
        if (progress)
            std::fprintf(stderr, "\n");
        std::fprintf(stderr, "pello autoplay: %s\n", outcome.Error.c_str());
        Exit(BotStuck);
    }
}

} // namespace

void AddAutoplayCommand(CLI::App& app) {
    CLI::App* autoplay = app.add_subcommand(
        "autoplay", "Let the bot play levels headless, through the same touches a player makes.");
    autoplay->add_option("--levels", autoplayLevels, "How many levels to play.")
        ->required()
        ->check(CLI::PositiveNumber);
    autoplay->add_option("--seed", autoplaySeed, "Seed of the game's random source (same seed, same run).");
    autoplay->add_option("--data-dir", autoplayDataDir,
                         "The data folder to play in (default: a fresh temporary folder).");
    autoplay->add_flag("--json", autoplayJson, "One JSON object a line instead of text.");
    autoplay->callback(Run);
}

} // namespace Pello
