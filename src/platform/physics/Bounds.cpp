/*
 * Point and overlap tests for an axis-aligned box kept as centre and half size, worked out from
 * its low and high corners. Borders count as inside, so boxes that only touch do intersect.
 */
#include "platform/physics/Bounds.hpp"

namespace Engine {

bool Bounds::Contains(const Vector3& point) const {
    Vector3 low = Min(), high = Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
           point.z >= low.z && point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 low = Min(), high = Max(), otherLow = other.Min(), otherHigh = other.Max();
    return low.x <= otherHigh.x && high.x >= otherLow.x && low.y <= otherHigh.y && high.y >= otherLow.y &&
           low.z <= otherHigh.z && high.z >= otherLow.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, Min(), Max());
}

void Bounds::Encapsulate(const Vector3& point) {
    // Growing moves the centre too: on one axis, centre 0 and extent 1 with a point at 3 become
    // centre 1 and extent 2.
    Vector3 low = glm::min(Min(), point), high = glm::max(Max(), point);
    Center = (low + high) * 0.5f;
    Extents = (high - low) * 0.5f;
}

} // namespace Engine
