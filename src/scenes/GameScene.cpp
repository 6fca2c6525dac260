/*
 * Assembles the game scene in dependency order. The table and print stages fill a shared set of
 * parts, the HUD and screens are built over them, and the managers then take the parts over.
 */
#include "scenes/GameScene.hpp"

#include <utility>

#include "game/EnvironmentManager.hpp"
#include "paint/InputManager.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/CameraRig.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/GameSceneParts.hpp"
#include "scenes/GameScreens.hpp"
#include "scenes/PictureBinder.hpp"
#include "scenes/PrintStage.hpp"
#include "scenes/SceneMusic.hpp"
#include "scenes/SettingsCards.hpp"
#include "scenes/TableStage.hpp"

namespace Pello {

void GameScene::Build(Engine::Scene& scene) {
    TableStage::NameLayers();
    // Touches reach the HUD's controls through the event system.
    Engine::Runtime::Current().Service<Engine::EventSystem>();

    // Has to pass through both stage builders before the managers below are made from it.
    GameSceneParts parts;
    TableStage::Build(scene, parts);
    PrintStage::Build(scene, parts);
    CameraRig::Build(scene);
    // After the table, whose hand, buckets and zone the HUD finds by name, and before the screens,
    // which look up the HUD's canvas.
    Velto::UI::UIManager& hud = GameHud::Build(scene);
    GameScreens::Build(scene);
    // The HUD's own buttons and the screens over it click; the cards below add their own.
    for (const char* name : {GameHud::CanvasName, "WinScreen", "WardrobeScreen"})
        if (Engine::GameObject* root = scene.Find(name))
            SettingsCards::AddClickSounds(*root);
    SettingsCards::Build(scene);

    // Moves the data out, so parts.Environment, and parts.Paint after the next line, must not be
    // read again.
    scene.CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>(std::move(parts.Environment));
    scene.CreateObject("PaintManager").AddComponent<PaintManager>(std::move(parts.Paint));
    scene.CreateObject("InputManager").AddComponent<InputManager>();
    scene.CreateObject("PictureBinder").AddComponent<PictureBinder>();
    scene.CreateObject("Music").AddComponent<SceneMusic>(Velto::Audio::SnapshotType::Game);
    GameHud::BuildSaveNotice(hud.GetGameObject());
}

} // namespace Pello
