// Holds the one game configuration the game uses, for the whole run. Every part reads it through
// DataManager::Instance().Data().
#pragma once

#include <string>

#include "data/ConfigManager.hpp"
#include "data/GameData.hpp"

namespace Velto::Data {

class DataManager final : public ConfigManager<DataManager, GameData> {
public:
    static constexpr const char* FileName = "data/game_data.json";
    static constexpr const char* LogTag = "[DATA MANAGER]";

    // Reads the file against the runtime's asset registry, after adding the default asset names to it.
    static Engine::ErrorsOr<GameData, ConfigError> Read(const std::string& path);
};

} // namespace Velto::Data
