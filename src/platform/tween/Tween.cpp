/*
 * Turns a handle's slot and id into the engine's pool slot on every call, then reads or changes
 * that slot; when nothing resolves, the call has no effect. Resolving also takes the tween out of
 * the engine's batch, so the fields seen here are current and a changed setting is picked up when
 * the tween next enters the batch. Plain settings are written straight to the slot or its detail,
 * while delays, loops and playback jumps go through the engine, which keeps the state derived from
 * them in step.
 */
#include "platform/tween/Tween.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/tween/TweenEngine.hpp"

namespace Engine {

namespace {

// Only called with a slot the current engine just resolved.
TweenDetail& DetailOf(const TweenSlot& tween) {
    return TweenEngine::Current().Detail(tween);
}

} // namespace

// Find gives null when no runtime is current, so a handle may still be used after its runtime has
// gone.
TweenSlot* Tween::Resolve() const {
    TweenEngine* engine = TweenEngine::Find();
    return engine != nullptr ? engine->Resolve(_slot, _id) : nullptr;
}

bool Tween::IsActive() const {
    return Resolve() != nullptr;
}

// A tween waiting out its delay counts as playing, since only pause and completion are tested.
bool Tween::IsPlaying() const {
    const TweenSlot* tween = Resolve();
    return tween != nullptr && tween->Playing && !tween->Finished;
}

bool Tween::IsComplete() const {
    const TweenSlot* tween = Resolve();
    return tween != nullptr && tween->Finished;
}

float Tween::GetElapsed() const {
    const TweenSlot* tween = Resolve();
    return tween != nullptr ? tween->Elapsed : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* tween = Resolve())
        tween->EaseType = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSlot* tween = Resolve())
        TweenEngine::Current().SetDelay(*tween, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TweenSlot* tween = Resolve())
        TweenEngine::Current().SetLoops(*tween, loops, loopType);
    return *this;
}

// The offset is added to the end value once, when the tween starts; except for rotations, the flag
// has to be set before that.
Tween& Tween::SetRelative(bool relative) {
    if (TweenSlot* tween = Resolve())
        DetailOf(*tween).Relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenSlot* tween = Resolve())
        tween->Snapping = snapping;
    return *this;
}

Tween& Tween::SetUpdate(bool useRealTime) {
    if (TweenSlot* tween = Resolve())
        tween->RealTime = useRealTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenSlot* tween = Resolve())
        DetailOf(*tween).AutoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    TweenSlot* tween = Resolve();
    if (tween == nullptr)
        return *this;
    TweenDetail& detail = DetailOf(*tween);
    // A transform, fade or body tween writes through its own target; giving it another would leave that
    // one unwatched.
    if (tween->Kind != TweenKind::Float && tween->Kind != TweenKind::Int) {
        // The target may already be gone while the tween waits for the next frame pass to notice.
        const Object* own = detail.Target.Get();
        Log::Error("[TWEEN] SetTarget: only value tweens take a target of their own; the tween of '" +
                   (own != nullptr ? own->GetName() : std::string("?")) + "' keeps its target");
        return *this;
    }
    detail.Target = Ref<Object>(target);
    tween->HasTarget = true;
    return *this;
}

Tween& Tween::SetLink(Object& owner) {
    if (TweenSlot* tween = Resolve()) {
        DetailOf(*tween).Link = Ref<Object>(owner);
        tween->HasLink = true;
    }
    return *this;
}

Tween& Tween::SetFrom(const Vector3& from) {
    TweenSlot* tween = Resolve();
    if (tween == nullptr)
        return *this;
    TweenDetail& detail = DetailOf(*tween);
    detail.From = from;
    detail.HasFrom = true;
    // A started rotation turns from the quaternion, not from the Euler angles, so the quaternion
    // has to be renewed as well.
    if (tween->Started && tween->Kind == TweenKind::LocalRotate)
        detail.FromRotation = MathOps::FromEuler(from);
    return *this;
}

Tween& Tween::SetFrom(float from) {
    TweenSlot* tween = Resolve();
    if (tween == nullptr)
        return *this;
    TweenDetail& detail = DetailOf(*tween);
    // The kind is not checked: integer tweens read the rounded field, where 2.5 becomes 3, and the
    // other scalar kinds read the float.
    tween->ScalarFrom = from;
    detail.IntFrom = static_cast<int32_t>(std::lround(from));
    detail.HasFrom = true;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenSlot* tween = Resolve()) {
        // Taken before the move, which may leave callback empty; the flag keeps the tween out of
        // the batch, where no callback runs.
        tween->HasOnUpdate = static_cast<bool>(callback);
        DetailOf(*tween).OnUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenSlot* tween = Resolve())
        DetailOf(*tween).OnComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenSlot* tween = Resolve())
        TweenEngine::Current().Kill(*tween, complete);
}

void Tween::Pause() {
    if (TweenSlot* tween = Resolve())
        tween->Playing = false;
}

// A finished tween stays finished: the frame pass skips it until Restart or Rewind clears that
// flag.
void Tween::Play() {
    if (TweenSlot* tween = Resolve())
        tween->Playing = true;
}

void Tween::Restart(bool includeDelay) {
    if (TweenSlot* tween = Resolve())
        TweenEngine::Current().Restart(*tween, includeDelay);
}

void Tween::Rewind() {
    if (TweenSlot* tween = Resolve())
        TweenEngine::Current().Rewind(*tween);
}

void Tween::Complete() {
    if (TweenSlot* tween = Resolve())
        TweenEngine::Current().Complete(*tween);
}

} // namespace Engine
