// Reads the game configuration from its JSON form and checks everything the game relies on: kinds and
// ranges of fields, enumeration names, asset names, and the entries the levels and the game ask for.
#pragma once

#include <string>
#include <string_view>

#include "data/ConfigErrors.hpp"
#include "data/GameData.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Data {

class GameDataReader {
public:
    // `fileName` is what the errors name as the file.
    static Engine::ErrorsOr<GameData, ConfigError> Parse(std::string_view text, const std::string& fileName,
                                                         const Engine::AssetRegistry& assets);
    static Engine::ErrorsOr<GameData, ConfigError> Load(const std::string& path,
                                                        const Engine::AssetRegistry& assets);

    // The cross-entry requirements alone, for configurations built in code (tests hand one to the
    // data manager directly).
    static void Validate(const GameData& data, ConfigErrors& errors);
};

} // namespace Velto::Data
