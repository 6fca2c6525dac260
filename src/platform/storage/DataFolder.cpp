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

DataFolder::Result DataFolder::Resolve(const std::optional<std::string>& explicitFolder,
                                       const std::string& gameFolder, Create create) {
    Result result;
    if (explicitFolder) {
        if (explicitFolder->empty())
            return {{}, "--data-dir: the folder name is empty"};
        result.Path = *explicitFolder;
    } else {
        if (gameFolder.empty())
            return {{}, "no data folder: the game names no folder of its own"};
        // A relative XDG_DATA_HOME is invalid by the base-directory convention and is ignored.
        std::string xdg = Environment("XDG_DATA_HOME");
        std::string home = Environment("HOME");
        if (!xdg.empty() && fs::path(xdg).is_absolute())
            result.Path = (fs::path(xdg) / gameFolder).string();
        else if (!home.empty())
            result.Path = (fs::path(home) / ".local" / "share" / gameFolder).string();
        else
            return {{}, "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set"};
    }
    std::error_code error;
    fs::file_status status = fs::status(result.Path, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status))
            result.Error = "data folder '" + result.Path + "' exists but is not a folder";
        return result;
    }
    if (create == Create::Never)
        return result;
    fs::create_directories(result.Path, error);
    if (error)
        result.Error = "data folder '" + result.Path + "' could not be created: " + error.message();
    return result;
}

} // namespace Engine
