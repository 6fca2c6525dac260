/*
 * Supplies the reading step that ConfigManager::Load reaches through Self::Read.
 */
#include "data/DataManager.hpp"

#include "data/DefaultAssets.hpp"
#include "data/GameDataReader.hpp"
#include "platform/Runtime.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Data {

Engine::ErrorsOr<GameData, ConfigError> DataManager::Read(const std::string& path) {
    Engine::AssetRegistry& assets = Engine::Runtime::Current().Service<Engine::AssetRegistry>();
    // Runs on every read; names already registered keep their definitions, so a repeated load does
    // not replace them.
    DefaultAssets::Register(assets);
    return GameDataReader::Load(path, assets);
}

} // namespace Velto::Data
