// The pello binary's subcommands. Each subsystem that offers a command adds it here.
#pragma once

#include <CLI/CLI.hpp>

namespace Pello {

// Each call adds one subcommand (with its options and handler) to the application.
void AddProfileCommand(CLI::App& app);
void AddConfigCommand(CLI::App& app);
void AddNotificationsCommand(CLI::App& app);
void AddEventsCommand(CLI::App& app);
void AddAutoplayCommand(CLI::App& app);

// The top-level options of the run with no command, the game in a window; given before a command,
// they are refused before the command runs.
void AddWindowOptions(CLI::App& app);
// Plays in a window until it closes; the exit status.
int PlayInWindow();

} // namespace Pello
