/*
 * Turns the local sphere into a world-space one through its object's transform.
 */
#include "platform/physics/SphereCollider.hpp"

#include <cmath>

#include "platform/Transform.hpp"

namespace Engine {

ColliderShape SphereCollider::GetWorldShape() const {
    const Transform& transform = GetTransform();
    Vector3 scale = glm::abs(transform.GetLossyScale());
    ColliderShape shape;
    shape.Kind = ShapeKind::Sphere;
    shape.Center = transform.TransformPoint(Center);
    // Absolute scale keeps mirroring from giving a negative radius: 0.5 with (1, -3, 2) gives 1.5.
    shape.Radius = Radius * std::fmax(scale.x, std::fmax(scale.y, scale.z));
    return shape;
}

} // namespace Engine
