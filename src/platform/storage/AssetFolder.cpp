/*
 * Tries candidate folders in a fixed order and returns the first that fits. Nothing is cached:
 * PathOf runs the whole search again for each path it builds.
 */
#include "platform/storage/AssetFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
    std::error_code error;
    // The error_code overload answers false instead of throwing, so a candidate that cannot be
    // examined is passed over.
    return fs::is_directory(path, error);
}

// A build tree has folders called "assets" of its own (a test folder's build output); only one that holds
// the game's asset kinds is taken.
bool IsAssetFolder(const fs::path& path) {
    return IsFolder(path / "settings") || IsFolder(path / "data");
}

} // namespace

std::string AssetFolder::Find(const Settings& settings) {
    if (!settings.EnvironmentVariable.empty())
        if (const char* fromEnvironment = std::getenv(settings.EnvironmentVariable.c_str());
            fromEnvironment != nullptr && *fromEnvironment)
            return fromEnvironment;
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path folder = executable.parent_path();
        if (IsAssetFolder(folder / "assets"))
            return (folder / "assets").string();
        // An executable /opt/bin/game with install name pello gives /opt/share/pello/assets. An
        // empty name would collapse this to /opt/share/assets, so the name is tested before the
        // folder is taken.
        fs::path installed = folder.parent_path() / "share" / settings.InstallName / "assets";
        if (!settings.InstallName.empty() && IsAssetFolder(installed))
            return installed.string();
    }
#ifdef PELLO_SOURCE_ASSETS_DIR
    if (IsFolder(PELLO_SOURCE_ASSETS_DIR))
        return PELLO_SOURCE_ASSETS_DIR;
#endif
    return {};
}

std::string AssetFolder::PathOf(const Settings& settings, const std::string& relativePath) {
    std::string folder = Find(settings);
    // Joining onto an empty folder would give a bare relative path, which resolves against the
    // working directory.
    return folder.empty() ? std::string() : (fs::path(folder) / relativePath).string();
}

} // namespace Engine
