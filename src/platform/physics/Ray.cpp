/*
 * Builds planes and intersects rays with them from either side.
 */
#include "platform/physics/Ray.hpp"

#include <cmath>

namespace Engine {

Plane Plane::FromPointNormal(const Vector3& point, const Vector3& normal) {
    Plane plane;
    plane.Normal = glm::normalize(normal);
    plane.Distance = -glm::dot(plane.Normal, point);
    return plane;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float facing = glm::dot(ray.Direction, Normal);
    if (std::fabs(facing) < 1e-6f) {
        enter = 0;
        return false;
    }
    // From 5 units above, straight down: -5 / -1 = 5. A plane behind the ray gives a negative
    // distance and false.
    enter = -GetDistanceToPoint(ray.Origin) / facing;
    return enter >= 0;
}

} // namespace Engine
