// Step one's world: the table in each environment's scenery, five paint buckets in a row across it, the
// limit walls around it, the step-two zone past the last bucket, and the draggable hand in front.
#pragma once

#include "data/Level.hpp"

namespace Engine {
class Scene;
}

namespace Pello {

struct GameSceneParts;

class TableStage {
public:
    static constexpr int BucketCount = static_cast<int>(Velto::Data::Level::MaxPaintColors);
    // World units between bucket centres along x; the row is centred on x = 0, z = 0.
    static constexpr float BucketSpacing = 1.25f;
    // The table's top is the plane y = 0, its size in world units. The hand plays over TableDepth around
    // z = 0; the top reaches further towards the camera (to TopNearZ) so that it fills the bottom of the
    // portrait step-one view instead of showing the floor under it.
    static constexpr float TableWidth = 8.0f;
    static constexpr float TableDepth = 6.0f;
    static constexpr float TopNearZ = -5.4f;
    // World z of the hand's start, nearer the camera than the buckets.
    static constexpr float HandStartZ = -1.9f;

    // Layer numbers of the names the hand reacts to.
    static constexpr int PaintLayer = 8;
    static constexpr int LimitLayer = 9;
    static constexpr int StepTwoTriggerLayer = 10;
    static constexpr int SpeedReductionLayer = 11;
    static void NameLayers();

    static void Build(Engine::Scene& scene, GameSceneParts& parts);

private:
    static void BuildScenery(Engine::Scene& scene, GameSceneParts& parts);
    static void BuildBucket(Engine::Scene& scene, int index, GameSceneParts& parts);
    static void BuildLimits(Engine::Scene& scene);
    static void BuildHand(Engine::Scene& scene, GameSceneParts& parts);
};

} // namespace Pello
