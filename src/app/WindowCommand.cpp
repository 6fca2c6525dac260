// "pello [--data-dir DIR]" with no command: the game in a portrait window until the window closes or a
// SIGINT/SIGTERM comes, then the normal way out, so the profile saves as when a player closes the game.
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "app/Commands.hpp"
#include "app/ExitStatus.hpp"
#include "core/GameIdentity.hpp"
#include "platform/Runtime.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/window/WindowFrontend.hpp"
#include "scenes/PelloGame.hpp"

namespace Pello {
namespace {

// Owned here because the parser keeps a reference to the option's target for the program's life.
std::optional<std::string> windowDataDir;

} // namespace

void AddWindowOptions(CLI::App& app) {
    app.add_option("--data-dir", windowDataDir,
                   "With no command: the data folder the game plays in (default: $XDG_DATA_HOME/pello). "
                   "Commands take their own --data-dir after the command's name.");
    // A folder given before a command would be quietly ignored by it: "profile reset" would then delete
    // the profile of the default folder. The check runs before any command does.
    app.parse_complete_callback([&app] {
        if (app.get_subcommands().empty() || !windowDataDir.has_value())
            return;
        std::fprintf(stderr, "pello: --data-dir before a command is for the window run; give it after the "
                             "command's name (e.g. 'pello profile show --data-dir DIR').\n");
        ExitWith(BadCommandLine);
    });
}

int PlayInWindow() {
    Engine::Result<std::string> folder =
        Engine::DataFolder::Resolve(windowDataDir, Velto::Core::GameIdentity::FolderName);
    if (!folder.Ok()) {
        std::fprintf(stderr, "pello: %s\n", folder.Error().c_str());
        return Unusable;
    }
    Engine::WindowFrontend::Settings settings;
    settings.Title = Velto::Core::GameIdentity::Title;
    settings.Width = 450;
    settings.Height = 800;
    settings.Vsync = true;
    settings.FontFolder = Velto::Core::GameIdentity::AssetPath("fonts");
    // Said from inside the run, once the window stands and Ctrl+C is taken as a close.
    settings.OnFrame = [&folder](Engine::WindowFrontend&, int frame) {
        if (frame != 0)
            return;
        std::printf("pello: playing in a window with the data folder %s; close it or press Ctrl+C to stop.\n",
                    folder.Value().c_str());
        std::fflush(stdout);
    };
    std::string error;
    std::unique_ptr<Engine::WindowFrontend> window = Engine::WindowFrontend::Open(settings, error);
    if (window == nullptr) {
        std::fprintf(stderr, "pello: there is no display to play on (%s).\n", error.c_str());
        std::fprintf(stderr, "Run 'pello autoplay --levels 3' to watch the bot play headless, and add "
                             "'--screenshots DIR' for pictures of a level.\n");
        return NoDisplay;
    }
    {
        Engine::Runtime::Settings runtimeSettings;
        // A player's sessions differ; the bot's runs are the ones that repeat.
        runtimeSettings.Seed = std::random_device{}();
        runtimeSettings.PersistentDataPath = folder.Value();
        // The window plays on the wall clock: its sound must not wait on its frames.
        runtimeSettings.MixSoundOnItsOwnThread = true;
        Engine::Runtime runtime(runtimeSettings);
        PelloGame::Install(runtime);
        PelloGame::Boot(runtime);
        window->Run(runtime);
        // Already done when the window closed or a signal came; this covers the game stopping on its own.
        runtime.Quit();
    }
    return 0;
}

} // namespace Pello
