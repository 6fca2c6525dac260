/*
 * Turns the command line, the environment and the state of the disk into one folder path, or a
 * failure that says why. Resolve settles the path from text first, and only then looks at the
 * disk.
 */
#include "platform/storage/DataFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

Result<std::string> DataFolder::Resolve(const std::optional<std::string>& explicitFolder,
                                        const std::string& gameFolder, Create create) {
    std::string path;
    // A given folder wins outright: an empty one fails rather than falling back to the
    // environment, and gameFolder is not appended to it.
    if (explicitFolder) {
        if (explicitFolder->empty())
            return Result<std::string>::Failure("--data-dir: the folder name is empty");
        path = *explicitFolder;
    } else {
        if (gameFolder.empty())
            return Result<std::string>::Failure("no data folder: the game names no folder of its own");
        // A relative XDG_DATA_HOME is invalid by the base-directory convention and is ignored.
        std::string xdg = Environment("XDG_DATA_HOME");
        std::string home = Environment("HOME");
        // For gameFolder pello, XDG_DATA_HOME=/data gives /data/pello; with XDG_DATA_HOME=data and
        // HOME=/home/u the result is /home/u/.local/share/pello.
        if (!xdg.empty() && fs::path(xdg).is_absolute())
            path = (fs::path(xdg) / gameFolder).string();
        else if (!home.empty())
            path = (fs::path(home) / ".local" / "share" / gameFolder).string();
        else
            return Result<std::string>::Failure(
                "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
    }
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status))
            return Result<std::string>::Failure("data folder '" + path + "' exists but is not a folder");
        return Result<std::string>::Success(path);
    }
    // A missing folder still counts as success here, so the caller must expect that nothing exists
    // at the path.
    if (create == Create::Never)
        return Result<std::string>::Success(path);
    // Missing parents are made too. Success clears error, so whatever the status call left there
    // is not taken for a failure.
    fs::create_directories(path, error);
    if (error)
        return Result<std::string>::Failure("data folder '" + path +
                                            "' could not be created: " + error.message());
    return Result<std::string>::Success(path);
}

} // namespace Engine
