/*
 * Pairs a distance closure with a bounding box for each primitive, then wraps shapes in
 * combinators. A combinator captures its operands by value, so a finished shape holds its whole
 * tree and outlives the shapes it was made from. Asking for a distance runs down that tree: moves
 * and turns apply their inverse to the point, while the boxes are carried forwards and may be
 * looser than the shape.
 */
#include "art/Shape.hpp"

#include <algorithm>
#include <cmath>

namespace Velto::Art {

namespace {

Vector2 Rotate(Vector2 point, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * point.x - s * point.y, s * point.x + c * point.y};
}

// The box around a turned box of half-size `half`.
Box2 TurnedBounds(Vector2 centre, Vector2 half, float degrees) {
    // Absolute values make one formula serve every quadrant: half (4, 2) turned by 90 degrees
    // gives an extent of (2, 4).
    const float radians = glm::radians(degrees);
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    const Vector2 extent(c * half.x + s * half.y, s * half.x + c * half.y);
    return {centre - extent, centre + extent};
}

} // namespace

Shape Shape::Circle(Vector2 centre, float radius) {
    return Shape([=](Vector2 p) { return glm::length(p - centre) - radius; },
                 {centre - Vector2(radius), centre + Vector2(radius)});
}

Shape Shape::Ellipse(Vector2 centre, Vector2 radii, float degrees) {
    // The usual first-order estimate: exact on the axes and close enough elsewhere for a one-pixel ramp.
    return Shape(
        [=](Vector2 p) {
            const Vector2 q = Rotate(p - centre, -degrees);
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            // At the centre k1 is zero and the division would fail; the nearest edge there lies at
            // the smaller radius.
            if (k1 < 1e-6f)
                return -std::min(radii.x, radii.y);
            // With radii (4, 2) and a local point (6, 0), k0 is 1.5 and k1 is 0.375, so the
            // distance is 2.
            return k0 * (k0 - 1.0f) / k1;
        },
        TurnedBounds(centre, radii, degrees));
}

Shape Shape::RoundedBox(Vector2 centre, Vector2 half, float radius, float degrees) {
    return Shape(
        [=](Vector2 p) {
            // Folds the point into one quadrant and measures from the box left when radius is
            // taken off each side, so radius must not exceed the smaller half-size.
            const Vector2 q = glm::abs(Rotate(p - centre, -degrees)) - half + Vector2(radius);
            // The first term counts outside that inner box, the second inside it. Half (4, 2),
            // radius 1 and a local point (5, 0) give q (2, -1) and a distance of 1.
            return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        TurnedBounds(centre, half, degrees));
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float ra, float rb) {
    return Shape(
        [=](Vector2 p) {
            const Vector2 ab = b - a;
            // The floor keeps t at 0 when a equals b, which leaves a circle of radius ra.
            const float lengthSquared = std::max(glm::dot(ab, ab), 1e-12f);
            const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
            return glm::length(p - (a + ab * t)) - (ra + (rb - ra) * t);
        },
        Box2{glm::min(a, b), glm::max(a, b)}.Grown(std::max(ra, rb)));
}

Shape Shape::Polygon(std::vector<Vector2> points, float radius) {
    // Needs at least one point, and the box must be complete before the closure takes the vector
    // over.
    Box2 bounds{points.front(), points.front()};
    for (const Vector2& point : points)
        bounds = bounds.Joined({point, point});
    return Shape(
        [points = std::move(points), radius](Vector2 p) {
            float distance = glm::dot(p - points[0], p - points[0]);
            float sign = 1.0f;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
                const Vector2 edge = points[j] - points[i];
                const Vector2 w = p - points[i];
                const Vector2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
                distance = std::min(distance, glm::dot(b, b));
                // An edge that spans the point's height on one side of it is a crossing and flips
                // the sign, so an odd number means inside.
                const bool c1 = p.y >= points[i].y;
                const bool c2 = p.y < points[j].y;
                const bool c3 = edge.x * w.y > edge.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                    sign = -sign;
            }
            return sign * std::sqrt(distance) - radius;
        },
        bounds.Grown(radius));
}

