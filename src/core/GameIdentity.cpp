/*
 * Finds this game's asset paths by passing its own variable and folder names to the engine.
 */
#include "core/GameIdentity.hpp"

#include "platform/storage/AssetFolder.hpp"

namespace Velto::Core {

std::string GameIdentity::AssetPath(const std::string& relativePath) {
    return Engine::AssetFolder::PathOf({AssetsVariable, FolderName}, relativePath);
}

} // namespace Velto::Core
