// The painting part of the game scene, built with the real managers: a profile, the configuration, the
// HUD with its hints and tap area, the hold progress bar, the camera set-ups, confetti, the effects
// player, three buckets, the draggable hand, the print hand with its lay-down events and the animal.
#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineFixture.hpp"
#include "PaintLayers.hpp"
#include "audio/SFXPlayer.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/ConfettiManager.hpp"
#include "data/DataManager.hpp"
#include "data/DefaultAssets.hpp"
#include "game/GameManager.hpp"
#include "paint/Hand.hpp"
#include "paint/InputManager.hpp"
#include "paint/ObjectTemplates.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintManager.hpp"
#include "paint/PrintHand.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/paint/PaintDecal.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/LocalJavaBridge.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ProgressBarPopup.hpp"
#include "ui/Tutorial.hpp"
#include "ui/UIManager.hpp"

// Fixture base for the painting tests. Build loads a startup scene with the profile and game
// manager, then the game scene through BuildGame and BuildHud, which fill the plain pointers at
// the end of the class. Those pointers refer to objects held by the scenes, so they are null
// before Build and stale once the runtime is replaced. Tests then move time on with Hold, Release
// and Selected, and read the state of the parts directly.
class PaintRig : public EngineTest {
protected:
    // No sound card on the test machines: the mixer runs on the null driver.
    PaintRig() { setenv("ALSOFT_DRIVERS", "null", 0); }

    // The number of buckets is fixed and does not follow the level: level 0 leaves one bucket
    // over, level 2 has one colour too many.
    static constexpr int BucketCount = 3;
    // Seconds into the one-second lay-down at which its events fire.
    static constexpr float HapticEventTime = 0.1f;
    // This is clip time. At a speed multiplier of 2 the event comes after 0.3 seconds of game time
    // instead of 0.6.
    static constexpr float PrintEventTime = 0.6f;

    // Levels: 0 with two colours, 1 with three, 2 with four (more than the buckets).
    static Velto::Data::GameData Configuration(bool springMotion) {
        // Needs a live runtime. The default assets have to be registered before the Find calls
        // below, which look up materials, the animal and the sound by name.
        auto& registry = Engine::Runtime::Current().Service<Engine::AssetRegistry>();
        Velto::Data::DefaultAssets::Register(registry);
        Velto::Data::GameData data;
        data.UseHandSpringMotion = springMotion;
        data.Colours.emplace();
        const std::pair<PaintColorType, const char*> colours[] = {{PaintColorType::Red, "paint_red"},
                                                                  {PaintColorType::Yellow, "paint_yellow"},
                                                                  {PaintColorType::Blue, "paint_blue"},
                                                                  {PaintColorType::Green, "paint_green"}};
        for (const auto& [type, material] : colours) {
            Velto::Data::Colour colour;
            colour.PaintColorType = type;
            colour.PaintCylinderMaterial = registry.Find<Engine::MaterialAsset>(material);
            // The paint colour is taken from the registered material, so the two agree whatever
            // tint the registry holds. The result of Get is dereferenced directly, so each
            // material name in the table above must exist in the registry.
            colour.PaintColor = registry.Get(colour.PaintCylinderMaterial)->Tint;
            data.Colours->Colours.push_back(colour);
        }
        data.Level.emplace();
        // The position in this array is the level number that Build takes.
        const std::vector<PaintColorType> levelColours[] = {
            {PaintColorType::Red, PaintColorType::Yellow},
            {PaintColorType::Red, PaintColorType::Yellow, PaintColorType::Blue},
            {PaintColorType::Red, PaintColorType::Yellow, PaintColorType::Blue, PaintColorType::Green}};
        for (const auto& paint : levelColours) {
            Velto::Data::Level level;
            level.PaintColors = paint;
            // The same two types are given to DragHint and TapHint in BuildHud; a type listed here
            // without such an object would have no hint in the scene.
            level.TutorialType = {TutorialType::HorizontalDrag, TutorialType::Tap};
            // BuildGame registers its animal template under this same name, so a change to one
            // needs a change to the other.
            level.AnimalSprite = registry.Find<Engine::ObjectTemplateAsset>("animal_cat");
            data.Level->Levels.emplace_back(level);
        }
        data.Audio.emplace();
        // The only sound entry; the other sound types have no clip in this configuration.
        data.Audio->Sounds.push_back(
            {{registry.Find<Engine::AudioClipAsset>("success_chime_1")}, SoundType::PuzzleSuccess});
        return data;
    }

