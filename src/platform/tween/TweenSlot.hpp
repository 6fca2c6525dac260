// One tween's state inside the tween engine's pool. Engine-internal: game code holds a Tween handle.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/tween/Ease.hpp"

namespace Engine {

class IAlphaTarget;
class Transform;

enum class TweenKind : uint8_t {
    Float,
    Int,
    Move,
    LocalMove,
    LocalMoveX,
    LocalScale,
    LocalRotate,
    AnchorMove,
    ShakePosition,
    Fade,
    BodyMove,
};

// How a tween with several loops plays each loop after the first.
enum class LoopType : uint8_t { Restart, Yoyo };

// Laid out so that a frame over a plain value tween reads one cache line: the fields the per-frame path
// reads come first, then what only starting, looping, finishing and the other kinds need.
struct alignas(64) TweenSlot {
    uint32_t Id = 0; // 0 while the slot is free; unique across all tweens ever made otherwise
    TweenKind Kind = TweenKind::Float;
    ::Engine::Ease EaseType = Ease::OutQuad;
    ::Engine::LoopType Loop = LoopType::Restart;
    bool Playing = true;
    bool Started = false;  // start values captured (after the delay, or by an operation)
    bool Finished = false; // every loop played; kept only when auto-kill is off
    bool Killed = false;
    bool RealTime = false; // unscaled real time instead of scaled game time
    bool HasTarget = false;
    bool Backward = false; // the current loop plays from the end value back (yoyo)
    bool Snapping = false;
    bool HasOnUpdate = false;
    float Elapsed = 0;      // seconds into the current loop
    float Duration = 0;     // seconds per loop
    float Delay = 0;        // seconds before the first loop
    float DelayElapsed = 0; // seconds
    double ScalarFrom = 0, ScalarTo = 0;
    // A float value tween may write straight into its value instead of through a setter.
    float* Direct = nullptr;
    Ref<Object> Target;

    bool AutoKill = true;
    bool Relative = false;
    bool HasFrom = false; // start value given explicitly instead of read from the target
    int32_t Loops = 1;    // loops in all; -1 for endless
    int32_t CompletedLoops = 0;
    // The target seen through the type its kind needs; only used while Target is present.
    void* Typed = nullptr;
    Vector3 From{0}, To{0};
    Quaternion FromRotation{1, 0, 0, 0}, ToRotation{1, 0, 0, 0};
    std::function<float()> GetFloat;
    std::function<void(float)> SetFloat;
    std::function<int()> GetInt;
    std::function<void(int)> SetInt;
    std::function<Vector3()> GetVector;
    std::function<void(const Vector3&)> SetVector;
    std::function<void()> OnUpdate;
    std::function<void()> OnComplete;

    // Position shake: strength per axis (world units), vibrato (direction changes per second), randomness
    // (degrees a new direction may turn away from the opposite of the last), and the current path segment.
    Vector3 ShakeStrength{0};
    float Vibrato = 10;
    float Randomness = 90;
    bool FadeOut = true;
    int32_t ShakeSegments = 2;
    int32_t ShakeSegment = 0;
    Vector3 ShakeFrom{0}, ShakeTo{0}, ShakeDirection{0};
};

} // namespace Engine
