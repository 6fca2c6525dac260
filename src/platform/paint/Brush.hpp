// A round brush in world units: full strength in its core, fading smoothly to nothing over its soft edge.
#pragma once

#include <algorithm>

#include "platform/Math.hpp"

namespace Engine {

struct Brush {
    Color PaintColor;
    // World units.
    float Radius = 0.1f;
    // Fraction of the radius, from the rim inwards, over which the mark fades out (0: a hard edge).
    float SoftEdge = 0.5f;

    // Strength in [0, 1] at a distance from the brush centre in world units.
    float Falloff(float distance) const {
        if (Radius <= 0.0f || distance >= Radius)
            return 0.0f;
        const float soft = std::clamp(SoftEdge, 0.0f, 1.0f);
        const float t = distance / Radius;
        const float core = 1.0f - soft;
        if (t <= core)
            return 1.0f;
        const float x = (t - core) / soft;
        return 1.0f - x * x * (3.0f - 2.0f * x);
    }
};

} // namespace Engine