    static Engine::AnimatorState State(const char* name, float length, const char* speedParameter = "") {
        // Events and looping keep their defaults. Callers set them on the returned value, as
        // PrintController does for the lay-down events.
        Engine::AnimatorState state;
        state.Name = name;
        state.Clip.Length = length;
        state.SpeedParameter = speedParameter;
        return state;
    }

    // The print hand: lays down over a second (asking for haptics, printing, lifting), then lifts.
    static Engine::AnimatorController PrintController() {
        Engine::AnimatorController controller;
        Engine::AnimatorState down = State("LayHandOnCanvas", 1.0f, "SpeedMultiplier");
        // The names must equal those in the BindEvent calls of BuildGame, or the events reach no
        // handler. Lift sits on the last instant of the clip, so it comes after the print.
        down.Clip.Events = {{HapticEventTime, "TriggerHaptic"}, {PrintEventTime, "Print"}, {1.0f, "Lift"}};
        controller.States = {State("Idle", 1.0f), down, State("LiftHandAwayFromCanvas", 0.5f)};
        controller.DefaultState = "Idle";
        // Has to carry the name that the lay-down state uses as its speed parameter. The value 1
        // plays the clip at its own length.
        controller.Floats = {{"SpeedMultiplier", 1.0f}};
        return controller;
    }

    // The hold bar fills over the same second.
    static Engine::AnimatorController BarController() {
        Engine::AnimatorController controller;
        // The length and parameter name equal those of the lay-down, so at the same rate both end
        // together: a multiplier of 2 finishes each in half a second. They are separate animators,
        // so the value has to be set on both.
        controller.States = {State("Idle", 1.0f), State("ProgressBar", 1.0f, "SpeedMultiplier")};
        controller.DefaultState = "Idle";
        controller.Floats = {{"SpeedMultiplier", 1.0f}};
        return controller;
    }

    // Call it once per run, after setting SpeedMultiplier. The level is an index into the table in
    // Configuration, so 0 to 2 are the levels that exist.
    void Build(bool springMotion = false, int32_t level = 0) {
        PaintLayers::Name();
        // Comes before both scenes because Awake and OnEnable run while a scene loads, and the
        // managers may already read the configuration there.
        Velto::Data::DataManager::Instance().SetData(Configuration(springMotion));
        LoadTestScene("startup", [&](Engine::Scene& scene) {
            Velto::Player::ProfileState initial;
            initial.Version = 1;
            initial.Stats.CurrentGameLevel = level;
            scene.CreateObject("Profile").AddComponent<Velto::Player::Profile>(
                Velto::Player::Profile::Setup{false, initial});
            scene.CreateObject("GameManager").AddComponent<GameManager>();
        });
        // Mesh and materials are made before the game scene because BuildGame passes plain
        // pointers to them to the renderers. The fixture keeps ownership.
        Quad = std::make_unique<Engine::Mesh>(Engine::Mesh::CreateQuad(1.0f, 1.0f));
        SkinMaterial = std::make_unique<Engine::Material>("skin");
        PaintMaterial = std::make_unique<Engine::Material>("paint");
        LoadTestScene("scn_game", [&](Engine::Scene& scene) { BuildGame(scene); });
        // The scene load runs Awake and OnEnable but not Start. This frame lets the behaviours
        // start, so tests begin with a running scene.
        Runner->StepFrame();
    }

