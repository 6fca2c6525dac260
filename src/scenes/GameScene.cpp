#include "scenes/GameScene.hpp"

#include "game/EnvironmentManager.hpp"
#include "paint/InputManager.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/EventSystem.hpp"
#include "scenes/CameraRig.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/GameSceneParts.hpp"
#include "scenes/GameScreens.hpp"
#include "scenes/PictureBinder.hpp"
#include "scenes/PrintStage.hpp"
#include "scenes/SceneMusic.hpp"
#include "scenes/TableStage.hpp"

namespace Pello {

namespace {

// Seconds of game time between heavy pulses while the hold area is pressed.
constexpr float HoldHapticSeconds = 0.5f;
// Seconds of game time between the reveal and step three.
constexpr float RevealToStepThreeSeconds = 1.5f;

} // namespace

void GameScene::Build(Engine::Scene& scene) {
    TableStage::NameLayers();
    // Touches reach the HUD's controls through the event system.
    Engine::Runtime::Current().Service<Engine::EventSystem>();

    GameSceneParts parts;
    TableStage::Build(scene, parts);
    PrintStage::Build(scene, parts);
    CameraRig::Build(scene);
    Velto::UI::UIManager& hud = GameHud::Build(scene);
    GameScreens::Build(scene);

    auto& environment = scene.CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>();
    environment.SetEnvironments(parts.Environments);
    environment.SetMeshRenderer(parts.Canvas.Get());

    PaintManager::Setup paint;
    paint.PaintBuckets = parts.Buckets;
    paint.FlatHandRenderer = {parts.FlatHand};
    paint.EndFlatHandRenderer = {parts.PrintedHand};
    paint.HandStepOne = parts.HandStepOne;
    paint.HandStepTwo = parts.HandStepTwo;
    paint.HandAnimator = parts.PrintAnimator;
    paint.HapticFrequency = HoldHapticSeconds;
    paint.PaintableTextures = parts.PaintableTextures;
    paint.DelayBetweenStepsTwoAndThree = RevealToStepThreeSeconds;
    paint.HandRotator = parts.HandRotator;
    paint.HandCanvasRotator = parts.HandCanvasRotator;
    paint.HandScript = parts.HandScript;
    paint.AnimalSpriteParent = parts.AnimalParent;
    paint.SparksVfx = parts.Sparks;
    paint.SidewaysConfetti = parts.SideConfetti;
    paint.FlatHandEntryAnim = parts.PrintedHandEntry;
    paint.ExplosionAnimation = parts.Explosion;
    scene.CreateObject("PaintManager").AddComponent<PaintManager>(paint);
    scene.CreateObject("InputManager").AddComponent<InputManager>();
    scene.CreateObject("PictureBinder").AddComponent<PictureBinder>();
    scene.CreateObject("Music").AddComponent<SceneMusic>(Velto::Audio::SnapshotType::Game);
    GameHud::BuildSaveNotice(hud.GetGameObject());
}

} // namespace Pello
