#include "scenes/TableStage.hpp"

#include <string>

#include "art/HandMeshes.hpp"
#include "art/Palette.hpp"
#include "art/PropMeshes.hpp"
#include "art/SceneryMeshes.hpp"
#include "game/EnvironmentObject.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintDripVFX.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/gesture/DragGesture.hpp"
#include "platform/paint/PaintDecal.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "scenes/GameSceneParts.hpp"
#include "scenes/SceneAssets.hpp"

namespace Pello {

namespace {

// World units.
constexpr float HandHeight = 0.25f;
constexpr float BucketRadius = 0.5f;
// The paint's reach around each decal: a little inside the tub's wall.
constexpr float DecalRadius = 0.45f;
// How far in front of each bucket the hand comes to rest when it springs back.
constexpr float SpringPointOffset = -1.3f;
// The soft shadows on the table, world units at the table top: a bucket's reaches a little past its wall
// all round, so a rim of it shows beside the tub; the hand's covers the palm and the fingers' spread.
constexpr float BucketShadowRadius = 0.85f;
constexpr float BucketShadowOpacity = 0.4f;
constexpr float HandShadowRadius = 0.75f;
constexpr float HandShadowOpacity = 0.35f;

// The hand's idle breathing while nobody touches it: a slow rise and fall of the wrist.
Engine::AnimatorController IdleController() {
    Engine::AnimatorState rest;
    rest.Name = "Rest";
    Engine::AnimatorState idle;
    idle.Name = "IdleHand";
    idle.Loop = true;
    idle.Clip.Length = 1.6f;
    Engine::TransformCurve bob;
    bob.Position = {{0.0f, {0, 0, 0}}, {0.8f, {0, 0.08f, 0}}, {1.6f, {0, 0, 0}}};
    idle.Clip.Transforms = {bob};
    // A stopped hand rests until the next level starts its idle again.
    idle.Transitions = {{"Rest", "StopMoving", true}};
    Engine::AnimatorController controller;
    controller.States = {rest, idle};
    controller.DefaultState = "Rest";
    controller.Bools = {{"StopMoving", false}};
    return controller;
}

} // namespace

void TableStage::NameLayers() {
    Engine::LayerMask::SetLayerName(PaintLayer, "Paint");
    Engine::LayerMask::SetLayerName(LimitLayer, "Limit");
    Engine::LayerMask::SetLayerName(StepTwoTriggerLayer, "StepTwoTrigger");
    Engine::LayerMask::SetLayerName(SpeedReductionLayer, "SpeedReduction");
}

void TableStage::Build(Engine::Scene& scene, GameSceneParts& parts) {
    BuildScenery(scene, parts);
    for (int i = 0; i < BucketCount; ++i)
        BuildBucket(scene, i, parts);
    BuildLimits(scene);
    BuildHand(scene, parts);
}

void TableStage::BuildScenery(Engine::Scene& scene, GameSceneParts& parts) {
    SceneAssets& assets = SceneAssets::Current();
    for (int environment = 0; environment < 3; ++environment) {
        const std::string name = "Environment0" + std::to_string(environment + 1);
        Engine::GameObject& root = scene.CreateObject(name);
        parts.Environment.Environments.push_back(
            &root.AddComponent<EnvironmentObject>(static_cast<::EnvironmentType>(environment)));
        // Each environment has its own wood under the table.
        Engine::GameObject& table = root.CreateChild("Table");
        const float farZ = TableDepth / 2.0f;
        table.GetTransform().SetLocalPosition({0.0f, 0.0f, (TopNearZ + farZ) / 2.0f});
        SceneAssets::Draw(
            table, "table_top",
            [farZ] { return Velto::Art::PropMeshes::TableTop(TableWidth, farZ - TopNearZ); },
            &assets.PlainMaterial(name + "_table", Velto::Art::SceneryMeshes::TableColor(environment)));
        SceneAssets::Draw(
            table.CreateChild("Rim"), "table_rim",
            [farZ] { return Velto::Art::PropMeshes::TableRim(TableWidth, farZ - TopNearZ); },
            assets.NamedMaterial("table_rim"));
        std::vector<Velto::Art::MeshPart> scenery = Velto::Art::SceneryMeshes::Build(environment);
        for (size_t i = 0; i < scenery.size(); ++i) {
            Velto::Art::MeshPart& part = scenery[i];
            const std::string key = name + "_" + part.Name + "_" + std::to_string(i);
            Engine::Material* material =
                part.Name == "Sky" ? assets.NamedMaterial("sky_env0" + std::to_string(environment + 1))
                                   : &assets.PlainMaterial(key, part.Color);
            SceneAssets::Draw(
                root.CreateChild(part.Name), key, [&part] { return part.Mesh; }, material);
        }
    }
}

void TableStage::BuildBucket(Engine::Scene& scene, int index, GameSceneParts& parts) {
    SceneAssets& assets = SceneAssets::Current();
    const float x = (static_cast<float>(index) - (BucketCount - 1) / 2.0f) * BucketSpacing;
    Engine::GameObject& bucket = scene.CreateObject("PaintBucket" + std::to_string(index + 1));
    bucket.GetTransform().SetPosition({x, 0.0f, 0.0f});
    SceneAssets::Draw(bucket, "bucket", &Velto::Art::PropMeshes::Bucket, assets.NamedMaterial("bucket_tub"));
    auto& shadow = bucket.AddComponent<Engine::BlobShadow>();
    shadow.Radius = BucketShadowRadius;
    shadow.Opacity = BucketShadowOpacity;

    Engine::GameObject& fill = bucket.CreateChild("PaintFill");
    auto& fillRenderer = SceneAssets::Draw(fill, "bucket_paint", &Velto::Art::PropMeshes::BucketPaint,
                                           assets.NamedMaterial("paint_shade"));
    Engine::GameObject& decalObject = bucket.CreateChild("PaintDecal");
    decalObject.GetTransform().SetLocalPosition({0.0f, Velto::Art::PropMeshes::PaintHeight, 0.0f});
    auto& decal = decalObject.AddComponent<Engine::PaintDecal>(Engine::Color{}, DecalRadius, 0.5f);

    // The paint: a haptic on entering, and thick enough to slow the hand while it is inside.
    Engine::GameObject& paint = bucket.CreateChild("PaintTrigger");
    paint.Layer = PaintLayer;
    paint.AddComponent<Engine::SphereCollider>(BucketRadius, true);
    Engine::GameObject& slow = bucket.CreateChild("SpeedReduction");
    slow.Layer = SpeedReductionLayer;
    slow.AddComponent<Engine::BoxCollider>(Engine::Vector3(2 * BucketRadius, 1.0f, 2 * BucketRadius), true);
    Engine::GameObject& spring = bucket.CreateChild("SpringPoint");
    spring.Tag = "SpringPoint";
    spring.GetTransform().SetLocalPosition({0.0f, HandHeight, SpringPointOffset});
    spring.AddComponent<Engine::BoxCollider>(Engine::Vector3(BucketSpacing, 1.0f, 0.6f), true);

    parts.Paint.PaintBuckets.push_back(
        &bucket.AddComponent<PaintBucket>(PaintBucket::Setup{&fillRenderer, {&decal}}));
}

void TableStage::BuildLimits(Engine::Scene& scene) {
    // Solid walls round the table stop the hand; the right-hand end is the step-two zone.
    struct Wall {
        const char* Name;
        Engine::Vector3 Position;
        Engine::Vector3 Size;
    };
    const float halfWidth = TableWidth / 2.0f;
    const float halfDepth = TableDepth / 2.0f;
    const Wall walls[] = {
        {"LimitLeft", {-halfWidth, 0.5f, 0.0f}, {0.2f, 1.0f, TableDepth}},
        {"LimitRight", {halfWidth, 0.5f, 0.0f}, {0.2f, 1.0f, TableDepth}},
        {"LimitFront", {0.0f, 0.5f, -halfDepth}, {TableWidth, 1.0f, 0.2f}},
        // The canvas lies beyond the back wall; the hand is never dragged onto it.
        {"LimitBack", {0.0f, 0.5f, 1.4f}, {TableWidth, 1.0f, 0.2f}},
    };
    Engine::GameObject& limits = scene.CreateObject("Limits");
    for (const Wall& wall : walls) {
        Engine::GameObject& object = limits.CreateChild(wall.Name);
        object.Layer = LimitLayer;
        object.GetTransform().SetPosition(wall.Position);
        object.AddComponent<Engine::BoxCollider>(wall.Size);
    }
    const float lastBucket = (BucketCount - 1) / 2.0f * BucketSpacing;
    Engine::GameObject& zone = scene.CreateObject("StepTwoZone");
    zone.Layer = StepTwoTriggerLayer;
    const float zoneStart = lastBucket + BucketRadius + 0.3f;
    zone.GetTransform().SetPosition({(zoneStart + halfWidth) / 2.0f, 0.5f, -0.8f});
    zone.AddComponent<Engine::BoxCollider>(Engine::Vector3(halfWidth - zoneStart, 1.0f, 4.0f), true);
}

void TableStage::BuildHand(Engine::Scene& scene, GameSceneParts& parts) {
    SceneAssets& assets = SceneAssets::Current();
    Engine::GameObject& hand = scene.CreateObject("Hand");
    hand.GetTransform().SetPosition({0.0f, HandHeight, HandStartZ});
    auto& body = hand.AddComponent<Engine::Rigidbody>();
    body.UseGravity = false;
    body.Constraints =
        Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation;
    // One solid volume: the walls push it back, and the paint, slowing and step-two zones notice it.
    hand.AddComponent<Engine::BoxCollider>(Engine::Vector3(0.8f, 0.3f, 1.0f));
    auto& drag = hand.AddComponent<Engine::DragGesture>();
    drag.PlaneHeight = HandHeight;
    drag.KeepGrabOffset = true;
    drag.MaxSpeed = 12.0f;
    // On the hand's own object, so the shadow goes wherever the drag takes it; the idle bob of the wrist
    // below does not move it.
    auto& shadow = hand.AddComponent<Engine::BlobShadow>();
    shadow.Radius = HandShadowRadius;
    shadow.Opacity = HandShadowOpacity;

    Engine::GameObject& wrist = hand.CreateChild("Wrist");
    auto& idle = wrist.AddComponent<Engine::Animator>(IdleController());
    Engine::GameObject& model = wrist.CreateChild("HandModel");
    auto& renderer =
        SceneAssets::Draw(model, "hand", &Velto::Art::HandMeshes::Hand, assets.NamedMaterial("hand_skin"));
    // Slot 1 shows the paint picked up, over the skin: the layer starts clear, so the skin shows wherever
    // no paint landed, and its material is white so each mark keeps the bucket's own colour.
    renderer.SetSharedMaterial(&assets.PlainMaterial("hand_paint", Velto::Art::Palette::White), 1);
    auto& handPaint = model.AddComponent<Engine::PaintableTexture>(512, 512, 1);
    handPaint.BaseColor = Velto::Art::WithAlpha(Velto::Art::Palette::Skin, 0.0f);
    model.AddComponent<Engine::Paintable>();
    // The flat print surface takes the same paint as the hand without being drawn.
    Engine::GameObject& flat = model.CreateChild("FlatHand");
    auto& flatRenderer =
        SceneAssets::Draw(flat, "flat_hand", &Velto::Art::HandMeshes::FlatHand,
                          &assets.PlainMaterial("flat_hand_paint", Velto::Art::Palette::Skin));
    flatRenderer.ForceRenderingOff = true;
    auto& flatPaint = flat.AddComponent<Engine::PaintableTexture>(512, 512, 0);
    flatPaint.BaseColor = Velto::Art::Palette::Skin;
    flat.AddComponent<Engine::Paintable>();

    Engine::GameObject& drip = hand.CreateChild("PaintDrip");
    auto& line = drip.AddComponent<Engine::LineRenderer>();
    line.SetPositions({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    line.UseWorldSpace = false;
    line.StartWidth = 0.12f;
    line.EndWidth = 0.04f;
    auto& drops = drip.AddComponent<Engine::ParticleSystem>();
    drops.PlayOnAwake = false;
    drops.Looping = false;
    drops.Duration = 1.0f;
    drops.RateOverTime = 0.0f;
    drops.GravityModifier = 1.0f;
    drops.Bursts = {{0.0f, 6, 1, 0.01f}};
    PaintDripVFX::Setup dripSetup;
    dripSetup.LineRenderer = &line;
    dripSetup.DripParticles = &drops;
    hand.AddComponent<PaintDripVFX>(dripSetup);

    Hand::Setup setup;
    setup.HandAnimators = {&idle};
    parts.Paint.HandScript = &hand.AddComponent<Hand>(setup);
    parts.Paint.HandStepOne = &renderer;
    parts.Paint.FlatHandRenderer = {&flatRenderer};
    parts.Paint.PaintableTextures = {&handPaint, &flatPaint};
}

} // namespace Pello
