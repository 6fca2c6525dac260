// A collider's solid in world space and the contact tests between two of them.
#pragma once

#include "platform/Math.hpp"
#include "platform/physics/Bounds.hpp"

namespace Engine {

enum class ShapeKind { Box, Sphere };

struct ColliderShape {
    ShapeKind Kind = ShapeKind::Box;
    Vector3 Center{0, 0, 0};
    // Box axes in world space, unit length, as matrix columns.
    glm::mat3 Axes{1.0f};
    // Box half sizes along Axes, world units.
    Vector3 HalfExtents{0.5f, 0.5f, 0.5f};
    // Sphere radius, world units.
    float Radius = 0.5f;
};

struct Contact {
    // Unit direction that moves the first shape out of the second.
    Vector3 Normal{0, 1, 0};
    // World units of overlap along Normal; negative when the shapes are that far apart.
    float Depth = 0;
    // A point on the second shape's surface where they meet.
    Vector3 Point{0, 0, 0};
};

// True when the shapes overlap or are closer than tolerance (world units); contact then describes it.
bool FindContact(const ColliderShape& first, const ColliderShape& second, float tolerance, Contact& contact);
// The point of the solid nearest to point; a point inside is its own answer.
Vector3 ClosestPointOnShape(const ColliderShape& shape, const Vector3& point);
Bounds ShapeBounds(const ColliderShape& shape);

} // namespace Engine
