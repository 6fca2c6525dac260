// Base of the solids that take part in physics: trigger volumes and blocking shapes.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/physics/Bounds.hpp"
#include "platform/physics/ColliderShape.hpp"

namespace Engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    // World-space box around the solid.
    Bounds GetBounds() const { return ShapeBounds(GetWorldShape()); }
    // The point of the solid nearest to a world point; a point inside is its own answer.
    Vector3 ClosestPoint(const Vector3& point) const { return ClosestPointOnShape(GetWorldShape(), point); }
    // The enabled body on this object or the nearest parent that has one; nullptr for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    virtual ColliderShape GetWorldShape() const = 0;

    // A trigger reports overlaps and blocks nothing.
    bool IsTrigger = false;
    // Local offset of the solid from the object's origin.
    Vector3 Center{0, 0, 0};

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Behaviour(other), IsTrigger(other.IsTrigger), Center(other.Center) {}
};

} // namespace Engine
