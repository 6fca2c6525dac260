/*
 * Derives a shadow's place, size and opacity from its object's height above GroundHeight, and
 * keeps it in a shared list while enabled.
 */
#include "platform/render/BlobShadow.hpp"

#include <algorithm>

#include "platform/Transform.hpp"

namespace Engine {

namespace {

float Lift(const BlobShadow& shadow) {
    const float height = shadow.GetTransform().GetPosition().y - shadow.GroundHeight;
    // Without a fade height the shadow never changes, and the division below is avoided.
    if (shadow.FadeHeight <= 0.0f)
        return 0.0f;
    return std::clamp(height / shadow.FadeHeight, 0.0f, 1.0f);
}

} // namespace

Vector3 BlobShadow::GroundPoint() const {
    const Vector3 position = GetTransform().GetPosition();
    return {position.x + Offset.x, GroundHeight, position.z + Offset.y};
}

float BlobShadow::EffectiveRadius() const {
    // Halfway up the fade height the radius is 1 - 0.175 = 0.825 of full; it never drops below
    // 0.65.
    return Radius * (1.0f - 0.35f * Lift(*this));
}

float BlobShadow::EffectiveOpacity() const {
    return std::clamp(Opacity, 0.0f, 1.0f) * (1.0f - Lift(*this));
}

void BlobShadow::OnEnable() {
    Runtime::Current().Service<BlobShadowList>().Add(*this);
}

void BlobShadow::OnDisable() {
    LeaveRegistry<BlobShadowList>(*this);
}

} // namespace Engine
