// A 2D shape for the picture generators: a signed distance (negative inside) in picture units and the
// box it lives in, so that drawing only visits the pixels it can touch. Combinators keep both in step.
#pragma once

#include <functional>
#include <vector>

#include "platform/Math.hpp"

namespace Velto::Art {

using Engine::Vector2;

struct Box2 {
    Vector2 Min{0, 0};
    Vector2 Max{0, 0};
    Box2 Grown(float by) const { return {Min - Vector2(by), Max + Vector2(by)}; }
    Box2 Joined(const Box2& other) const { return {glm::min(Min, other.Min), glm::max(Max, other.Max)}; }
};

class Shape {
public:
    Shape(std::function<float(Vector2)> distance, Box2 bounds)
        : _distance(std::move(distance)), _bounds(bounds) {}

    float Distance(Vector2 point) const { return _distance(point); }
    const Box2& Bounds() const { return _bounds; }

    static Shape Circle(Vector2 centre, float radius);
    // Axis radii rx, ry, turned by degrees (counter-clockwise).
    static Shape Ellipse(Vector2 centre, Vector2 radii, float degrees = 0.0f);
    // A box of half-size `half` with rounded corners of `radius`, turned by degrees.
    static Shape RoundedBox(Vector2 centre, Vector2 half, float radius, float degrees = 0.0f);
    // The stroke around the segment a-b, ra thick at a and rb at b (a rounded cone).
    static Shape Capsule(Vector2 a, Vector2 b, float ra, float rb);
    static Shape Capsule(Vector2 a, Vector2 b, float radius) { return Capsule(a, b, radius, radius); }
    // A simple polygon (either winding), corners rounded by `radius`.
    static Shape Polygon(std::vector<Vector2> points, float radius = 0.0f);
    // A circular band between radius - width/2 and radius + width/2, between two angles in degrees.
    static Shape Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees);

    Shape Union(const Shape& other) const;
    // A union that melts into the other shape over `blend` units.
    Shape SmoothUnion(const Shape& other, float blend) const;
    Shape Subtract(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    // Grown outwards by `by` (negative shrinks).
    Shape Grown(float by) const;
    Shape Moved(Vector2 offset) const;
    // Mirror image across the vertical line x = axisX.
    Shape Mirrored(float axisX = 0.0f) const;
    // Turned by degrees about a pivot.
    Shape Turned(float degrees, Vector2 pivot) const;

private:
    std::function<float(Vector2)> _distance;
    Box2 _bounds;
};

} // namespace Velto::Art
