#include "scenes/CameraRig.hpp"

#include <string>
#include <vector>

#include "art/Palette.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/ConfettiManager.hpp"
#include "camera/DoMoveCamera.hpp"
#include "camera/ZoomManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleLook.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PostProcessProfile.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "scenes/PrintStage.hpp"

namespace Pello {

namespace {

struct SetUp {
    const char* Name;
    // World position and Euler angles in degrees.
    Engine::Vector3 Position;
    Engine::Vector3 Angles;
    float FieldOfView;
};

Engine::Camera& AddCamera(Engine::GameObject& setUp, const SetUp& pose) {
    Engine::GameObject& object = setUp.CreateChild("Camera");
    // Every set-up's camera is the main camera while its set-up is the one shown.
    object.Tag = Engine::Camera::MainCameraTag;
    object.GetTransform().SetPosition(pose.Position);
    object.GetTransform().SetEulerAngles(pose.Angles);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.FieldOfView = pose.FieldOfView;
    camera.KeepWidthAtAspect = CameraRig::FramedAspect;
    camera.NearClipPlane = 0.1f;
    camera.FarClipPlane = 100.0f;
    Engine::GameObject& light = setUp.CreateChild("Light");
    // One warm light from the upper left.
    light.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& sun = light.AddComponent<Engine::Light>();
    sun.LightColor = Engine::Color::FromHex("#FFF1E0");
    sun.Intensity = 1.0f;
    return camera;
}

} // namespace

void CameraRig::Build(Engine::Scene& scene) {
    const Engine::Vector3 canvas = PrintStage::CanvasCentre();
    const SetUp setUps[] = {
        // Step one stands back just far enough for the bucket row to fill the portrait width with a small
        // margin at each end, and high enough for the row to sit a little below the middle of the screen
        // with the hand under it and the HUD over the scenery behind the table.
        {"StepOneCameraAndLight", {0.0f, 10.45f, -7.85f}, {StepOnePitch, 0.0f, 0.0f}, 50.0f},
        {"StepTwoCameraAndLight", {canvas.x, 7.0f, canvas.z}, {90.0f, 0.0f, 0.0f}, 45.0f},
        // Step three stands back and nearer the table, so the painting sits above the post's strip.
        {"StepThreeCameraAndLight", {canvas.x, 7.5f, canvas.z - 1.1f}, {90.0f, 0.0f, 0.0f}, 45.0f},
    };
    Engine::GameObject& director = scene.CreateObject("CameraAndLightManager");
    std::vector<Engine::Ref<Engine::GameObject>> steps;
    for (size_t i = 0; i < std::size(setUps); ++i) {
        Engine::GameObject& setUp = director.CreateChild(setUps[i].Name);
        Engine::Camera& camera = AddCamera(setUp, setUps[i]);
        if (i == 0) {
            // The flight ends where step two's camera stands.
            Engine::GameObject& destination = setUp.CreateChild("FlightDestination");
            destination.GetTransform().SetLocalPosition(setUps[1].Position);
            camera.GetGameObject().AddComponent<DoMoveCamera>(
                DoMoveCamera::Setup{&destination.GetTransform()});
        } else {
            setUp.SetActive(false);
        }
        steps.push_back(&setUp);
    }
    director.AddComponent<CameraAndLightManager>(CameraAndLightManager::Setup{steps});

    Engine::GameObject& zoom = scene.CreateObject("ZoomManager");
    Engine::PostProcessProfile profile;
    profile.AddSettings<Engine::ChromaticAberration>().Intensity = 0.0f;
    zoom.AddComponent<Engine::PostProcessVolume>(profile);
    zoom.AddComponent<ZoomManager>();

    BuildConfetti(scene);
}

void CameraRig::BuildConfetti(Engine::Scene& scene) {
    // Indexed by confetti type; each bursts when it is switched on. The reveal is seen from straight
    // above the canvas, so the cannons stand at the view's left and right edges and past its top edge,
    // a little over the paper, and aim their pieces inwards and up; gravity then brings them down onto
    // the painting. The bottom of the view, where the captions sit, gets no cannon of its own.
    struct Cannon {
        const char* Name;
        // Local to the canvas centre, world units; Euler degrees aiming the cannon's up axis.
        Engine::Vector3 Position;
        Engine::Vector3 Angles;
    };
    const float sideX = PrintStage::CanvasWidth / 2.0f - 0.1f;
    const float topZ = PrintStage::CanvasDepth / 2.0f + 0.2f;
    const Cannon left{"Left", {-sideX, 1.0f, 0.6f}, {0.0f, 0.0f, -50.0f}};
    const Cannon right{"Right", {sideX, 1.0f, 0.6f}, {0.0f, 0.0f, 50.0f}};
    const Cannon top{"Top", {0.0f, 1.0f, topZ}, {-45.0f, 0.0f, 0.0f}};
    struct Effect {
        const char* Name;
        std::vector<Cannon> Cannons;
    };
    const Effect effects[] = {
        {"BlastRainbowConfetti", {left, right, top}},
        {"ConfettiFxPro", {left, right}},
        {"QuenzaConfetti", {top}},
    };
    Engine::GameObject& root = scene.CreateObject("ConfettiManager");
    ConfettiManager::Setup setup;
    const Engine::Vector3 canvas = PrintStage::CanvasCentre();
    for (const Effect& effect : effects) {
        Engine::GameObject& object = root.CreateChild(effect.Name);
        object.GetTransform().SetPosition(canvas);
        for (const Cannon& cannon : effect.Cannons)
            AddConfettiCannon(object, cannon.Name, cannon.Position, cannon.Angles, 6);
        object.SetActive(false);
        setup.ConfettiPrefab.push_back(&object);
    }
    root.AddComponent<ConfettiManager>(setup);
}

Engine::GameObject& CameraRig::AddConfettiCannon(Engine::GameObject& parent, const std::string& name,
                                                 Engine::Vector3 localPosition, Engine::Vector3 localAngles,
                                                 int piecesPerColor) {
    Engine::GameObject& cannon = parent.CreateChild(name);
    cannon.GetTransform().SetLocalPosition(localPosition);
    cannon.GetTransform().SetLocalEulerAngles(localAngles);
    // One small burst per colour from the same mouth, so a single shot throws the whole pastel mix.
    const auto& colors = Velto::Art::Palette::Confetti;
    for (size_t i = 0; i < colors.size(); ++i) {
        Engine::GameObject& pieces = cannon.CreateChild("Pieces" + std::to_string(i + 1));
        auto& particles = pieces.AddComponent<Engine::ParticleSystem>();
        particles.Looping = false;
        particles.Duration = ConfettiManager::ConfettiTime;
        particles.RateOverTime = 0.0f;
        particles.Bursts = {{0.0f, piecesPerColor, 1, 0.01f}};
        particles.ConeAngle = 22.0f;
        particles.ShapeRadius = 0.5f;
        // World units per second, seconds, world units: the pieces rise about a unit and a half over the
        // paper and fall back within the effect's two seconds, small enough to stay paper pieces even at
        // the top of their flight, nearest the camera.
        particles.StartSpeed = Engine::FloatRange(2.6f, 3.8f);
        particles.StartLifetime = Engine::FloatRange(1.5f, 1.9f);
        particles.StartSize = Engine::FloatRange(0.05f, 0.08f);
        particles.GravityModifier = 0.35f;
        particles.StartColor = colors[i];
        pieces.AddComponent<Engine::ParticleLook>(Engine::ParticleLook::ParticleShape::Confetti);
    }
    return cannon;
}

} // namespace Pello
