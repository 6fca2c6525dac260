// An axis-aligned box in world space: a collider's bounds.
#pragma once

#include "platform/Math.hpp"

namespace Engine {

struct Bounds {
    Vector3 Center{0, 0, 0};
    // Half the size on each axis, world units.
    Vector3 Extents{0, 0, 0};

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point; a point inside is its own answer.
    Vector3 ClosestPoint(const Vector3& point) const;
    void Encapsulate(const Vector3& point);
};

} // namespace Engine
