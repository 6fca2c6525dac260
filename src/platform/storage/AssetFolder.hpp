// Where a game's read-only assets (settings, configuration) live: the folder its environment variable names
// when set, else an "assets" folder beside the executable or in ../share/<its install name>, else the
// source tree's assets folder.
#pragma once

#include <string>

namespace Engine {

class AssetFolder {
public:
    // The names the game gives its asset folder; a place whose name is empty is not looked at.
    struct Settings {
        // An environment variable that names the asset folder outright.
        std::string EnvironmentVariable;
        // The game's folder under <prefix>/share of an installed build.
        std::string InstallName;
    };

    // The asset folder; empty when none of the places exists. A folder named by the variable is taken as
    // given, so a misconfigured one shows up as a missing file rather than a silent fallback.
    static std::string Find(const Settings& settings);
    // folder/relativePath within the asset folder (empty when there is no asset folder).
    static std::string PathOf(const Settings& settings, const std::string& relativePath);
};

} // namespace Engine
