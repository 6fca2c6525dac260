// The options every command shares for what reaches the console: --quiet and --verbose.
#pragma once

#include <CLI/CLI.hpp>

namespace Pello {

// Adds --quiet and --verbose; until either is given the game's own log shows warnings and errors only.
void AddConsoleOptions(CLI::App& app);

} // namespace Pello
