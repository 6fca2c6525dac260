#include "platform/storage/AssetFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// A build tree has folders called "assets" of its own (a test folder's build output); only one that holds
// the game's asset kinds is taken.
bool IsAssetFolder(const fs::path& path) {
    return IsFolder(path / "settings") || IsFolder(path / "data");
}

} // namespace

std::string AssetFolder::Find() {
    if (const char* fromEnvironment = std::getenv("PELLO_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path folder = executable.parent_path();
        for (const fs::path& candidate :
             {folder / "assets", folder.parent_path() / "share" / "pello" / "assets"})
            if (IsAssetFolder(candidate))
                return candidate.string();
    }
#ifdef PELLO_SOURCE_ASSETS_DIR
    if (IsFolder(PELLO_SOURCE_ASSETS_DIR))
        return PELLO_SOURCE_ASSETS_DIR;
#endif
    return {};
}

std::string AssetFolder::PathOf(const std::string& relativePath) {
    std::string folder = Find();
    return folder.empty() ? std::string() : (fs::path(folder) / relativePath).string();
}

} // namespace Engine
