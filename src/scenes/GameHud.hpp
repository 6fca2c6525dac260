// The gameplay HUD on the 720x1280 portrait reference: the level pill, the step circles and the "DAY n"
// caption at the top, the wallet at the top right, retry and wardrobe at the top left, the goal hand, the
// hints and onboarding, one panel per step (the step-two button, the hold area, the step-three post), and
// the UI manager that drives them.
#pragma once

#include <vector>

#include "platform/Ref.hpp"

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine
namespace Velto::UI {
class UIManager;
}

namespace Pello {

class GameHud {
public:
    static constexpr const char* CanvasName = "HUD";

    static Velto::UI::UIManager& Build(Engine::Scene& scene);
    // The banner that tells the player about progress that could not be saved, on top of the HUD. Built
    // after the rest of the scene, so the objects before it keep their places.
    static void BuildSaveNotice(Engine::GameObject& hud);

private:
    struct Steps {
        std::vector<Engine::Ref<Engine::GameObject>> Panels;
        std::vector<Engine::Ref<Engine::GameObject>> Selected;
        std::vector<Engine::Ref<Engine::GameObject>> Completed;
    };
    static Steps BuildStepIndicator(Engine::GameObject& top);
    static void BuildHints(Engine::GameObject& hud);
    // The first level's pointer along the lane past the unused buckets to the step-two zone.
    static void BuildRouteHint(Engine::Scene& scene, Engine::GameObject& hud, Engine::GameObject& stepOne);
    static void BuildStepThree(Engine::GameObject& panel);
};

} // namespace Pello
