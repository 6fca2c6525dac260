// Keyframed motion of an object and its children, plus named events at clip times.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.hpp"

namespace Engine {

template <class T> struct Keyframe {
    // Seconds from the start of the clip.
    float Time = 0;
    T Value{};
};

// Local pose curves of one transform. Path names a descendant of the animator's object by child names
// joined with '/'; empty means the animator's own object. An empty curve leaves that channel alone.
struct TransformCurve {
    std::string Path;
    std::vector<Keyframe<Vector3>> Position;
    std::vector<Keyframe<Quaternion>> Rotation;
    std::vector<Keyframe<Vector3>> Scale;
};

// A named float channel; the animator hands its value to whatever the scene bound to that name.
struct FloatCurve {
    std::string Property;
    std::vector<Keyframe<float>> Keys;
};

// Calls the operation bound under FunctionName when playback crosses Time (seconds).
struct AnimationEvent {
    float Time = 0;
    std::string FunctionName;
};

struct AnimationClip {
    std::string Name;
    // Seconds.
    float Length = 1;
    std::vector<TransformCurve> Transforms;
    std::vector<FloatCurve> Floats;
    std::vector<AnimationEvent> Events;
};

// Linear interpolation between the keys around time (rotations by shortest-path slerp); before the
// first key and after the last the nearest key holds. Keys must be sorted by time and not empty.
Vector3 SampleCurve(const std::vector<Keyframe<Vector3>>& keys, float time);
Quaternion SampleCurve(const std::vector<Keyframe<Quaternion>>& keys, float time);
float SampleCurve(const std::vector<Keyframe<float>>& keys, float time);

} // namespace Engine
