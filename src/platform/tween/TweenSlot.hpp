// One tween's state inside the tween engine's pool, split into what every frame reads and the rest.
// Engine-internal: game code holds a Tween handle.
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

// What a frame reads for every running tween, packed into 32 bytes so that a frame over tens of thousands
// of tweens stays in cache. Everything else lives in the tween's TweenDetail, at the same pool index.
struct TweenSlot {
    float Elapsed = 0;  // seconds into the current loop
    float Duration = 0; // seconds per loop
    // Start and end of the scalar kinds (float values, fades, the local-x move).
    float ScalarFrom = 0, ScalarTo = 0;
    // A float value tween may write straight into its value instead of through a setter.
    float* Direct = nullptr;
    uint32_t Index = 0;
    TweenKind Kind = TweenKind::Float;
    ::Engine::Ease EaseType = Ease::OutQuad;
    bool Playing : 1 = true;
    bool Started : 1 = false;  // start values captured (after the delay, or by an operation)
    bool Finished : 1 = false; // every loop played; kept only when auto-kill is off
    bool Killed : 1 = false;
    bool RealTime : 1 = false; // unscaled real time instead of scaled game time
    bool HasTarget : 1 = false;
    bool HasLink : 1 = false;  // also ends with another object than its target (SetLink)
    bool Backward : 1 = false; // the current loop plays from the end value back (yoyo)
    bool Snapping : 1 = false;
    bool HasOnUpdate : 1 = false;
    bool Delaying : 1 = false; // the delay has not passed yet
    bool InBatch : 1 = false;  // in the engine's batch of plain in-place floats; its Elapsed lives there
    bool Listed : 1 = false;   // in the engine's list of pool tweens
};

struct TweenDetail {
    // First, as a running float value tween reads nothing else of its detail each frame.
    std::function<void(float)> SetFloat;
    uint32_t Id = 0; // 0 while the slot is free; unique across all tweens ever made otherwise
    ::Engine::LoopType Loop = LoopType::Restart;
    bool AutoKill = true;
    bool Relative = false;
    bool HasFrom = false;   // start value given explicitly instead of read from the target
    float Delay = 0;        // seconds before the first loop
    float DelayElapsed = 0; // seconds
    int32_t Loops = 1;      // loops in all; -1 for endless
    int32_t CompletedLoops = 0;
    // Integer tweens keep whole numbers exact at any size.
    int32_t IntFrom = 0, IntTo = 0;
    uint32_t BatchPosition = 0; // index in the engine's batch while InBatch
    Ref<Object> Target;
    // The object whose end also ends the tween, beside its target: what the tween belongs to.
    Ref<Object> Link;
    // The target seen through the type its kind needs; only used while Target is present.
    void* Typed = nullptr;
    Vector3 From{0}, To{0};
    Quaternion FromRotation{1, 0, 0, 0}, ToRotation{1, 0, 0, 0};
    std::function<float()> GetFloat;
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

static_assert(sizeof(TweenSlot) <= 32, "the per-frame part of a tween must stay small");

} // namespace Engine
