#include "scenes/PelloGame.hpp"

#include "art/ArtLibrary.hpp"
#include "audio/ClipLibrary.hpp"
#include "core/GameIdentity.hpp"
#include "data/DefaultAssets.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/SceneManager.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PublisherKitSettings.hpp"
#include "scenes/StartupScene.hpp"
#include "sdk/MarroImplementation.hpp"

namespace Pello {

namespace {

constexpr const char* PelloGameTag = "[PELLO GAME]";

// The local kit gets the build's ad units. Without them it still runs, and every ad fails to display.
void ConfigureLocalKit(Engine::DeviceServices& services) {
    const std::string path = Velto::Core::GameIdentity::AssetPath(PublisherKitSettings::SettingPath);
    if (path.empty())
        return Engine::Log::Error(std::string(PelloGameTag) + " No assets folder holds " +
                                  PublisherKitSettings::SettingPath + "; the ads are not configured.");
    auto settings = PublisherKitSettings::Load(path);
    if (!settings.Ok()) {
        std::string reason;
        for (const Velto::Data::ConfigError& error : settings.Errors())
            reason += " " + error.Text() + ";";
        return Engine::Log::Error(std::string(PelloGameTag) +
                                  " The publisher kit settings could not be read:" + reason +
                                  " the ads are not configured.");
    }
    services.ConfigureKit(std::move(settings.Value()));
}

} // namespace

void PelloGame::Install(Engine::Runtime& runtime) {
    // The registry holds the configuration's names before the configuration is read; definitions a
    // frontend registered first are kept.
    Engine::AssetRegistry& registry = runtime.Service<Engine::AssetRegistry>();
    Velto::Data::DefaultAssets::Register(registry);
    Velto::Art::ArtLibrary::RegisterAll(registry);
    // The store and the device services exist before the first component reads them; whatever a
    // frontend or a test installed in them stays.
    runtime.Service<Engine::KeyValueStorage>();
    Engine::DeviceServices& services = runtime.Service<Engine::DeviceServices>();
    if (services.FindKit() == nullptr)
        ConfigureLocalKit(services);

    // The music and sounds take long to synthesise; they are made behind the start-up screen.
    runtime.Service<Velto::Audio::ClipLibrary>().StartMaking();

    runtime.Scenes().RegisterBuilder(StartupScene::Name, &StartupScene::Build);
    runtime.Scenes().RegisterBuilder(GameScene::Name, &GameScene::Build);
    MarroImplementation::RegisterStartupHook(runtime);
}

void PelloGame::Boot(Engine::Runtime& runtime) {
    runtime.Boot(StartupScene::Name);
}

} // namespace Pello
