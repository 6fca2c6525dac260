// Where the game's asset files are: the folder named by PELLO_ASSETS_DIR, else an "assets" folder next
// to the executable, else the source tree's assets folder recorded when the build was configured.
#pragma once

#include <string>

namespace Velto::Data {

class AssetFolder {
public:
    static std::string Path();
    // A file inside the folder, e.g. File("data/game_data.json").
    static std::string File(const std::string& relative);
};

} // namespace Velto::Data
