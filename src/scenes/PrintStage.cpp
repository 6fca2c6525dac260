#include "scenes/PrintStage.hpp"

#include <set>
#include <string>

#include "art/HandMeshes.hpp"
#include "art/Palette.hpp"
#include "art/PropMeshes.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/ObjectTemplates.hpp"
#include "paint/PrintHand.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "scenes/CameraRig.hpp"
#include "scenes/GameSceneParts.hpp"
#include "scenes/Motion.hpp"
#include "scenes/SceneAssets.hpp"
#include "ui/UIManager.hpp"

namespace Pello {

namespace {

// Seconds of game time between heavy pulses while the hold area presses the print hand down.
constexpr float HoldHapticSeconds = 0.5f;
// Seconds of game time between the reveal and step three.
constexpr float RevealToStepThreeSeconds = 1.5f;

// World units above the canvas: where the print hand hovers, where it meets the paper, where it lifts to.
constexpr float HoverHeight = 1.2f;
constexpr float PrintHeight = 0.05f;
// Where the lift carries the hand: up and away past the far edge of the canvas, out of the view.
const Engine::Vector3 LiftedAway{0.0f, 2.5f, 7.0f};
constexpr float LiftLength = 0.6f; // seconds
// World units between the paper's top and the print, and between the print and the animal picture:
// enough for the depth test at the overhead camera's distance, too little to see.
constexpr float PrintLift = 0.005f;
// The flat hand and the animal pictures both span -1..1 of the print's layout, two world units.
constexpr float PrintSpan = 2.0f;

Engine::Vector3 Above(float height) {
    return {0.0f, height, 0.0f};
}

Engine::AnimatorState Move(const char* name, float length, Engine::Vector3 from, Engine::Vector3 to,
                           float arrive) {
    Engine::AnimatorState state;
    state.Name = name;
    state.Clip.Name = name;
    state.Clip.Length = length;
    Engine::TransformCurve curve;
    curve.Position = {{0.0f, from}, {arrive, to}, {length, to}};
    state.Clip.Transforms = {curve};
    return state;
}

// Hovering, the lay-down (slowed or sped up by "SpeedMultiplier") with its three events, and the lift.
Engine::AnimatorController PrintController() {
    Engine::AnimatorState down = Move("LayHandOnCanvas", PrintStage::LayDownLength, Above(HoverHeight),
                                      Above(PrintHeight), PrintStage::PrintEventTime);
    down.SpeedParameter = "SpeedMultiplier";
    down.Clip.Events = {{PrintStage::HapticEventTime, "TriggerHaptic"},
                        {PrintStage::PrintEventTime, "Print"},
                        {PrintStage::LayDownLength, "Lift"}};
    Engine::AnimatorController controller;
    controller.States = {
        Move("Hover", 1.0f, Above(HoverHeight), Above(HoverHeight), 1.0f), down,
        Move("LiftHandAwayFromCanvas", LiftLength, Above(PrintHeight), LiftedAway, LiftLength)};
    controller.DefaultState = "Hover";
    controller.Floats = {{"SpeedMultiplier", 1.0f}};
    return controller;
}

Engine::ParticleSystem& Burst(Engine::GameObject& object, Engine::Color tint, int count, float speed) {
    // World units per second.
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.Looping = false;
    particles.Duration = 1.5f;
    particles.RateOverTime = 0.0f;
    particles.StartColor = tint;
    particles.Bursts = {{0.0f, count, 1, 0.01f}};
    particles.ConeAngle = 60.0f;
    particles.StartSpeed = Engine::FloatRange(speed * 0.6f, speed);
    particles.StartLifetime = Engine::FloatRange(0.8f, 1.4f);
    particles.StartSize = Engine::FloatRange(0.05f, 0.12f);
    return particles;
}

} // namespace

void PrintStage::Build(Engine::Scene& scene, GameSceneParts& parts) {
    SceneAssets& assets = SceneAssets::Current();
    Engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.GetTransform().SetPosition(CanvasCentre());
    // The environment manager gives the sheet the level's material.
    Engine::MeshRenderer& sheet = SceneAssets::Draw(
        canvas, "canvas_sheet", [] { return Velto::Art::PropMeshes::CanvasSheet(CanvasWidth, CanvasDepth); },
        assets.NamedMaterial("canvas_plain"));
    parts.Environment.MeshRenderer = &sheet;
    SceneAssets::Draw(
        canvas.CreateChild("Frame"), "canvas_frame",
        [] { return Velto::Art::PropMeshes::CanvasFrame(CanvasWidth, CanvasDepth); },
        assets.NamedMaterial("canvas_frame"));
    BuildPrintHand(canvas, parts);
    BuildPrint(canvas, sheet.GetMesh()->GetBounds().Max.y, parts);
    BuildEffects(canvas, parts);
    RegisterAnimals(scene);
}

void PrintStage::BuildPrintHand(Engine::GameObject& canvas, GameSceneParts& parts) {
    SceneAssets& assets = SceneAssets::Current();
    // The rotator turns about its own z; the mount lays that axis along the world's down, so a level's
    // hand angle turns the print hand about the vertical, as the canvas rotator turns the print.
    Engine::GameObject& mount = canvas.CreateChild("PrintHandMount");
    mount.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Engine::GameObject& rotator = mount.CreateChild("HandRotator");
    Engine::GameObject& upright = rotator.CreateChild("PrintHandUpright");
    upright.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    Engine::GameObject& printHand = upright.CreateChild("PrintHand");
    printHand.GetTransform().SetLocalPosition({0.0f, HoverHeight, 0.0f});
    auto& renderer = SceneAssets::Draw(printHand, "hand", &Velto::Art::HandMeshes::Hand,
                                       assets.NamedMaterial("hand_skin"));
    // The same hand carried over: its paint layer is the step-one hand's, white so the paint keeps its
    // colours. Step two hands the layer over again, but the hand hovers in view from the start.
    renderer.SetSharedMaterial(&assets.PlainMaterial("print_hand_paint", Velto::Art::Palette::White), 1);
    if (Engine::Renderer* stepOne = parts.Paint.HandStepOne.Get())
        if (auto* layer = stepOne->GetGameObject().GetComponent<Engine::PaintableTexture>())
            renderer.GetMaterial(1)->SetMainTexture(&layer->GetTexture());
    auto& animator = printHand.AddComponent<Engine::Animator>(PrintController());
    auto& events = printHand.AddComponent<PrintHand>();
    animator.BindEvent("TriggerHaptic", events, &PrintHand::TriggerHaptic);
    Engine::Ref<PrintHand> receiver(events);
    // The hand meets the paper: the print shows and its word flashes.
    animator.BindEvent("Print", [receiver] {
        PrintHand* live = receiver.Get();
        if (live == nullptr || live->IsMarkedForDestroy())
            return;
        live->Print();
        GameManager::Instance().TransitionEvent(TransitionType::Perfect);
    });
    // The end of the lay-down lifts the hand and invites the tap that reveals the animal.
    animator.BindEvent("Lift", [receiver] {
        PrintHand* live = receiver.Get();
        if (live == nullptr || live->IsMarkedForDestroy())
            return;
        live->Lift();
        Velto::UI::UIManager::Instance().ToggleTapToRevealText(true);
    });
    parts.Paint.HandRotator = &rotator;
    parts.Paint.HandStepTwo = &renderer;
    parts.Paint.HandAnimator = &animator;
    parts.Paint.HapticFrequency = HoldHapticSeconds;
}

void PrintStage::BuildPrint(Engine::GameObject& canvas, float sheetTop, GameSceneParts& parts) {
    // The print lies just on the paper's top, face up to the camera overhead; inside the sheet it would
    // be hidden by the paper.
    Engine::GameObject& rotator = canvas.CreateChild("HandCanvasRotator");
    rotator.GetTransform().SetLocalPosition({0.0f, sheetTop + PrintLift, 0.0f});
    Engine::GameObject& printed = rotator.CreateChild("PrintedHand");
    auto& renderer =
        SceneAssets::Draw(printed, "flat_hand", &Velto::Art::HandMeshes::FlatHand,
                          &SceneAssets::Current().PlainMaterial("printed_hand", Velto::Art::Palette::White));
    renderer.SetEnabled(false);
    // The print pops from a little smaller to its full size when it appears.
    Engine::TweenAnimation& entry = Motion::Pop(printed, 0.85f, 0.25f);

    // The picture lies a little over the print, so the animal is drawn around it.
    Engine::GameObject& animals = rotator.CreateChild("AnimalParent");
    animals.GetTransform().SetLocalPosition({0.0f, PrintLift, 0.0f});
    parts.Paint.EndFlatHandRenderer = {&renderer};
    parts.Paint.FlatHandEntryAnim = &entry;
    parts.Paint.HandCanvasRotator = &rotator;
    parts.Paint.AnimalSpriteParent = &animals;
}

void PrintStage::BuildEffects(Engine::GameObject& canvas, GameSceneParts& parts) {
    Engine::GameObject& sparks = canvas.CreateChild("Sparks");
    sparks.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    Burst(sparks, Engine::Color::FromHex("#FFD23F"), 30, 2.0f);
    sparks.SetActive(false);

    Engine::GameObject& side = canvas.CreateChild("SideConfetti");
    // The same paper pieces as the reveal's cannons, thrown in over the paper from either side; a burst
    // without gravity climbed to the overhead camera and filled the screen with big discs.
    for (float x : {-CanvasWidth / 2.0f - 0.4f, CanvasWidth / 2.0f + 0.4f})
        CameraRig::AddConfettiCannon(side, x < 0 ? "ConfettiLeft" : "ConfettiRight", {x, 0.6f, -0.6f},
                                     {0.0f, 0.0f, x < 0 ? -50.0f : 50.0f}, 8);
    side.SetActive(false);

    Engine::GameObject& explosion = canvas.CreateChild("Explosion");
    explosion.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    Burst(explosion, Velto::Art::Palette::White, 40, 3.0f);
    explosion.SetActive(false);
    parts.Paint.SparksVfx = &sparks;
    parts.Paint.SidewaysConfetti = &side;
    parts.Paint.ExplosionAnimation = &explosion;
    parts.Paint.DelayBetweenStepsTwoAndThree = RevealToStepThreeSeconds;
}

void PrintStage::RegisterAnimals(Engine::Scene& scene) {
    // Templates wait under an inactive root; their copies go live under the animal parent.
    Engine::GameObject& root = scene.CreateObject("AnimalTemplates");
    root.SetActive(false);
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto& registry = runtime.Service<Engine::AssetRegistry>();
    auto& templates = runtime.Service<ObjectTemplates>();
    std::set<std::string> names;
    if (const auto& levels = Velto::Data::DataManager::Instance().Data().Level)
        for (const std::optional<Velto::Data::Level>& level : levels->Levels)
            if (const Engine::ObjectTemplateAsset* animal =
                    level ? registry.Get(level->AnimalSprite) : nullptr)
                names.insert(animal->Name);
    for (const std::string& name : names) {
        Engine::GameObject& object = root.CreateChild(name);
        Engine::GameObject& picture = object.CreateChild("Picture");
        // Lying face up on the canvas, the top of the picture away from the table.
        picture.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        Engine::Sprite* sprite = SceneAssets::Current().PictureSprite(name);
        if (sprite != nullptr)
            picture.GetTransform().SetLocalScale(Engine::Vector3(PrintSpan / sprite->GetWorldSize().x));
        // Invisible until the reveal fades it in.
        picture.AddComponent<Engine::SpriteRenderer>(sprite, Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        templates.Register(name, object);
    }
}

} // namespace Pello
