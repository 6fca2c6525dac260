// Where the wardrobe's mascot is seen: a backdrop and a turntable with the mascot that stand in front of
// whichever camera is the main one while the wardrobe is open, so the game's cameras stay as they are.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Camera;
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
    // Gives the camera its own far plane back.
    void OnDisable() override;

    static constexpr const char* Name = "WardrobeStage";

private:
    void FollowMainCamera();
    void HoldFarPlane(Engine::Camera& camera);
    void ReleaseFarPlane();

    Engine::Ref<Engine::Transform> _backdrop;
    Engine::Ref<Engine::Transform> _turntable;
    Engine::Ref<Engine::GameObject> _stand;
    // The camera whose far plane the stage has drawn in, and the plane it had.
    Engine::Ref<Engine::Camera> _heldCamera;
    float _heldFarPlane = 0.0f;
};

} // namespace Pello
