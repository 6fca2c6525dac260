// The folder a game keeps its files in between runs: the one given on the command line, else
// $XDG_DATA_HOME/<game folder>, else ~/.local/share/<game folder>.
#pragma once

#include <optional>
#include <string>

#include "platform/Result.hpp"

namespace Engine {

class DataFolder {
public:
    // Creating is what the game wants; inspection commands look without leaving a folder behind.
    enum class Create { WhenMissing, Never };

    // explicitFolder is the value of --data-dir when the user gave one. It only ever names the folder;
    // the file names inside it are the game's own.
    // The folder's path when it is usable; gameFolder is the game's own folder name under the data home.
    static Result<std::string> Resolve(const std::optional<std::string>& explicitFolder,
                                       const std::string& gameFolder, Create create = Create::WhenMissing);
};

} // namespace Engine
