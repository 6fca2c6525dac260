#include "scenes/CameraRig.hpp"

#include <string>
#include <vector>

#include "camera/CameraAndLightManager.hpp"
#include "camera/ConfettiManager.hpp"
#include "camera/DoMoveCamera.hpp"
#include "camera/ZoomManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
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
        {"StepOneCameraAndLight", {0.0f, 10.0f, -8.9f}, {StepOnePitch, 0.0f, 0.0f}, 50.0f},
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
    // Indexed by confetti type; each bursts when it is switched on.
    const char* names[] = {"BlastRainbowConfetti", "ConfettiFxPro", "QuenzaConfetti"};
    const char* tints[] = {"#FF6F91", "#FFD23F", "#3A86FF"};
    Engine::GameObject& root = scene.CreateObject("ConfettiManager");
    ConfettiManager::Setup setup;
    const Engine::Vector3 canvas = PrintStage::CanvasCentre();
    for (size_t i = 0; i < std::size(names); ++i) {
        Engine::GameObject& effect = root.CreateChild(names[i]);
        effect.GetTransform().SetPosition({canvas.x, 0.5f, canvas.z});
        auto& particles = effect.AddComponent<Engine::ParticleSystem>();
        particles.Looping = false;
        particles.Duration = ConfettiManager::ConfettiTime;
        particles.RateOverTime = 0.0f;
        particles.Bursts = {{0.0f, 120, 1, 0.01f}};
        particles.ConeAngle = 40.0f;
        particles.StartSpeed = Engine::FloatRange(4.0f, 7.0f);
        particles.StartLifetime = Engine::FloatRange(1.2f, 2.0f);
        particles.StartSize = Engine::FloatRange(0.06f, 0.14f);
        particles.GravityModifier = 0.6f;
        particles.StartColor = Engine::Color::FromHex(tints[i]);
        effect.SetActive(false);
        setup.ConfettiPrefab.push_back(&effect);
    }
    root.AddComponent<ConfettiManager>(setup);
}

} // namespace Pello
