/*
 * Turns each kind of tween request into a pool slot that is already playing. The factories go
 * through Make, which takes a slot from the current engine, and then write end values and options
 * straight into the slot and its detail before returning the handle. Start values are not read
 * here; the engine captures them once the delay has passed. The by-target operations hold no state
 * of their own and go to the same engine.
 */
#include "platform/tween/Tweens.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Transform.hpp"
#include "platform/tween/IAlphaTarget.hpp"
#include "platform/tween/TweenEngine.hpp"

namespace Engine {

namespace {

// A new playing tween; the caller fills in its values before anyone sees the handle.
struct NewTween {
    // The references point into pool chunks that never move, so they stay valid even if the pool
    // grows while the tween is being filled in.
    Tween Handle;
    TweenSlot& Slot;
    TweenDetail& Detail;
};

// Object carries the lifetime and typed the pointer the kind works through. The latter loses its
// type here, so a caller must pass exactly the type that its kind is read back as.
NewTween Make(TweenKind kind, Object* target, void* typed, float duration) {
    TweenEngine& engine = TweenEngine::Current();
    Tween handle = engine.Create(kind, target, typed);
    // Dereferenced unchecked because the handle was made one line earlier and nothing can have
    // killed it yet.
    TweenSlot& slot = *engine.Resolve(handle);
    // A negative duration becomes 0. With 0.0f as the first argument, a NaN also yields 0.
    slot.Duration = std::max(0.0f, duration);
    return {handle, slot, engine.Detail(slot)};
}

NewTween MakeVector(TweenKind kind, Transform& transform, const Vector3& end, float duration, bool snapping) {
    NewTween made = Make(kind, &transform, &transform, duration);
    made.Detail.To = end;
    made.Slot.Snapping = snapping;
    return made;
}

template <class T>
Tween MakeValue(const char* operation, TweenKind kind, std::function<T()> getter,
                std::function<void(T)> setter, T end, float duration,
                std::function<T()> TweenDetail::*getField, std::function<void(T)> TweenDetail::*setField) {
    // Checked before Make, so a refused call takes no slot and the caller gets a default handle.
    if (!getter || !setter) {
        Log::Error(std::string("[TWEEN] ") + operation + ": a value tween needs both a getter and a setter");
        return {};
    }
    NewTween made = Make(kind, nullptr, nullptr, duration);
    made.Detail.*getField = std::move(getter);
    made.Detail.*setField = std::move(setter);
    made.Slot.ScalarTo = static_cast<float>(end);
    // A float cannot hold every whole number above 16777216: an int end of 16777217 rounds to
    // 16777216 in ScalarTo but stays exact here.
    made.Detail.IntTo = static_cast<int32_t>(end);
    return made.Handle;
}

} // namespace

// Replaces only the engine's defaults; no tween is killed or paused.
void Tweens::Init() {
    TweenEngine::Current().ResetDefaults();
}

Tween Tweens::Move(Transform& transform, const Vector3& end, float duration, bool snapping) {
    return MakeVector(TweenKind::Move, transform, end, duration, snapping).Handle;
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
    return MakeVector(TweenKind::LocalMove, transform, end, duration, snapping).Handle;
}

Tween Tweens::LocalMoveX(Transform& transform, float endX, float duration, bool snapping) {
    NewTween made = Make(TweenKind::LocalMoveX, &transform, &transform, duration);
    made.Slot.ScalarTo = endX;
    made.Slot.Snapping = snapping;
    return made.Handle;
}

Tween Tweens::LocalScale(Transform& transform, const Vector3& end, float duration) {
    return MakeVector(TweenKind::LocalScale, transform, end, duration, false).Handle;
}

// The end stays in Euler degrees in To; the detail keeps its quaternions in separate fields.
Tween Tweens::LocalRotate(Transform& transform, const Vector3& endDegrees, float duration) {
    return MakeVector(TweenKind::LocalRotate, transform, endDegrees, duration, false).Handle;
}

Tween Tweens::AnchorMove(RectTransform& rect, const Vector2& end, float duration, bool snapping) {
    NewTween made = Make(TweenKind::AnchorMove, &rect, &rect, duration);
    made.Detail.To = Vector3(end, 0);
    made.Slot.Snapping = snapping;
    return made.Handle;
}

Tween Tweens::ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    // The zero end is only a filler, as a shake returns to where it began. Made first because the
    // segment count below needs the clamped duration.
    NewTween made = MakeVector(TweenKind::ShakePosition, transform, Vector3(0), duration, snapping);
    made.Detail.ShakeStrength = strength;
    made.Detail.Vibrato = static_cast<float>(std::max(0, vibrato));
    made.Detail.Randomness = std::clamp(randomness, 0.0f, 180.0f);
    made.Detail.FadeOut = fadeOut;
    // At least one swing out and the way back.
    made.Detail.ShakeSegments = std::max(2, static_cast<int>(made.Detail.Vibrato * made.Slot.Duration));
    // The count truncates: vibrato 10 over 0.55 seconds gives 5 segments, while over 0.1 seconds
    // it gives 1, raised to 2.
    return made.Handle;
}

// Owner and target may be the same object seen through two bases, whose addresses can differ, so
// both pointers are passed.
Tween Tweens::Fade(Object& owner, IAlphaTarget& target, float endAlpha, float duration) {
    NewTween made = Make(TweenKind::Fade, &owner, &target, duration);
    made.Slot.ScalarTo = endAlpha;
    return made.Handle;
}

Tween Tweens::ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
    return MakeValue<float>("ToFloat", TweenKind::Float, std::move(getter), std::move(setter), end, duration,
                            &TweenDetail::GetFloat, &TweenDetail::SetFloat);
}

// Direct takes the place of getter and setter, so both functions stay empty and no null check is
// needed.
Tween Tweens::ToFloat(float& value, float end, float duration) {
    NewTween made = Make(TweenKind::Float, nullptr, nullptr, duration);
    made.Slot.Direct = &value;
    made.Slot.ScalarTo = end;
    return made.Handle;
}

Tween Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return MakeValue<int>("ToInt", TweenKind::Int, std::move(getter), std::move(setter), end, duration,
                          &TweenDetail::GetInt, &TweenDetail::SetInt);
}

Tween Tweens::BodyMove(Object& body, std::function<Vector3()> getPosition,
                       std::function<void(const Vector3&)> movePosition, const Vector3& end, float duration,
                       bool snapping) {
    if (!getPosition || !movePosition) {
        Log::Error("[TWEEN] BodyMove: a body move of '" + body.GetName() +
                   "' needs both a position getter and a kinematic move");
        return {};
    }
    // No typed pointer is needed, since the position is read and written through the two
    // functions; body only ties the tween to its lifetime and to the by-target calls.
    NewTween made = Make(TweenKind::BodyMove, &body, nullptr, duration);
    made.Detail.GetVector = std::move(getPosition);
    made.Detail.SetVector = std::move(movePosition);
    made.Detail.To = end;
    made.Slot.Snapping = snapping;
    return made.Handle;
}

int Tweens::Kill(const Object& target, bool complete) {
    return TweenEngine::Current().Kill(target, complete);
}

int Tweens::Pause(const Object& target) {
    return TweenEngine::Current().Pause(target);
}

int Tweens::Play(const Object& target) {
    return TweenEngine::Current().Play(target);
}

void Tweens::KillAll() {
    TweenEngine::Current().KillAll();
}

} // namespace Engine
