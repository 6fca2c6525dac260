// The pello binary: the game and the studio's inspection commands.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Commands.hpp"
#include "app/ConsoleOptions.hpp"
#include "app/ExitStatus.hpp"
#include "app/Version.hpp"

namespace {

// The parser's own errors read as the game's: one line naming what was wrong, and where to look.
std::string FailureMessage(const CLI::App* app, const CLI::Error& error) {
    std::string command = "pello";
    for (const CLI::App* at = app; at != nullptr && at->get_parent() != nullptr; at = at->get_parent())
        command.insert(5, " " + at->get_name());
    return command + ": " + error.what() + "\nRun '" + command + " --help' for the options.\n";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Pello Paint: dip the hand, print it, reveal the animal."};
    app.set_version_flag("--version", std::string("pello ") + Pello::VersionText);
    app.require_subcommand(0, 1);
    // Set before the commands are added, so each takes --quiet and --verbose after its name too.
    app.fallthrough();
    Pello::AddConsoleOptions(app);
    // Subcommands register themselves here as their subsystems arrive.
    Pello::AddProfileCommand(app);
    Pello::AddConfigCommand(app);
    Pello::AddNotificationsCommand(app);
    Pello::AddEventsCommand(app);
    Pello::AddAutoplayCommand(app);
    Pello::AddWindowOptions(app);
    app.footer(std::string("With no command, pello opens the game in a window ('pello autoplay --help' plays "
                           "headless and writes screenshots).\n\n") +
               Pello::ExitStatusTable);
    try {
        app.parse(argc, argv);
    } catch (const CLI::RuntimeError& status) {
        // A command's own verdict, already told.
        return status.get_exit_code();
    } catch (const CLI::ParseError& error) {
        const CLI::App* failed = &app;
        // The innermost command given names the help to look at.
        while (!failed->get_subcommands().empty())
            failed = failed->get_subcommands().front();
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(error);
        std::fputs(FailureMessage(failed, error).c_str(), stderr);
        return Pello::BadCommandLine;
    }
    if (app.get_subcommands().empty())
        return Pello::PlayInWindow();
    return Pello::Done;
}
