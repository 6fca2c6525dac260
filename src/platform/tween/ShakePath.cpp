/*
 * Produces a shake's offset as straight swings between random points, starting and ending at zero.
 * Reset must run first, as it draws the first point; OffsetAt then draws later points as the
 * position reaches them. The progress lives in the TweenDetail, so the functions themselves hold
 * no state.
 */
#include "platform/tween/ShakePath.hpp"

#include <algorithm>
#include <cmath>

#include "platform/RandomSource.hpp"
#include "platform/tween/TweenSlot.hpp"

namespace Engine {

namespace {

// A uniform height z with a uniform angle spreads directions evenly over the sphere; max keeps
// rounding from giving sqrt a negative value.
Vector3 RandomDirection(RandomSource& random) {
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 6.2831853f);
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 AnyPerpendicular(const Vector3& v) {
    // Picks an axis that v is not nearly parallel to, or the cross product would vanish.
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

void ShakePath::Reset(TweenDetail& shake, RandomSource& random) {
    shake.ShakeSegment = 0;
    // A zero direction tells NextPoint that this is the first swing, so it must be cleared before
    // the call below.
    shake.ShakeDirection = Vector3(0);
    shake.ShakeFrom = Vector3(0);
    shake.ShakeTo = NextPoint(shake, 1, random);
}

Vector3 ShakePath::OffsetAt(TweenDetail& shake, float position, RandomSource& random) {
    // Swings take even time steps; easing does not apply to a shake.
    if (position >= 1)
        return Vector3(0);
    // With 10 segments, position 0.25 gives along 2.5: segment 2, halfway from point 2 to point 3.
    const float along = std::max(0.0f, position) * static_cast<float>(shake.ShakeSegments);
    const int segment = std::min(shake.ShakeSegments - 1, static_cast<int>(along));
    // After a long frame the skipped points are still drawn in turn, because each direction
    // derives from the one before.
    while (shake.ShakeSegment < segment) {
        ++shake.ShakeSegment;
        shake.ShakeFrom = shake.ShakeTo;
        shake.ShakeTo = NextPoint(shake, shake.ShakeSegment + 1, random);
    }
    return glm::mix(shake.ShakeFrom, shake.ShakeTo, along - static_cast<float>(segment));
}

Vector3 ShakePath::NextPoint(TweenDetail& shake, int point, RandomSource& random) {
    if (point >= shake.ShakeSegments)
        return Vector3(0);
    Vector3 direction;
    if (shake.ShakeDirection == Vector3(0)) {
        direction = RandomDirection(random);
    } else {
        // Swing back across the start, turned away from straight back by up to the randomness.
        const Vector3 back = -shake.ShakeDirection;
        Vector3 axis = glm::cross(back, RandomDirection(random));
        const float length = glm::length(axis);
        // A random direction almost parallel to back leaves no usable axis, and dividing by its
        // length would blow up.
        axis = length < 1e-5f ? AnyPerpendicular(back) : axis / length;
        const float angle = glm::radians(random.Range(0.0f, shake.Randomness));
        direction = glm::angleAxis(angle, axis) * back;
    }
    shake.ShakeDirection = direction;
    // With fading and 10 segments, point 1 has strength 0.9 and point 9 has 0.1.
    const float strength =
        shake.FadeOut ? static_cast<float>(shake.ShakeSegments - point) / shake.ShakeSegments : 1.0f;
    return direction * shake.ShakeStrength * strength;
}

} // namespace Engine
