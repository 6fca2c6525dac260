/*
 * Finds whether and how two spheres or boxes meet, and gives the nearest point and the bounds of a
 * single shape. FindContact picks the routine for the pair, and a hit yields a normal pointing
 * from the second shape towards the first, the depth along it and a point of the second shape.
 * Shapes apart by less than the tolerance still count as touching, with a negative depth. The
 * contact is written only when the answer is true.
 */
#include "platform/physics/ColliderShape.hpp"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

bool SphereSphere(const ColliderShape& a, const ColliderShape& b, float tolerance, Contact& contact) {
    Vector3 apart = a.Center - b.Center;
    float distance = glm::length(apart);
    float depth = a.Radius + b.Radius - distance;
    // With radii of 1 and centres 2.05 apart the depth is -0.05, which a tolerance of 0.1 accepts.
    if (depth <= -tolerance)
        return false;
    // Centres that coincide give no direction, so up is used and a division by zero avoided.
    contact.Normal = distance > 1e-6f ? apart / distance : Vector3(0, 1, 0);
    contact.Depth = depth;
    contact.Point = b.Center + contact.Normal * b.Radius;
    return true;
}

bool SphereBox(const ColliderShape& sphere, const ColliderShape& box, float tolerance, Contact& contact) {
    // The axes are a rotation, so the transpose is its inverse and takes the offset into the box's
    // own frame.
    Vector3 local = glm::transpose(box.Axes) * (sphere.Center - box.Center);
    Vector3 clamped = glm::clamp(local, -box.HalfExtents, box.HalfExtents);
    // Clamping changes the point only when the centre is outside the box. A centre exactly on a
    // face takes the inside route, which has a normal even at zero distance.
    if (local != clamped) {
        Vector3 nearest = box.Center + box.Axes * clamped;
        Vector3 apart = sphere.Center - nearest;
        float distance = glm::length(apart);
        float depth = sphere.Radius - distance;
        if (depth <= -tolerance)
            return false;
        contact.Normal = apart / distance;
        contact.Depth = depth;
        contact.Point = nearest;
        return true;
    }
    // The centre is inside the box: leave through the nearest face.
    int axis = 0;
    float nearestFace = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float toFace = box.HalfExtents[i] - std::fabs(local[i]);
        if (toFace < nearestFace) {
            nearestFace = toFace;
            axis = i;
        }
    }
    float side = local[axis] < 0 ? -1.0f : 1.0f;
    contact.Normal = box.Axes[axis] * side;
    // To get clear, the sphere must cover the way to the face and its own radius: 0.2 under a face
    // with radius 0.5 gives 0.7.
    contact.Depth = sphere.Radius + nearestFace;
    Vector3 onFace = local;
    onFace[axis] = side * box.HalfExtents[axis];
    contact.Point = box.Center + box.Axes * onFace;
    return true;
}

// Half the length of the box's shadow on the axis, which must be of unit length; the absolute
// values pick the corner that reaches farthest.
float ProjectedRadius(const ColliderShape& box, const Vector3& axis) {
    return box.HalfExtents.x * std::fabs(glm::dot(box.Axes[0], axis)) +
           box.HalfExtents.y * std::fabs(glm::dot(box.Axes[1], axis)) +
           box.HalfExtents.z * std::fabs(glm::dot(box.Axes[2], axis));
}

// Separating axes: the faces of both boxes and the crossings of their edges. The axis of least overlap
// is the way out; face axes win ties so resting boxes do not jitter between edge directions.
bool BoxBox(const ColliderShape& a, const ColliderShape& b, float tolerance, Contact& contact) {
    Vector3 between = b.Center - a.Center;
    float best = std::numeric_limits<float>::max();
    Vector3 bestAxis{0, 1, 0};
    float bestDistance = 0;
    auto test = [&](Vector3 axis, float bias) {
        float length = glm::length(axis);
        // Parallel edges cross to almost nothing and give no usable direction, so the axis is
        // passed over as not separating.
        if (length < 1e-5f)
            return true;
        axis /= length;
        float distance = glm::dot(between, axis);
        float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::fabs(distance);
        if (overlap <= -tolerance)
            return false;
        // The bias counts only in the comparison: an edge axis must beat the best so far by more
        // than 1e-4, while the true overlap is what is kept as depth.
        if (overlap + bias < best) {
            best = overlap;
            bestAxis = axis;
            bestDistance = distance;
        }
        return true;
    };
    // One separating axis proves the boxes apart, so the first failed test ends the search.
    for (int i = 0; i < 3; ++i)
        if (!test(a.Axes[i], 0) || !test(b.Axes[i], 0))
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.Axes[i], b.Axes[j]), 1e-4f))
                return false;
    // The distance is measured from a to b, so the axis is turned the other way to point from b
    // towards a.
    contact.Normal = bestDistance > 0 ? -bestAxis : bestAxis;
    contact.Depth = best;
    contact.Point = ClosestPointOnShape(b, a.Center);
    return true;
}

} // namespace

bool FindContact(const ColliderShape& first, const ColliderShape& second, float tolerance, Contact& contact) {
    if (first.Kind == ShapeKind::Sphere && second.Kind == ShapeKind::Sphere)
        return SphereSphere(first, second, tolerance, contact);
    if (first.Kind == ShapeKind::Sphere)
        return SphereBox(first, second, tolerance, contact);
    if (second.Kind == ShapeKind::Sphere) {
        if (!SphereBox(second, first, tolerance, contact))
            return false;
        // Seen from the box: out is the other way, and the meeting point lies on the sphere.
        contact.Normal = -contact.Normal;
        contact.Point = second.Center + contact.Normal * second.Radius;
        return true;
    }
    return BoxBox(first, second, tolerance, contact);
}

Vector3 ClosestPointOnShape(const ColliderShape& shape, const Vector3& point) {
    if (shape.Kind == ShapeKind::Sphere) {
        Vector3 apart = point - shape.Center;
        float distance = glm::length(apart);
        // With a radius of zero or more, a point at the centre is returned as it is, so the
        // division never meets a zero distance.
        return distance <= shape.Radius ? point : shape.Center + apart * (shape.Radius / distance);
    }
    Vector3 local = glm::transpose(shape.Axes) * (point - shape.Center);
    return shape.Center + shape.Axes * glm::clamp(local, -shape.HalfExtents, shape.HalfExtents);
}

Bounds ShapeBounds(const ColliderShape& shape) {
    if (shape.Kind == ShapeKind::Sphere)
        return {shape.Center, Vector3(shape.Radius)};
    // Each turned axis adds its absolute share to every world axis. A cube of half size 0.5 turned
    // 45 degrees about one axis gets extents of about 0.707 on the other two.
    Vector3 extents{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        extents += glm::abs(shape.Axes[i]) * shape.HalfExtents[i];
    return {shape.Center, extents};
}

} // namespace Engine
