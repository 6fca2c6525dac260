/*
 * Blends from start to end by a clamped cubic: 0.25 gives 0.15625 of the way.
 */
#include "core/Mathfx.hpp"

#include <algorithm>

namespace Velto::Core {

float Mathfx::Hermite(float start, float end, float value) {
    float eased = std::clamp(value * value * (3.0f - 2.0f * value), 0.0f, 1.0f);
    return start + (end - start) * eased;
}

} // namespace Velto::Core
