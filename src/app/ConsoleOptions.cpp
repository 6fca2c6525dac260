#include "app/ConsoleOptions.hpp"

#include "platform/Log.hpp"

namespace Pello {

void AddConsoleOptions(CLI::App& app) {
    // Information lines are the developers' trace of a run; a player sees them only when asking.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    CLI::Option* verbose = app.add_flag_callback(
        "--verbose,-v", [] { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); },
        "Also show the game's information lines on stderr.");
    app.add_flag_callback(
           "--quiet,-q", [] { Engine::Log::SetMinimumLevel(Engine::LogLevel::Error); },
           "Show only the game's error lines on stderr.")
        ->excludes(verbose);
}

} // namespace Pello
