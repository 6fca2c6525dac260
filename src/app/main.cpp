// The pello binary: the game and the studio's inspection commands.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/Commands.hpp"
#include "app/Version.hpp"

int main(int argc, char** argv) {
    CLI::App app{"Pello Paint: dip the hand, print it, reveal the animal."};
    app.set_version_flag("--version", std::string("pello ") + Pello::VersionText);
    app.require_subcommand(0, 1);
    // Subcommands register themselves here as their subsystems arrive.
    Pello::AddProfileCommand(app);
    Pello::AddConfigCommand(app);
    Pello::AddNotificationsCommand(app);
    Pello::AddAutoplayCommand(app);
    Pello::AddWindowOptions(app);
    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty())
        return Pello::PlayInWindow();
    return 0;
}
