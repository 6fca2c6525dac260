// The pello binary's subcommands. Each subsystem that offers a command adds it here.
#pragma once

#include <CLI/CLI.hpp>

namespace Pello {

// Each call adds one subcommand (with its options and handler) to the application.
void AddProfileCommand(CLI::App& app);
void AddConfigCommand(CLI::App& app);
void AddNotificationsCommand(CLI::App& app);
void AddAutoplayCommand(CLI::App& app);

} // namespace Pello
