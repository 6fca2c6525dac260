// "pello autoplay --levels N [--seed S] [--data-dir DIR | --keep-data] [--json] [--sound] [--screenshots DIR
// [--screenshot-size WxH]]": the bot plays N levels headless through the touch path, one line per level on
// stdout, a progress bar on a terminal's stderr, and pictures of the first level's key moments and of the
// wardrobe when asked. "pello autoplay --first-frame" instead starts the game, draws its first frame headless
// and stops, for timing the start.
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.hpp"
#include "app/ExitStatus.hpp"
#include "app/NumberOption.hpp"
#include "app/ProgressBar.hpp"
#include "app/Screenshots.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "core/GameIdentity.hpp"
#include "platform/HeadlessRunner.hpp"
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
std::optional<std::string> autoplayScreenshots;
std::string autoplayScreenshotSize = "720x1280";
std::optional<std::string> autoplayRestartAt;
bool autoplaySound = false;
bool autoplayKeepData = false;
bool autoplayFirstFrame = false;

constexpr int MostLevels = 100000;

[[noreturn]] void Exit(int status) {
    ExitWith(status);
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

// The run's own temporary data folder goes when the run ends, however it ends, unless it is to be kept.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string path) : _path(std::move(path)) {}
    ~TemporaryFolder() {
        if (autoplayKeepData) {
            std::fprintf(stderr, "pello autoplay: kept the data folder %s\n", _path.c_str());
            return;
        }
        std::error_code error;
        std::filesystem::remove_all(_path, error);
        if (error)
            std::fprintf(stderr, "pello autoplay: could not remove the temporary data folder %s (%s)\n",
                         _path.c_str(), error.message().c_str());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::string _path;
};

std::string ReportLine(const LevelReport& report) {
    // The restarts are told only in runs that ask for them, so other runs print what they always did.
    const bool restarts = autoplayRestartAt.has_value();
    if (autoplayJson) {
        nlohmann::json line{{"day", report.Day},       {"level", report.Level}, {"colours", report.Colours},
                            {"dipped", report.Dipped}, {"likes", report.Likes}, {"coins", report.Coins},
                            {"soft", report.Soft}};
        if (restarts)
            line["restarts"] = report.Restarts;
        return line.dump();
    }
    return "DAY " + std::to_string(report.Day) + "  level " + std::to_string(report.Level) + "  colours " +
           std::to_string(report.Colours) + "  likes " + std::to_string(report.Likes) + "  coins " +
           std::to_string(report.Coins) + "  soft " + std::to_string(report.Soft) +
           (restarts ? "  restarts " + std::to_string(report.Restarts) : std::string());
}

// "01_loading.png", "02_dipped.png", ...: the files sort in the order the moments come.
std::string PictureName(AutoplayBot::Moment moment) {
    const int number = static_cast<int>(moment) + 1;
    return (number < 10 ? "0" : "") + std::to_string(number) + "_" + AutoplayBot::MomentName(moment) + ".png";
}

// The pictures of one run: each moment the bot tells is drawn and written, its path said on stderr (stdout
// keeps only the level lines, the same with or without pictures).
class PictureTaker {
public:
    PictureTaker(Screenshots& screenshots, Engine::Runtime& runtime, ProgressBar& progress)
        : _screenshots(screenshots), _runtime(runtime), _progress(progress) {}

    void Take(AutoplayBot::Moment moment) {
        std::string error;
        std::optional<std::string> path = _screenshots.Take(_runtime, PictureName(moment), error);
        if (path.has_value()) {
            _taken[static_cast<size_t>(moment)] = true;
            _progress.Line(stderr, "pello autoplay: wrote " + *path);
        } else {
            _progress.Line(stderr, "pello autoplay: " + error);
            if (_firstError.empty())
                _firstError = error;
        }
    }

    // The first write that failed; empty when none did.
    const std::string& FirstError() const { return _firstError; }
    // The moments with no picture, by name.
    std::string Missing() const {
        std::string missing;
        for (int i = 0; i < AutoplayBot::MomentCount; ++i)
            if (!_taken[static_cast<size_t>(i)])
                missing += (missing.empty() ? "" : ", ") +
                           std::string(AutoplayBot::MomentName(static_cast<AutoplayBot::Moment>(i)));
        return missing;
    }

private:
    Screenshots& _screenshots;
    Engine::Runtime& _runtime;
    ProgressBar& _progress;
    std::array<bool, AutoplayBot::MomentCount> _taken{};
    std::string _firstError;
};

std::unique_ptr<Screenshots> OpenScreenshots() {
    int width = 0, height = 0;
    std::string error;
    if (!Screenshots::ParseSize(autoplayScreenshotSize, width, height, error)) {
        std::fprintf(stderr, "pello autoplay: %s\n", error.c_str());
        Exit(BadCommandLine);
    }
    // The first frame is drawn and not written, so it needs no folder.
    if (!autoplayFirstFrame)
        error = Screenshots::PrepareFolder(*autoplayScreenshots);
    if (!error.empty()) {
        std::fprintf(stderr, "pello autoplay: %s\n", error.c_str());
        Exit(Unusable);
    }
    std::unique_ptr<Screenshots> screenshots =
        Screenshots::Create(autoplayScreenshots.value_or(""), width, height, error);
    if (screenshots == nullptr) {
        std::fprintf(stderr, "pello autoplay: no pictures can be drawn headless: %s\n", error.c_str());
        Exit(NoDisplay);
    }
    return screenshots;
}

void Run(const CLI::Option& levels) {
    if (levels.count() == 0 && !autoplayFirstFrame)
        throw CLI::RequiredError(levels.get_name());
    // Checked first, so a bad folder or a missing GL device is said before any playing.
    std::unique_ptr<Screenshots> screenshots =
        autoplayScreenshots.has_value() || autoplayFirstFrame ? OpenScreenshots() : nullptr;
    std::string folder;
    std::optional<TemporaryFolder> temporaryFolder;
    if (autoplayDataDir.has_value()) {
        Engine::Result<std::string> resolved =
            Engine::DataFolder::Resolve(autoplayDataDir, Velto::Core::GameIdentity::FolderName);
        if (!resolved.Ok()) {
            std::fprintf(stderr, "pello autoplay: %s\n", resolved.Error().c_str());
            Exit(Unusable);
        }
        folder = resolved.Value();
    } else {
        std::optional<std::string> temporary = MakeTemporaryFolder();
        if (!temporary.has_value()) {
            std::fprintf(stderr, "pello autoplay: could not create a temporary data folder.\n");
            Exit(Unusable);
        }
        folder = *temporary;
        temporaryFolder.emplace(folder);
    }

    ProgressBar progress(autoplayLevels, "levels");
    // Where the run stopped; empty when every asked level was played.
    std::string failure;
    std::string pictureError;
    {
        Engine::Runtime::Settings settings;
        settings.Seed = autoplaySeed;
        settings.PersistentDataPath = folder;
        settings.OpenSoundDevice = autoplaySound;
        Engine::Runtime runtime(settings);
        // Pictures of another shape than the portrait reference show a phone or window of that shape, so
        // the run plays on such a screen; those of the reference shape keep the reference screen and the
        // run plays exactly as it does without pictures.
        if (screenshots != nullptr && !screenshots->HasReferenceShape())
            Engine::HeadlessRunner(runtime).SetScreenSize(screenshots->Width(), screenshots->Height());
        PelloGame::Install(runtime);
        PelloGame::Boot(runtime);
        if (autoplayFirstFrame) {
            Engine::HeadlessRunner(runtime).StepFrame();
            screenshots->Draw(runtime);
            // Said at once: whoever times the start reads this line, not the end of the run.
            std::printf("pello autoplay: drew the first frame\n");
            std::fflush(stdout);
            runtime.Quit();
            return;
        }
        int played = 0;
        std::optional<PictureTaker> pictures;
        AutoplayBot::Options options;
        if (autoplayRestartAt.has_value()) {
            auto when = AutoplayBot::RestartAt(*autoplayRestartAt);
            if (!when.has_value()) {
                std::fprintf(stderr, "pello autoplay: --restart-at: unknown moment '%s' (one of %s)\n",
                             autoplayRestartAt->c_str(), AutoplayBot::RestartMomentNames());
                Exit(BadCommandLine);
            }
            options.RestartWhen = *when;
        }
        if (screenshots != nullptr) {
            pictures.emplace(*screenshots, runtime, progress);
            options.OnMoment = [&](AutoplayBot::Moment moment) { pictures->Take(moment); };
        }
        AutoplayBot bot(runtime, options);
        progress.Draw(played);
        failure = bot.Play(autoplayLevels,
                           [&](const LevelReport& report) {
                               ++played;
                               progress.Line(stdout, ReportLine(report));
                               progress.Draw(played);
                           })
                      .Error();
        // The wardrobe comes after the levels, so the level lines are those of a run without pictures.
        if (pictures.has_value() && failure.empty()) {
            failure = bot.VisitWardrobe().Error();
            if (failure.empty())
                failure = bot.VisitCards().Error();
            if (failure.empty() && pictures->FirstError().empty() && !pictures->Missing().empty())
                failure = "the run never showed: " + pictures->Missing();
        }
        if (pictures.has_value())
            pictureError = pictures->FirstError();
        // The normal way out, so the profile saves as it does when a player closes the game.
        runtime.Quit();
    }
    progress.Finish();
    if (!pictureError.empty()) {
        std::fprintf(stderr, "pello autoplay: not every picture was written (first: %s)\n",
                     pictureError.c_str());
        Exit(Unusable);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "pello autoplay: %s\n", failure.c_str());
        Exit(Refused);
    }
}

} // namespace

