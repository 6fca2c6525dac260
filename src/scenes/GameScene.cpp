#include "scenes/GameScene.hpp"

#include <vector>

#include "game/EnvironmentManager.hpp"
#include "game/EnvironmentObject.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiParts.hpp"
#include "ui/UIManager.hpp"

namespace Pello {

void GameScene::Build(Engine::Scene& scene) {
    Engine::GameObject& hud = scene.CreateObject("HUD", Engine::TransformKind::Rect);
    hud.AddComponent<Engine::Canvas>();
    Velto::UI::UIManager::HudSetup setup;
    setup.LevelNumber = &UiParts::Label(UiParts::Rect(hud, "LevelNumber", {0.5f, 1.0f}, {0, -70}, {220, 70}),
                                        "", 40, UiParts::Ink());
    setup.DayNumberText = &UiParts::Label(UiParts::Rect(hud, "DayNumber", {0.5f, 1.0f}, {0, -200}, {300, 60}),
                                          "", 36, UiParts::Ink());
    scene.CreateObject("UIManager").AddComponent<Velto::UI::UIManager>(setup);

    std::vector<EnvironmentObject*> environments;
    for (::EnvironmentType type : {::EnvironmentType::Environment01, ::EnvironmentType::Environment02,
                                   ::EnvironmentType::Environment03})
        environments.push_back(&scene.CreateObject("Scenery").AddComponent<EnvironmentObject>(type));
    auto& canvas = scene.CreateObject("Canvas").AddComponent<Engine::MeshRenderer>(nullptr);
    auto& environment = scene.CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>();
    environment.SetEnvironments(environments);
    environment.SetMeshRenderer(&canvas);
}

} // namespace Pello
