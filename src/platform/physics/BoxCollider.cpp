/*
 * Builds the world box from the object's current transform on every call, so no cached shape can
 * go stale.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/Transform.hpp"

namespace Engine {

ColliderShape BoxCollider::GetWorldShape() const {
    const Transform& transform = GetTransform();
    ColliderShape shape;
    shape.Kind = ShapeKind::Box;
    shape.Center = transform.TransformPoint(Center);
    shape.Axes = glm::mat3_cast(transform.GetRotation());
    // A mirroring scale is negative; the absolute value keeps the half sizes valid as clamp
    // limits.
    shape.HalfExtents = glm::abs(Size * transform.GetLossyScale()) * 0.5f;
    return shape;
}

} // namespace Engine