void AddAutoplayCommand(CLI::App& app) {
    CLI::App* autoplay = app.add_subcommand(
        "autoplay", "Let the bot play levels headless, through the same touches a player makes.");
    CLI::Option* levels =
        AddNumberOption(*autoplay, "--levels", autoplayLevels, 1, MostLevels, "How many levels to play.");
    AddNumberOption(*autoplay, "--seed", autoplaySeed, 0, UINT64_MAX,
                    "Seed of the game's random source (same seed, same run; default 1).");
    CLI::Option* dataDir = autoplay->add_option(
        "--data-dir", autoplayDataDir,
        "The data folder to play in and keep (default: a fresh temporary folder, removed at the end).");
    autoplay
        ->add_flag("--keep-data", autoplayKeepData,
                   "Keep the fresh temporary data folder at the end and say where it is.")
        ->excludes(dataDir);
    autoplay->add_flag(
        "--sound", autoplaySound,
        "Play the sound through the system's sound device (default: silent, no device opened).");
    autoplay->add_flag("--json", autoplayJson, "One JSON object a line instead of text.");
    autoplay->add_option("--restart-at", autoplayRestartAt,
                         std::string("Presses retry once in every level at this moment (") +
                             AutoplayBot::RestartMomentNames() + ") and plays the level again.");
    CLI::Option* screenshots = autoplay->add_option(
        "--screenshots", autoplayScreenshots,
        "Write PNG pictures of the first level's key moments and of the wardrobe into this folder "
        "(drawn headless, no display needed).");
    autoplay
        ->add_option("--screenshot-size", autoplayScreenshotSize,
                     "Size of the pictures in pixels, WIDTHxHEIGHT.")
        ->capture_default_str()
        ->needs(screenshots);
    autoplay
        ->add_flag("--first-frame", autoplayFirstFrame,
                   "Start the game, draw its first frame headless and stop, saying so on stdout (for timing "
                   "the start).")
        ->excludes(levels)
        ->excludes(screenshots);
    autoplay->footer(ExitStatusTable);
    autoplay->callback([levels] { Run(*levels); });
}

} // namespace Pello
