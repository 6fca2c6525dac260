// The scene names the hand reacts to, given the project's layer table the way the game scene does.
#pragma once

#include "platform/GameObject.hpp"
#include "platform/physics/LayerMask.hpp"

namespace PaintLayers {

inline constexpr int Paint = 8;
inline constexpr int Limit = 9;
inline constexpr int StepTwoTrigger = 10;
inline constexpr int SpeedReduction = 11;

inline void Name() {
    Engine::LayerMask::SetLayerName(Paint, "Paint");
    Engine::LayerMask::SetLayerName(Limit, "Limit");
    Engine::LayerMask::SetLayerName(StepTwoTrigger, "StepTwoTrigger");
    Engine::LayerMask::SetLayerName(SpeedReduction, "SpeedReduction");
}

} // namespace PaintLayers
