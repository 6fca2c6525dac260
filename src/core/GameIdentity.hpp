// The names this game goes by on a device: its title, the folder of its files and of its installed assets,
// and the variable that points at its assets. The engine knows none of them; the game hands them over.
#pragma once

#include <string>

namespace Velto::Core {

struct GameIdentity {
    static constexpr const char* Title = "Pello Paint";
    // The folder under the user's data home and under <prefix>/share of an installed game.
    static constexpr const char* FolderName = "pello";
    static constexpr const char* AssetsVariable = "PELLO_ASSETS_DIR";

    // relativePath within the game's asset folder; empty when there is no asset folder.
    static std::string AssetPath(const std::string& relativePath);
};

} // namespace Velto::Core
