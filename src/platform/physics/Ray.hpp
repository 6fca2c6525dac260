// A half-line from a point, and an infinite plane it can hit: how a screen point reaches the table.
#pragma once

#include "platform/Math.hpp"

namespace Engine {

struct Ray {
    Vector3 Origin{0, 0, 0};
    // Unit length.
    Vector3 Direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

struct Plane {
    // The plane through point with the given normal (normalised here).
    static Plane FromPointNormal(const Vector3& point, const Vector3& normal);

    // Unit length.
    Vector3 Normal{0, 1, 0};
    // Signed distance of the origin from the plane along the normal: dot(Normal, p) + Distance = 0.
    float Distance = 0;

    // Distance along the ray to the plane; false when the ray runs parallel or points away.
    bool Raycast(const Ray& ray, float& enter) const;
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(Normal, point) + Distance; }
};

} // namespace Engine
