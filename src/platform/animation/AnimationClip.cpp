/*
 * Samples keyframe curves at a given time. One template finds the surrounding keys, and each
 * overload supplies the blend for its value type.
 */
#include "platform/animation/AnimationClip.hpp"

#include <algorithm>

namespace Engine {
namespace {

template <class T, class Mix> T Sample(const std::vector<Keyframe<T>>& keys, float time, Mix mix) {
    if (time <= keys.front().Time)
        return keys.front().Value;
    if (time >= keys.back().Time)
        return keys.back().Value;
    // Finds the first key later than time. The returns above rule out both ends, so the key before
    // it exists. With keys at 0, 1 and 3, time 1.5 gives t = 0.25.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe<T>& key) { return t < key.Time; });
    auto before = after - 1;
    float span = after->Time - before->Time;
    float t = span > 0 ? (time - before->Time) / span : 1.0f;
    return mix(before->Value, after->Value, t);
}

} // namespace

Vector3 SampleCurve(const std::vector<Keyframe<Vector3>>& keys, float time) {
    return Sample(keys, time, [](const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; });
}

Quaternion SampleCurve(const std::vector<Keyframe<Quaternion>>& keys, float time) {
    return Sample(keys, time, [](const Quaternion& a, Quaternion b, float t) {
        // q and -q are the same rotation, and a negative dot product marks the longer arc.
        if (glm::dot(a, b) < 0)
            b = -b;
        return glm::normalize(glm::slerp(a, b, t));
    });
}

float SampleCurve(const std::vector<Keyframe<float>>& keys, float time) {
    return Sample(keys, time, [](float a, float b, float t) { return a + (b - a) * t; });
}

} // namespace Engine
