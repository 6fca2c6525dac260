/*
 * Chooses a reader by file name, runs a complete load and returns just its problem list; the
 * loaded value is dropped.
 */
#include "data/ConfigCheck.hpp"

#include <filesystem>

#include "data/DefaultAssets.hpp"
#include "data/GameDataReader.hpp"
#include "data/SdkDataReader.hpp"

namespace Velto::Data {

std::vector<ConfigError> ConfigCheck::File(const std::string& path) {
    // Compares the last path component alone, so the folder does not matter.
    if (std::filesystem::path(path).filename() == "sdk_data.json")
        return SdkDataReader::Load(path).Errors();
    Engine::AssetRegistry assets;
    DefaultAssets::Register(assets);
    return GameDataReader::Load(path, assets).Errors();
}

} // namespace Velto::Data