Shape Shape::Arc(Vector2 centre, float radius, float width, float fromDegrees, float toDegrees) {
    const float from = glm::radians(fromDegrees);
    const float to = glm::radians(toDegrees);
    const Vector2 start = centre + radius * Vector2(std::cos(from), std::sin(from));
    const Vector2 end = centre + radius * Vector2(std::cos(to), std::sin(to));
    return Shape(
        [=](Vector2 p) {
            const Vector2 q = p - centre;
            // atan2 gives -180 to 180 degrees, so a point at 225 reads as -135; with from at 90,
            // one added turn restores it.
            float angle = std::atan2(q.y, q.x);
            while (angle < from)
                angle += 2.0f * glm::pi<float>();
            if (angle <= to)
                return std::abs(glm::length(q) - radius) - width * 0.5f;
            return std::min(glm::length(p - start), glm::length(p - end)) - width * 0.5f;
        },
        {centre - Vector2(radius + width), centre + Vector2(radius + width)});
}

Shape Shape::Union(const Shape& other) const {
    return Shape([a = *this, b = other](Vector2 p) { return std::min(a.Distance(p), b.Distance(p)); },
                 _bounds.Joined(other._bounds));
}

Shape Shape::SmoothUnion(const Shape& other, float blend) const {
    return Shape(
        [a = *this, b = other, blend](Vector2 p) {
            const float da = a.Distance(p);
            const float db = b.Distance(p);
            // blend must be above zero. At equal distances h is 0.5 and the last term lowers the
            // result by a quarter of blend, which is why the box grows by that much.
            const float h = std::clamp(0.5f + 0.5f * (db - da) / blend, 0.0f, 1.0f);
            return db + (da - db) * h - blend * h * (1.0f - h);
        },
        _bounds.Joined(other._bounds).Grown(blend * 0.25f));
}

Shape Shape::Subtract(const Shape& other) const {
    return Shape([a = *this, b = other](Vector2 p) { return std::max(a.Distance(p), -b.Distance(p)); },
                 _bounds);
}

Shape Shape::Intersect(const Shape& other) const {
    return Shape([a = *this, b = other](Vector2 p) { return std::max(a.Distance(p), b.Distance(p)); },
                 {glm::max(_bounds.Min, other._bounds.Min), glm::min(_bounds.Max, other._bounds.Max)});
}

// Shrinking keeps the old box, since it still holds the smaller shape.
Shape Shape::Grown(float by) const {
    return Shape([a = *this, by](Vector2 p) { return a.Distance(p) - by; },
                 _bounds.Grown(std::max(by, 0.0f)));
}

Shape Shape::Moved(Vector2 offset) const {
    return Shape([a = *this, offset](Vector2 p) { return a.Distance(p - offset); },
                 {_bounds.Min + offset, _bounds.Max + offset});
}

Shape Shape::Mirrored(float axisX) const {
    return Shape(
        [a = *this, axisX](Vector2 p) {
            // The box's x bounds swap as well: with the axis at 5, a span from 6 to 8 becomes 2 to
            // 4.
            return a.Distance({2.0f * axisX - p.x, p.y});
        },
        {{2.0f * axisX - _bounds.Max.x, _bounds.Min.y}, {2.0f * axisX - _bounds.Min.x, _bounds.Max.y}});
}

// Turns the box, not the outline, so repeated turns can loosen the bounds.
Shape Shape::Turned(float degrees, Vector2 pivot) const {
    const Vector2 centre = (_bounds.Min + _bounds.Max) * 0.5f;
    const Vector2 half = (_bounds.Max - _bounds.Min) * 0.5f;
    const Vector2 movedCentre = pivot + Rotate(centre - pivot, degrees);
    return Shape(
        [a = *this, degrees, pivot](Vector2 p) { return a.Distance(pivot + Rotate(p - pivot, -degrees)); },
        TurnedBounds(movedCentre, half, degrees));
}

} // namespace Velto::Art
