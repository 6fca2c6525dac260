// "pello config check FILE": says "ok" for a configuration the game would load, otherwise lists every
// problem (file, field path, value), one a line, and exits with 1.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Commands.hpp"
#include "app/ExitStatus.hpp"
#include "data/ConfigCheck.hpp"
#include "scenes/PublisherKitSettings.hpp"
#include "sdk/SdkDefaults.hpp"

namespace Pello {

namespace {
// Owned here because the parser keeps a reference to the option's target for the program's life.
std::string checkedFile;

// Each shipped settings file is checked against its own reader; every other file as the data folder's.
std::vector<Velto::Data::ConfigError> CheckFile(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name == std::filesystem::path(PublisherKitSettings::SettingPath).filename())
        return PublisherKitSettings::Load(path).Errors();
    if (name == std::filesystem::path(SdkDefaults::SettingPath).filename())
        return SdkDefaults::Load(path).Errors();
    return Velto::Data::ConfigCheck::File(path);
}
} // namespace

void AddConfigCommand(CLI::App& app) {
    CLI::App* config = app.add_subcommand("config", "Inspect configuration assets.");
    config->require_subcommand(1);
    CLI::App* check = config->add_subcommand(
        "check", "Validate a configuration asset (game_data.json; sdk_data.json, publisher_kit.json and "
                 "sdk_defaults.json by their own schemas).");
    check->add_option("FILE", checkedFile, "The asset file to validate.")->required();
    check->callback([] {
        std::vector<Velto::Data::ConfigError> errors = CheckFile(checkedFile);
        if (errors.empty()) {
            std::printf("ok\n");
            return;
        }
        for (const auto& error : errors)
            std::printf("%s\n", error.Text().c_str());
        ExitWith(Refused);
    });
}

} // namespace Pello
