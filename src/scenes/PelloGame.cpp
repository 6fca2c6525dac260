#include "scenes/PelloGame.hpp"

#include "art/ArtLibrary.hpp"
#include "data/DefaultAssets.hpp"
#include "platform/Runtime.hpp"
#include "platform/SceneManager.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/StartupScene.hpp"
#include "sdk/MarroImplementation.hpp"

namespace Pello {

void PelloGame::Install(Engine::Runtime& runtime) {
    // The registry holds the configuration's names before the configuration is read; definitions a
    // frontend registered first are kept.
    Engine::AssetRegistry& registry = runtime.Service<Engine::AssetRegistry>();
    Velto::Data::DefaultAssets::Register(registry);
    Velto::Art::ArtLibrary::RegisterAll(registry);
    // The store and the device services exist before the first component reads them; whatever a
    // frontend or a test installed in them stays.
    runtime.Service<Engine::KeyValueStorage>();
    runtime.Service<Engine::DeviceServices>();

    runtime.Scenes().RegisterBuilder(StartupScene::Name, &StartupScene::Build);
    runtime.Scenes().RegisterBuilder(GameScene::Name, &GameScene::Build);
    MarroImplementation::RegisterStartupHook(runtime);
}

void PelloGame::Boot(Engine::Runtime& runtime) {
    runtime.Boot(StartupScene::Name);
}

} // namespace Pello
