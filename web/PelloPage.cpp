// The game in a browser page: the runtime and the page frontend live as long as the page, and the browser's
// animation frames drive them.
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/web/WebFrontend.hpp"
#include "scenes/PelloGame.hpp"

namespace {

// Where the preloaded assets sit in the page's file system, and the in-memory folder the device
// stand-ins keep their files in (the profile itself is in the browser's storage).
constexpr const char* AssetsFolder = "/assets";
constexpr const char* DataFolder = "/data";

} // namespace

int main() {
    setenv("PELLO_ASSETS_DIR", AssetsFolder, 1);
    mkdir(DataFolder, 0755);
    Engine::Runtime::Settings settings;
    settings.Seed = std::random_device{}();
    settings.PersistentDataPath = DataFolder;
    // Both live until the page closes; the browser owns the loop from here on.
    auto* runtime = new Engine::Runtime(settings);
    Pello::PelloGame::Install(*runtime);
    std::string error;
    std::unique_ptr<Engine::WebFrontend> page =
        Engine::WebFrontend::Open(*runtime, "#game", std::string(AssetsFolder) + "/fonts", error);
    if (page == nullptr) {
        Engine::Log::Error("[Page] " + error);
        return 1;
    }
    Pello::PelloGame::Boot(*runtime);
    page.release()->Run();
    return 0;
}
