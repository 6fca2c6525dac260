// One level of the game and the ordered level list; a level's position in the list is its level index.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "data/EnvironmentType.hpp"
#include "data/PaintColorType.hpp"
#include "data/TutorialType.hpp"
#include "data/VictoryRewardType.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Velto::Data {

class Level {
public:
    // The table has this many paint buckets, one colour each.
    static constexpr size_t MaxPaintColors = 5;

    // Not used by any behaviour; kept so the asset can name it.
    Engine::ObjectTemplateHandle LevelPrefab;
    ::EnvironmentType EnvironmentType = ::EnvironmentType::Unassigned;
    // The level's hints; the first is shown at level start while the tutorial is not complete.
    std::vector<::TutorialType> TutorialType;
    ::VictoryRewardType VictoryRewardType = ::VictoryRewardType::Small;
    // One colour per paint bucket, in bucket order.
    std::vector<PaintColorType> PaintColors;
    Engine::PictureHandle ColouredGoalHand;
    // Degrees.
    float CanvasHandAngle = 0.0f;
    Engine::MaterialHandle CanvasMaterial;
    // The animal picture revealed on the canvas.
    Engine::ObjectTemplateHandle AnimalSprite;
};

class LevelData {
public:
    // An entry may be empty (no level assigned); the level lookup then falls back to the first level.
    std::vector<std::optional<Level>> Levels;
};

} // namespace Velto::Data
