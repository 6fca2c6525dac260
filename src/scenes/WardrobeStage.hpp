// Where the wardrobe's mascot is seen: a backdrop and a turntable with the mascot that stand in front of
// whichever camera is the main one while the wardrobe is open, so the game's cameras stay as they are.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class GameObject;
class Scene;
class Transform;
} // namespace Engine

namespace Pello {

class WardrobeStage : public Engine::MonoBehaviour {
public:
    // The stage as a root object of the scene, switched off until the wardrobe shows it.
    static WardrobeStage& Build(Engine::Scene& scene);

    // Where the mascot stands: feet at its origin, facing its -z.
    Engine::GameObject& MascotStand() const;

    // In view from the moment it is switched on, before its first update.
    void OnEnable() override;
    // After the cameras have moved for the frame, so the stage never lags the view.
    void LateUpdate() override;

    static constexpr const char* Name = "WardrobeStage";

private:
    void FollowMainCamera();

    Engine::Ref<Engine::Transform> _backdrop;
    Engine::Ref<Engine::Transform> _turntable;
    Engine::Ref<Engine::GameObject> _stand;
};

} // namespace Pello
