// Where the game's read-only assets (settings, configuration) live: $PELLO_ASSETS_DIR when set, else an
// "assets" folder beside the executable or in ../share/pello, else the source tree's assets folder.
#pragma once

#include <string>

namespace Engine {

class AssetFolder {
public:
    // The asset folder; empty when none of the places exists. An explicit PELLO_ASSETS_DIR is taken as
    // given, so a misconfigured one shows up as a missing file rather than a silent fallback.
    static std::string Find();
    // folder/relativePath within the asset folder (empty when there is no asset folder).
    static std::string PathOf(const std::string& relativePath);
};

} // namespace Engine
