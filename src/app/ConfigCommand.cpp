// "pello config check FILE": says "ok" for a configuration the game would load, otherwise lists every
// problem (file, field path, value), one a line, and exits with 1.
#include <cstdio>
#include <string>

#include "app/Commands.hpp"
#include "data/ConfigCheck.hpp"

namespace Pello {

namespace {
// Owned here because the parser keeps a reference to the option's target for the program's life.
std::string checkedFile;
} // namespace

void AddConfigCommand(CLI::App& app) {
    CLI::App* config = app.add_subcommand("config", "Inspect configuration assets.");
    config->require_subcommand(1);
    CLI::App* check = config->add_subcommand(
        "check", "Validate a configuration asset (game_data.json, or sdk_data.json for the SDK settings).");
    check->add_option("FILE", checkedFile, "The asset file to validate.")->required();
    check->callback([] {
        std::vector<Velto::Data::ConfigError> errors = Velto::Data::ConfigCheck::File(checkedFile);
        if (errors.empty()) {
            std::printf("ok\n");
            return;
        }
        for (const auto& error : errors)
            std::printf("%s\n", error.Text().c_str());
        // CLI11 turns this into the exit status without printing anything more.
        throw CLI::RuntimeError(1);
    });
}

} // namespace Pello
