// The game scene, "scn_game": the scene-wide managers, the table with the buckets and the hand, the
// canvas and its print objects, the cameras and lights of the three steps, the HUD and the screens.
#pragma once

namespace Engine {
class Scene;
}

namespace Pello {

class GameScene {
public:
    static constexpr const char* Name = "scn_game";

    static void Build(Engine::Scene& scene);
};

} // namespace Pello
