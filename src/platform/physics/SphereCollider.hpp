// A ball-shaped collider; its radius grows with the largest axis of its object's scale.
#pragma once

#include "platform/physics/Collider.hpp"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, bool isTrigger = false) : Radius(radius) { IsTrigger = isTrigger; }
    SphereCollider(const SphereCollider& other) = default;
    PELLO_CLONEABLE(SphereCollider)

    ColliderShape GetWorldShape() const override;

    // Local radius before the object's scale.
    float Radius = 0.5f;
};

} // namespace Engine
