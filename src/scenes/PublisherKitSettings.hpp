// The build's settings for the local publisher kit: the ad unit identifiers per platform and the kit's
// key, read from the asset folder when the game is installed into a runtime.
#pragma once

#include <string>
#include <string_view>

#include "data/ConfigErrors.hpp"
#include "platform/services/AdRequest.hpp"

namespace Pello {

class PublisherKitSettings {
public:
    // Where the setting lives, inside the asset folder.
    static constexpr const char* SettingPath = "settings/publisher_kit.json";

    // The kit's settings with these identifiers and everything else at the kit's defaults. Every field
    // is a text; an empty ad unit leaves that ad type off. The key is a secret: problems with it name the
    // file and the field, never its value.
    static Engine::ErrorsOr<Engine::Sdk::KitSettings, Velto::Data::ConfigError>
    Parse(std::string_view text, const std::string& fileName);
    static Engine::ErrorsOr<Engine::Sdk::KitSettings, Velto::Data::ConfigError> Load(const std::string& path);
};

} // namespace Pello
