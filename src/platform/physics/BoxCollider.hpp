// A box-shaped collider, turned and scaled with its object.
#pragma once

#include "platform/physics/Collider.hpp"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, bool isTrigger = false) : Size(size) { IsTrigger = isTrigger; }
    BoxCollider(const BoxCollider& other) = default;
    PELLO_CLONEABLE(BoxCollider)

    ColliderShape GetWorldShape() const override;

    // Local size before the object's scale.
    Vector3 Size{1, 1, 1};
};

} // namespace Engine
