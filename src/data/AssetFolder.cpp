/*
 * Looks the folder up afresh on each call, in order of precedence; only the candidate beside the
 * executable is checked for existence.
 */
#include "data/AssetFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Velto::Data {

namespace {
std::string NextToExecutable() {
    // On Linux this link names the running program; where it cannot be read, the error code leads
    // to an empty result and Path() moves on.
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    std::filesystem::path folder = executable.parent_path() / "assets";
    return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}
} // namespace

std::string AssetFolder::Path() {
    if (const char* fromEnvironment = std::getenv("PELLO_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    if (std::string beside = NextToExecutable(); !beside.empty())
        return beside;
    return PELLO_SOURCE_ASSETS_DIR;
}

std::string AssetFolder::File(const std::string& relative) {
    return (std::filesystem::path(Path()) / relative).string();
}

} // namespace Velto::Data