    // Runs as a scene builder: no creation step happens until it returns. Objects may therefore be
    // wired together in stages here, and a manager's Awake still finds the whole scene.
    void BuildGame(Engine::Scene& scene) {
        BuildHud(scene);

        Engine::GameObject& cameras = scene.CreateObject("CameraAndLightManager");
        std::vector<Engine::Ref<Engine::GameObject>> steps;
        for (const char* name : {"StepOneSetUp", "StepTwoSetUp", "StepThreeSetUp"})
            steps.push_back(cameras.CreateChild(name));
        // Kept in step order, so index 0 is the set-up of the first step.
        CameraSetUps = steps;
        cameras.AddComponent<CameraAndLightManager>().SetSteps(steps);

        Confetti = &scene.CreateObject("Blast");
        // The object serves as the prefab for the confetti manager, so the original itself stays
        // switched off.
        Confetti->SetActive(false);
        ConfettiManager::Setup confetti;
        confetti.ConfettiPrefab = {Confetti};
        scene.CreateObject("ConfettiManager").AddComponent<ConfettiManager>(confetti);
        scene.CreateObject("SFXPlayer").AddComponent<Velto::Audio::SFXPlayer>();

        // Filled bit by bit through the rest of the method and handed over only when PaintManager
        // is added near the end.
        PaintManager::Setup setup;
        for (int i = 0; i < BucketCount; ++i) {
            Engine::GameObject& bucket = scene.CreateObject("Bucket");
            Engine::GameObject& fill = bucket.CreateChild("Fill");
            auto& fillRenderer = fill.AddComponent<Engine::MeshRenderer>(Quad.get(), SkinMaterial.get());
            auto& decal = bucket.CreateChild("Decal").AddComponent<Engine::PaintDecal>(Engine::Color{}, 0.2f);
            // The three lists grow together, so one index names the decal, the fill and the bucket
            // that belong to each other.
            Decals.push_back(&decal);
            Fills.push_back(&fillRenderer);
            Buckets.push_back(&bucket.AddComponent<PaintBucket>(PaintBucket::Setup{&fillRenderer, {&decal}}));
            setup.PaintBuckets.push_back(Buckets.back());
        }

        Engine::GameObject& hand = scene.CreateObject("Hand");
        hand.GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -2.0f));
        // Without this the hand could drop from its starting place while a test steps frames.
        hand.AddComponent<Engine::Rigidbody>().UseGravity = false;
        HandStepOne = &hand.AddComponent<Engine::MeshRenderer>(Quad.get(), SkinMaterial.get());
        // Slot 0 keeps the skin from the constructor and slot 1 takes the paint.
        HandStepOne->SetSharedMaterial(PaintMaterial.get(), 1);
        // The last argument equals the slot holding the paint material: 1 here, and 0 on the flat
        // hand, whose single material is the paint.
        HandPaint = &hand.AddComponent<Engine::PaintableTexture>(64, 64, 1);
        hand.AddComponent<Engine::Paintable>();
        Engine::AnimatorController idle;
        idle.States = {State("Rest", 1.0f), State("IdleHand", 1.0f)};
        // Index 1 is IdleHand. Rest is the default state and is not set to loop, so a test can
        // tell by the current state whether the idle motion was begun.
        idle.States[1].Loop = true;
        idle.DefaultState = "Rest";
        idle.Bools = {{"StopMoving", false}};
        HandIdle = &hand.CreateChild("Wrist").AddComponent<Engine::Animator>(idle);
        Hand::Setup handSetup;
        handSetup.HandAnimators = {HandIdle};
        TheHand = &hand.AddComponent<Hand>(handSetup);

        Engine::GameObject& flat = scene.CreateObject("FlatHand");
        FlatHand = &flat.AddComponent<Engine::MeshRenderer>(Quad.get(), PaintMaterial.get());
        FlatPaint = &flat.AddComponent<Engine::PaintableTexture>(64, 64, 0);
        Engine::GameObject& print = scene.CreateObject("PrintedHand");
        PrintedHand = &print.AddComponent<Engine::MeshRenderer>(Quad.get(), PaintMaterial.get());
        // Only the renderer is off. The object stays active, so its tween component is created
        // with the rest of the scene.
        PrintedHand->SetEnabled(false);
        auto& entry = print.AddComponent<Engine::TweenAnimation>();
        Engine::TweenAnimationSetup grow;
        grow.Kind = Engine::TweenAnimationKind::LocalScale;
        grow.EndValue = Engine::Vector3(2.0f);
        grow.Duration = 0.2f;
        // The tween waits to be started through FlatHandEntryAnim. Keeping it after it ends allows
        // it to be played again; it grows the print to twice its size in 0.2 seconds.
        grow.AutoPlay = false;
        grow.AutoKill = false;
        entry.Setup(grow);

        Engine::GameObject& printHand = scene.CreateObject("PrintHand");
        HandStepTwo = &printHand.AddComponent<Engine::MeshRenderer>(Quad.get(), SkinMaterial.get());
        // Both slots begin with skin, unlike the draggable hand, so a paint material that later
        // appears in slot 1 must have been put there during the test.
        HandStepTwo->SetSharedMaterial(SkinMaterial.get(), 1);
        HandAnimator = &printHand.AddComponent<Engine::Animator>(PrintController());
        auto& events = printHand.AddComponent<PrintHand>();
        // Ties the event names in the lay-down clip to the methods of PrintHand. From here on,
        // playing the clip is enough to call them at their times.
        HandAnimator->BindEvent("TriggerHaptic", events, &PrintHand::TriggerHaptic);
        HandAnimator->BindEvent("Print", events, &PrintHand::Print);
        HandAnimator->BindEvent("Lift", events, &PrintHand::Lift);

        AnimalParent = &scene.CreateObject("AnimalParent");
        AnimalParent->GetTransform().SetPosition(Engine::Vector3(0.0f, 5.0f, 0.0f));
        Engine::GameObject& animal = scene.CreateObject("AnimalTemplate");
        // The offset shows how a copy was placed. Kept as a local value under AnimalParent it
        // gives the world position (0.5, 5, 0); kept as a world position it would stay at (0.5, 0,
        // 0).
        animal.GetTransform().SetLocalPosition(Engine::Vector3(0.5f, 0.0f, 0.0f));
        // An alpha of 0 makes the face fully transparent, so it shows only after something raises
        // the alpha.
        animal.CreateChild("Face").AddComponent<Engine::SpriteRenderer>(nullptr, Engine::Color{1, 1, 1, 0});
        Runtime->Service<ObjectTemplates>().Register("animal_cat", animal);

        setup.FlatHandRenderer = {FlatHand};
        setup.EndFlatHandRenderer = {PrintedHand};
        setup.HandStepOne = HandStepOne;
        setup.HandStepTwo = HandStepTwo;
        setup.HandAnimator = HandAnimator;
        // The order is the draggable hand first, then the flat hand.
        setup.PaintableTextures = {HandPaint, FlatPaint};
        setup.HandRotator = &scene.CreateObject("HandRotator");
        setup.HandCanvasRotator = &scene.CreateObject("HandCanvasRotator");
        setup.HandScript = TheHand;
        setup.AnimationSpeedMultiplier = SpeedMultiplier;
        setup.AnimalSpriteParent = AnimalParent;
        // The chained assignments give the setup and the fixture the same object, so a test
        // watches exactly what the manager switches.
        setup.SparksVfx = Sparks = &scene.CreateObject("Sparks");
        setup.SidewaysConfetti = SideConfetti = &scene.CreateObject("SideConfetti");
        setup.FlatHandEntryAnim = &entry;
        setup.ExplosionAnimation = Explosion = &scene.CreateObject("Explosion");
        // The three effects start inactive, which lets a test see when they are turned on.
        Sparks->SetActive(false);
        SideConfetti->SetActive(false);
        Explosion->SetActive(false);
        // Read back from the setup because these two objects were created inside the assignments
        // above.
        Rotator = setup.HandRotator.Get();
        CanvasRotator = setup.HandCanvasRotator.Get();
        // The setup must be complete by now; fields set on the local variable after this call
        // would come too late.
        Painting = &scene.CreateObject("PaintManager").AddComponent<PaintManager>(setup);
        scene.CreateObject("InputManager").AddComponent<InputManager>();
    }

    void BuildHud(Engine::Scene& scene) {
        Engine::GameObject& ui = scene.CreateObject("UIManager", Engine::TransformKind::Rect);
        DragHint = &ui.CreateChild("DragHint").AddComponent<Tutorial>(TutorialType::HorizontalDrag);
        TapHint = &ui.CreateChild("TapHint").AddComponent<Tutorial>(TutorialType::Tap);
        Velto::UI::UIManager::HudSetup hud;
        hud.Onboarding = Onboarding = &ui.CreateChild("Onboarding");
        // One panel and two circles for each of the three steps, matching the three camera
        // set-ups. The same index in each list means the same step.
        for (int i = 0; i < 3; ++i) {
            hud.Steps.push_back(&ui.CreateChild("Step"));
            hud.SelectedCircles.push_back(&ui.CreateChild("Selected"));
            hud.CompletedCircles.push_back(&ui.CreateChild("Completed"));
        }
        StepPanels = hud.Steps;
        hud.StepTwoButtonGameObject = StepTwoButton = &ui.CreateChild("StepTwoButton");
        StepTwoButton->SetActive(false);
        hud.TapToReveal = TapToReveal =
            &ui.CreateChild("TapToReveal", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
        // This is the component that Hold and Release call directly, so no screen position or hit
        // test is involved.
        hud.TapAndHold = Tap =
            &ui.CreateChild("TapArea", Engine::TransformKind::Rect).AddComponent<TapAndHold>();
        ui.AddComponent<Velto::UI::UIManager>(hud);

        Engine::GameObject& popup = scene.CreateObject("HoldPopup", Engine::TransformKind::Rect);
        popup.AddComponent<Engine::Canvas>();
        popup.AddComponent<Engine::CanvasGroup>();
        BarAnimator = &popup.AddComponent<Engine::Animator>(BarController());
        popup.AddComponent<Velto::UI::ProgressBar>().SetType(Velto::UI::ProgressBar::Type::ScaleH);
        Popup = &popup.AddComponent<ProgressBarPopup>();
        // Set after the component is added but still before its Awake, since the scene is only
        // being built at this point.
        Popup->PopupScreenType = Velto::UI::PopupScreenType::ProgressBar;
    }

    // A new run of the application, for tests that go through a table of levels.
    void TearDownRun() {
        // Build appends to these three lists. Without clearing them, index 0 would still point at
        // a bucket of the previous run; the single pointers are simply overwritten.
        Buckets.clear();
        Decals.clear();
        Fills.clear();
        Quad.reset();
        SkinMaterial.reset();
        PaintMaterial.reset();
        // The runner was built on the runtime, so it goes first.
        Runner.reset();
        // The old runtime has to be gone before the next is constructed. Assigning the new one
        // directly would construct it while the old one still lives, which trips the engine's
        // assertion that only one exists.
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Settings{});
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        // Messages from the previous run must not satisfy or fail log checks in the next.
        Logs.Clear();
    }

    // Presses and holds the tap area for the given game time, with the per-frame notice of the selected
    // element that the event system sends.
    void Hold(double seconds) {
        // The finger is still down when Hold returns; only Release lifts it.
        Engine::PointerEventData press;
        Tap->OnPointerDown(press);
        Selected(seconds);
    }
    void Release(double seconds) {
        // The time passes after the finger has gone up, so Release(1.9) means 1.9 seconds of
        // waiting with the area still selected.
        Engine::PointerEventData release;
        Tap->OnPointerUp(release);
        Selected(seconds);
    }
    void Selected(double seconds) {
        Engine::BaseEventData selected;
        // Rounds to the nearest whole frame, because the division can land just under a whole
        // number and truncation would lose a frame. The seconds are counted before time scaling:
        // at a scale of 0.5, 3.9 seconds move the game on by 1.95.
        const long frames = std::lround(seconds / Engine::HeadlessRunner::FrameSeconds);
        for (long i = 0; i < frames; ++i) {
            // The notice comes before the frame, so the area has received it when that frame's
            // updates run.
            Tap->OnUpdateSelected(selected);
            Runner->StepFrame();
        }
    }

    // Vibrations sent to the device so far.
    static int Pulses() {
        // The cast is unchecked and relies on the local bridge being the one installed.
        auto& bridge = static_cast<Engine::LocalJavaBridge&>(Engine::DeviceServices::Current().JavaBridge());
        // Counts the whole recorded list, so tests take a reading first and compare later ones
        // with it.
        int pulses = 0;
        for (const auto& call : bridge.Calls())
            pulses += call.Member == "vibrate" ? 1 : 0;
        return pulses;
    }

    // The rate of the lay-down and of the hold bar; set before Build.
    float SpeedMultiplier = 1.0f;
    std::unique_ptr<Engine::Mesh> Quad;
    std::unique_ptr<Engine::Material> SkinMaterial;
    std::unique_ptr<Engine::Material> PaintMaterial;
    std::vector<PaintBucket*> Buckets;
    std::vector<Engine::PaintDecal*> Decals;
    std::vector<Engine::MeshRenderer*> Fills;
    Hand* TheHand = nullptr;
    Engine::MeshRenderer* HandStepOne = nullptr;
    Engine::MeshRenderer* HandStepTwo = nullptr;
    Engine::MeshRenderer* FlatHand = nullptr;
    Engine::MeshRenderer* PrintedHand = nullptr;
    Engine::PaintableTexture* HandPaint = nullptr;
    Engine::PaintableTexture* FlatPaint = nullptr;
    Engine::Animator* HandAnimator = nullptr;
    Engine::Animator* BarAnimator = nullptr;
    Engine::Animator* HandIdle = nullptr;
    Engine::GameObject* AnimalParent = nullptr;
    Engine::GameObject* Sparks = nullptr;
    Engine::GameObject* SideConfetti = nullptr;
    Engine::GameObject* Explosion = nullptr;
    Engine::GameObject* Confetti = nullptr;
    Engine::GameObject* Rotator = nullptr;
    Engine::GameObject* CanvasRotator = nullptr;
    Engine::GameObject* Onboarding = nullptr;
    Engine::GameObject* StepTwoButton = nullptr;
    // These two lists are assigned whole on each build, so unlike the bucket lists they need no
    // clearing between runs.
    std::vector<Engine::Ref<Engine::GameObject>> CameraSetUps;
    std::vector<Engine::Ref<Engine::GameObject>> StepPanels;
    Tutorial* DragHint = nullptr;
    Tutorial* TapHint = nullptr;
    Engine::Text* TapToReveal = nullptr;
    TapAndHold* Tap = nullptr;
    ProgressBarPopup* Popup = nullptr;
    PaintManager* Painting = nullptr;
};
