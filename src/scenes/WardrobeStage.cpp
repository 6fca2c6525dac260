#include "scenes/WardrobeStage.hpp"

#include <algorithm>
#include <cmath>

#include "art/MascotMeshes.hpp"
#include "art/MeshBuilder.hpp"
#include "art/Palette.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "scenes/SceneAssets.hpp"

namespace Pello {

namespace {

// Share of the screen's height from its bottom edge to the mascot's middle, and the share its height
// takes, so it sits between the title bar and the choosers.
constexpr float StageScreenMiddle = 0.64f;
constexpr float StageScreenShare = 0.3f;
// World units in front of the camera. Close enough that nothing of the game's world comes between,
// far enough from every camera's near plane.
constexpr float StageMascotDistance = 1.2f;
constexpr float StageBackdropDistance = 2.0f;
// The main camera's far plane while the stage shows, in backdrop distances: just past the backdrop.
constexpr float StageFarPlaneShare = 1.25f;
// The backdrop is square and this much taller than the view, so it fills screens of any shape.
constexpr float StageBackdropMargin = 1.3f;
// Mascot units: the turntable's radius and thickness, and the height from its underside to the top of
// the tallest piece (the hat).
constexpr float TurntableRadius = 0.72f;
constexpr float TurntableHeight = 0.09f;
constexpr float StageMascotHeight = 1.5f;
// Degrees the turntable leans back, so its top shows; and its slow sway, degrees either way over a
// period in real-time seconds.
constexpr float TurntableLean = 12.0f;
constexpr float SwayDegrees = 20.0f;
constexpr float SwayPeriod = 6.0f;

// The backdrop lit by the game's light comes out about this much brighter than its colour.
const Engine::Color BackdropColor = Engine::Color::FromHex("#F5D5CB");
const Engine::Color TurntableColor = Velto::Art::Palette::White;

Engine::Mesh TurntableMesh() {
    // A low disc with a rounded rim; its top at y = 0, where the mascot stands.
    return Velto::Art::MeshBuilder::Lathe({{0.0f, 0.0f},
                                           {TurntableRadius - 0.04f, 0.0f},
                                           {TurntableRadius, -0.03f, true},
                                           {TurntableRadius, -TurntableHeight, true},
                                           {0.0f, -TurntableHeight}},
                                          48);
}

} // namespace

WardrobeStage& WardrobeStage::Build(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateObject(Name);
    SceneAssets& assets = SceneAssets::Current();
    Engine::GameObject& backdrop = root.CreateChild("Backdrop");
    SceneAssets::Draw(
        backdrop, "wardrobe_backdrop", [] { return Engine::Mesh::CreateQuad(1.0f, 1.0f); },
        &assets.PlainMaterial("wardrobe_backdrop", BackdropColor));
    Engine::GameObject& turntable = root.CreateChild("Turntable");
    Engine::GameObject& disc = turntable.CreateChild("Disc");
    SceneAssets::Draw(disc, "wardrobe_turntable", &TurntableMesh,
                      &assets.PlainMaterial("wardrobe_turntable", TurntableColor));
    Engine::GameObject& stand = turntable.CreateChild("Stand");

    auto& stage = root.AddComponent<WardrobeStage>();
    stage._backdrop = &backdrop.GetTransform();
    stage._turntable = &turntable.GetTransform();
    stage._stand = &stand;
    root.SetActive(false);
    return stage;
}

Engine::GameObject& WardrobeStage::MascotStand() const {
    return *_stand.Get();
}

void WardrobeStage::OnEnable() {
    MonoBehaviour::OnEnable();
    FollowMainCamera();
}

void WardrobeStage::LateUpdate() {
    FollowMainCamera();
}

void WardrobeStage::OnDisable() {
    ReleaseFarPlane();
    MonoBehaviour::OnDisable();
}

// The whole of the game's world lies behind the backdrop while the stage shows. Drawn in to just past
// it, the far plane leaves that world outside the view, so the renderer skips it instead of shading its
// hidden triangles every frame.
void WardrobeStage::HoldFarPlane(Engine::Camera& camera) {
    if (_heldCamera.Get() != &camera) {
        ReleaseFarPlane();
        _heldCamera = Engine::Ref<Engine::Camera>(&camera);
        _heldFarPlane = camera.FarClipPlane;
    }
    camera.FarClipPlane = StageBackdropDistance * StageFarPlaneShare;
}

void WardrobeStage::ReleaseFarPlane() {
    if (Engine::Camera* camera = _heldCamera.Get())
        camera->FarClipPlane = _heldFarPlane;
    _heldCamera.Reset();
}

void WardrobeStage::FollowMainCamera() {
    Engine::Camera* camera = Engine::Camera::Main();
    Engine::Transform* backdrop = _backdrop.Get();
    Engine::Transform* turntable = _turntable.Get();
    if (camera == nullptr || backdrop == nullptr || turntable == nullptr)
        return;
    HoldFarPlane(*camera);
    // The stage takes the camera's pose; below, everything is placed in the camera's own axes (+z ahead).
    const Engine::Transform& view = camera->GetTransform();
    GetTransform().SetPosition(view.GetPosition());
    GetTransform().SetRotation(view.GetRotation());
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});

    // The mascot is framed as on a portrait phone; the backdrop covers whatever more a taller or wider
    // screen shows around it.
    const float slope = std::tan(glm::radians(camera->FieldOfView) * 0.5f);
    const float aspect = static_cast<float>(Engine::Input::ScreenWidth()) /
                         static_cast<float>(std::max(Engine::Input::ScreenHeight(), 1));
    const float shownSlope = std::tan(glm::radians(camera->EffectiveFieldOfView(aspect)) * 0.5f);
    const float backdropSide =
        2.0f * shownSlope * std::max(aspect, 1.0f) * StageBackdropDistance * StageBackdropMargin;
    // The quad faces -z, toward the camera.
    backdrop->SetLocalPosition({0.0f, 0.0f, StageBackdropDistance});
    backdrop->SetLocalScale({backdropSide, backdropSide, 1.0f});

    const float viewHeight = 2.0f * slope * StageMascotDistance;
    const float scale = viewHeight * StageScreenShare / StageMascotHeight;
    const float middle = (StageScreenMiddle - 0.5f) * viewHeight;
    const float sway =
        SwayDegrees * std::sin(Engine::Time::GetUnscaledTime() * glm::two_pi<float>() / SwayPeriod);
    // The turntable's top sits a little below the middle of the mascot's height.
    const float standToMiddle = (StageMascotHeight * 0.5f - TurntableHeight) * scale;
    turntable->SetLocalPosition({0.0f, middle - standToMiddle, StageMascotDistance});
    // Turned about its own axis, then leant back as a whole.
    turntable->SetLocalRotation(glm::angleAxis(glm::radians(TurntableLean), Engine::Vector3(1, 0, 0)) *
                                glm::angleAxis(glm::radians(sway), Engine::Vector3(0, 1, 0)));
    turntable->SetLocalScale({scale, scale, scale});
}

} // namespace Pello
