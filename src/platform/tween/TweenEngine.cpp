/*
 * Runs the tweens once per frame from a pool of reusable slots. The frame pass first steps the
 * batch, then walks the active list, dropping tweens whose target or link is gone and advancing
 * the rest through delay, start, loops and finish. A plain float tween moves into the batch after
 * a step in mid-loop and comes back when its last loop ends or a handle touches it. Killing only
 * marks a slot; Compact later resets it and frees it for reuse. While a pass runs, compaction
 * waits for its end, because callbacks may create or kill tweens during the walk.
 */
#include "platform/tween/TweenEngine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.hpp"
#include "platform/Transform.hpp"
#include "platform/tween/IAlphaTarget.hpp"
#include "platform/tween/ShakePath.hpp"

namespace Engine {

namespace {

// Ids are unique across every engine of the process, so a handle kept past a runtime never aliases a
// tween of the next one.
uint32_t nextTweenId = 0;

// Seconds a delay or loop may fall short and still count as over: frame deltas summed in float drift by a
// few ulps, and without this slack a whole number of frames would sometimes need one frame more.
constexpr float TimeSlack = 1e-5f;

// Skips 0 when the counter wraps, because Resolve takes id 0 as a handle to nothing.
uint32_t NewTweenId() {
    if (++nextTweenId == 0)
        ++nextTweenId;
    return nextTweenId;
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snap(const Vector3& value) {
    return {std::round(value.x), std::round(value.y), std::round(value.z)};
}

} // namespace

TweenEngine::TweenEngine(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Tweens, *this);
}

TweenEngine::~TweenEngine() {
    _runtime.RemoveSystem(FramePhase::Tweens, *this);
}

// For callers that know a runtime is current; Find makes that test first.
TweenEngine& TweenEngine::Current() {
    return Runtime::Current().Service<TweenEngine>();
}

TweenEngine* TweenEngine::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindService<TweenEngine>() : nullptr;
}

void TweenEngine::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens)
        return;
    if (_needsCompact)
        Compact();
    const Clock& clock = _runtime.GetClock();
    const float scaled = static_cast<float>(clock.DeltaTime());
    const float unscaled = static_cast<float>(clock.UnscaledDeltaTime());
    // Holds back compaction in Create and KillAll, which would otherwise reorder the active list
    // and reuse slots under the loop below.
    _updating = true;
    // Tweens made by callbacks during this pass, and batch members that leave it, are not in this count.
    const size_t count = _active.size();
    // The batch goes first: members that leave it are appended behind count, so the loop does not
    // step them a second time.
    RunBatch(scaled);
    for (size_t i = 0; i < count; ++i) {
        TweenSlot& tween = SlotAt(_active[i]);
        if (tween.Killed || tween.InBatch)
            continue;
        // Paused and finished tweens are checked too, so they do not outlive their target in the pool.
        if ((tween.HasTarget || tween.HasLink) && TargetGone(tween)) {
            tween.Killed = true;
            _needsCompact = true;
            continue;
        }
        if (!tween.Playing || tween.Finished)
            continue;
        const float delta = tween.RealTime ? unscaled : scaled;
        // Elapsed is written only when the loop does not end this frame; otherwise Advance gets
        // the untouched slot and adds delta itself.
        if (tween.Kind == TweenKind::Float && tween.Started && !tween.Delaying && !tween.Snapping &&
            !tween.HasOnUpdate) {
            // A float value in the middle of a loop: the common case, with no detour through the kinds.
            const float elapsed = tween.Elapsed + delta;
            if (elapsed < tween.Duration - TimeSlack) {
                tween.Elapsed = elapsed;
                const float p = elapsed / tween.Duration;
                const float e = Easing::Evaluate(tween.EaseType, tween.Backward ? 1 - p : p);
                const float value = tween.ScalarFrom + (tween.ScalarTo - tween.ScalarFrom) * e;
                if (tween.Direct == nullptr) {
                    DetailAt(tween.Index).SetFloat(value);
                    continue;
                }
                *tween.Direct = value;
                // The batch has already stepped this frame, so a tween entering now gets its first
                // step there in the next one.
                if (FitsBatch(tween))
                    EnterBatch(tween);
                continue;
            }
        }
        Advance(tween, delta);
    }
    _updating = false;
    if (_needsCompact)
        Compact();
}

// typed is cast back later according to kind, so it must have been made from exactly the type that
// kind uses: Transform, RectTransform or IAlphaTarget. A cast from void cannot adjust the pointer
// for a different base.
Tween TweenEngine::Create(TweenKind kind, Object* target, void* typed) {
    if (_needsCompact && !_updating)
        Compact();
    // One more than the present capacity makes Reserve add a single chunk.
    if (_free.empty())
        Reserve(static_cast<int>(_slots.size() * ChunkSize + 1));
    const uint32_t index = _free.back();
    _free.pop_back();
    TweenSlot& tween = SlotAt(index);
    TweenDetail& detail = DetailAt(index);
    tween.Index = index;
    tween.Kind = kind;
    tween.EaseType = Defaults.EaseType;
    // A new id for each use of a slot makes handles to its earlier tweens stop resolving.
    detail.Id = NewTweenId();
    detail.AutoKill = Defaults.AutoKill;
    detail.Loop = Defaults.Loop;
    if (target != nullptr) {
        detail.Target = Ref<Object>(target);
        tween.HasTarget = true;
    }
    detail.Typed = typed;
    _active.push_back(index);
    tween.Listed = true;
    return Tween(index, detail.Id);
}

// Grows by whole chunks and never shrinks. The vectors hold pointers to the chunks, so slot and
// detail references stay valid when a callback creates tweens and the pool grows.
void TweenEngine::Reserve(int count) {
    while (_slots.size() * ChunkSize < static_cast<size_t>(std::max(count, 0))) {
        const auto first = static_cast<uint32_t>(_slots.size() * ChunkSize);
        _slots.push_back(std::make_unique<TweenSlot[]>(ChunkSize));
        _details.push_back(std::make_unique<TweenDetail[]>(ChunkSize));
        // Each list gets room for every slot, so pushing to it in the middle of a frame does not
        // reallocate.
        const size_t capacity = _slots.size() * ChunkSize;
        _free.reserve(capacity);
        _active.reserve(capacity);
        _batch.Reserve(capacity);
        _batchEnded.reserve(capacity);
        // Lowest index on top, so a fresh pool hands out slots in memory order.
        for (uint32_t i = ChunkSize; i > 0; --i)
            _free.push_back(first + i - 1);
    }
}

// The range test covers a handle from an earlier runtime whose pool was larger. A killed slot
// keeps its id until compaction, so the flag has to be tested too.
TweenSlot* TweenEngine::Resolve(uint32_t slot, uint32_t id) {
    if (id == 0 || slot >= _slots.size() * ChunkSize)
        return nullptr;
    TweenSlot& tween = SlotAt(slot);
    if (DetailAt(slot).Id != id || tween.Killed)
        return nullptr;
    // The slot's elapsed time and loop count are stale while the batch runs the tween; leaving
    // brings them up to date. Even a query does this, and a later frame may put the tween back.
    if (tween.InBatch)
        LeaveBatch(tween);
    return &tween;
}

// Searching the active list is enough, since a tween with a target or link is never in the batch.
int TweenEngine::Kill(const Object& target, bool complete) {
    int affected = 0;
    for (size_t i = 0, count = _active.size(); i < count; ++i) {
        TweenSlot& tween = SlotAt(_active[i]);
        if (!tween.Killed && Belongs(tween, target)) {
            Kill(tween, complete);
            ++affected;
        }
    }
    return affected;
}

int TweenEngine::Pause(const Object& target) {
    return SetPlaying(target, false);
}

int TweenEngine::Play(const Object& target) {
    return SetPlaying(target, true);
}

// The result counts each live tween of the target, including those already in the wanted state.
int TweenEngine::SetPlaying(const Object& target, bool playing) {
    int affected = 0;
    for (uint32_t index : _active) {
        TweenSlot& tween = SlotAt(index);
        if (!tween.Killed && Belongs(tween, target)) {
            tween.Playing = playing;
            ++affected;
        }
    }
    return affected;
}

void TweenEngine::KillAll() {
    // Compact frees only slots on the active list, so batch members must return to it first or
    // their slots would never be reused.
    while (_batch.Size() > 0)
        LeaveBatch(SlotAt(_batch.AnySlotIndex()));
    for (uint32_t index : _active)
        SlotAt(index).Killed = true;
    _needsCompact = true;
    if (!_updating)
        Compact();
}

// A tween that entered the batch this frame is still on the list, so it is skipped there to avoid
// counting it twice.
int TweenEngine::ActiveCount() const {
    auto live = static_cast<int>(_batch.Size());
    for (uint32_t index : _active) {
        const TweenSlot& tween = _slots[index / ChunkSize][index % ChunkSize];
        if (!tween.Killed && !tween.InBatch)
            ++live;
    }
    return live;
}

// With complete, the callbacks run before the mark is set, and the tween is killed even if one of
// them restarted it.
void TweenEngine::Kill(TweenSlot& tween, bool complete) {
    if (tween.Killed)
        return;
    if (complete && !tween.Finished && !TargetGone(tween)) {
        EnsureStarted(tween);
        Finish(tween);
    }
    tween.Killed = true;
    _needsCompact = true;
}

// Unlike Kill, this leaves the tween alive and finished when auto-kill is off. Any delay still to
// run is dropped.
void TweenEngine::Complete(TweenSlot& tween) {
    if (tween.Killed || tween.Finished)
        return;
    if (TargetGone(tween)) {
        Kill(tween, false);
        return;
    }
    TweenDetail& detail = Detail(tween);
    detail.DelayElapsed = detail.Delay;
    tween.Delaying = false;
    EnsureStarted(tween);
    Finish(tween);
}

void TweenEngine::Restart(TweenSlot& tween, bool includeDelay) {
    Rewind(tween);
    if (tween.Killed)
        return;
    TweenDetail& detail = Detail(tween);
    // Without the delay it is marked as fully served: for a delay of 2 the count starts at 2, so
    // Delaying is false at once.
    detail.DelayElapsed = includeDelay ? 0 : detail.Delay;
    tween.Delaying = detail.DelayElapsed < detail.Delay;
    tween.Playing = true;
}

void TweenEngine::Rewind(TweenSlot& tween) {
    if (tween.Killed)
        return;
    if (TargetGone(tween)) {
        Kill(tween, false);
        return;
    }
    TweenDetail& detail = Detail(tween);
    tween.Elapsed = 0;
    // Also clears the backward direction of a yoyo, which must happen before Apply, or position 0
    // would show the end value.
    SetCompletedLoops(tween, detail, 0);
    tween.Finished = false;
    detail.DelayElapsed = 0;
    tween.Delaying = detail.Delay > 0;
    tween.Playing = false;
    // Rewinding a tween that has not started yet fixes its start values now, so it has one to show.
    const bool fresh = !tween.Started;
    EnsureStarted(tween);
    // A fresh tween had its path reset by EnsureStarted. An older one needs it here, because the
    // path cannot go back without a reset.
    if (tween.Kind == TweenKind::ShakePosition && !fresh)
        ShakePath::Reset(detail, _runtime.GetRandom());
    Apply(tween, 0);
}

// Time already waited still counts: raising a served delay of 1 second to 3 makes the tween wait 2
// seconds more.
void TweenEngine::SetDelay(TweenSlot& tween, float seconds) {
    TweenDetail& detail = Detail(tween);
    detail.Delay = std::max(0.0f, seconds);
    tween.Delaying = detail.DelayElapsed < detail.Delay;
}

void TweenEngine::SetLoops(TweenSlot& tween, int loops, LoopType loopType) {
    TweenDetail& detail = Detail(tween);
    detail.Loops = loops < 0 ? -1 : std::max(1, loops);
    detail.Loop = loopType;
    // The count is unchanged, but the direction depends on the loop type and has to be worked out
    // again.
    SetCompletedLoops(tween, detail, detail.CompletedLoops);
}

// Changes to the count go through here so that the direction follows it: a yoyo runs forward at
// counts 0 and 2, backward at 1 and 3.
void TweenEngine::SetCompletedLoops(TweenSlot& tween, TweenDetail& detail, int32_t loops) {
    detail.CompletedLoops = loops;
    tween.Backward = detail.Loop == LoopType::Yoyo && (loops & 1) != 0;
}

bool TweenEngine::Belongs(const TweenSlot& tween, const Object& object) {
    const TweenDetail& detail = DetailAt(tween.Index);
    return (tween.HasTarget && detail.Target.Get() == &object) ||
           (tween.HasLink && detail.Link.Get() == &object);
}

// The flags tell a tween that never had a target from one whose target is gone. An object marked
// for destruction already counts as gone, so nothing more is written to it.
bool TweenEngine::TargetGone(const TweenSlot& tween) {
    const auto gone = [](const Object* object) { return object == nullptr || object->IsMarkedForDestroy(); };
    const TweenDetail& detail = DetailAt(tween.Index);
    return (tween.HasTarget && gone(detail.Target.Get())) || (tween.HasLink && gone(detail.Link.Get()));
}

void TweenEngine::Advance(TweenSlot& tween, float delta) {
    TweenDetail& detail = Detail(tween);
    if (tween.Delaying) {
        detail.DelayElapsed += delta;
        if (detail.DelayElapsed < detail.Delay - TimeSlack)
            return;
        // The part of this frame past the delay already counts towards the tween; a remainder within the
        // slack is float drift, not time.
        delta = detail.DelayElapsed - detail.Delay;
        if (delta < TimeSlack)
            delta = 0;
        detail.DelayElapsed = detail.Delay;
        tween.Delaying = false;
    }
    // Comes after the delay, so the start value is the one the target has when the wait ends, not
    // when the tween was created.
    EnsureStarted(tween);
    // Without a length there is nothing to divide by, so the tween jumps to its end, even when set
    // to loop endlessly.
    if (tween.Duration <= 0) {
        Finish(tween);
        return;
    }
    tween.Elapsed += delta;
    if (tween.Elapsed >= tween.Duration - TimeSlack) {
        // One long frame can pass several loops: 1.25 seconds at a duration of 0.5 gives 2. With
        // three loops in all and none done, the tween goes on at 0.25 in the third; with two it
        // finishes.
        const double passed = std::floor((static_cast<double>(tween.Elapsed) + TimeSlack) / tween.Duration);
        const int loops = std::max(1, detail.Loops);
        if (detail.Loops >= 0 && detail.CompletedLoops + passed >= loops) {
            Finish(tween);
            return;
        }
        SetCompletedLoops(tween, detail, detail.CompletedLoops + static_cast<int32_t>(passed));
        tween.Elapsed = std::max(0.0f, tween.Elapsed - static_cast<float>(passed * tween.Duration));
        if (tween.Kind == TweenKind::ShakePosition)
            ShakePath::Reset(detail, _runtime.GetRandom());
    }
    Apply(tween, tween.Elapsed / tween.Duration);
    // Stays last, since the callback may restart or kill the tween and nothing here may rely on
    // its state afterwards.
    if (detail.OnUpdate)
        detail.OnUpdate();
}

void TweenEngine::Finish(TweenSlot& tween) {
    TweenDetail& detail = Detail(tween);
    // The end of the last loop: for an even number of yoyo loops that is the start value.
    if (detail.Loops >= 0)
        SetCompletedLoops(tween, detail, std::max(1, detail.Loops) - 1);
    tween.Elapsed = tween.Duration;
    Apply(tween, 1);
    if (detail.OnUpdate)
        detail.OnUpdate();
    // The update callback may have killed the tween; its completion is then not reported.
    if (tween.Killed)
        return;
    SetCompletedLoops(tween, detail, detail.CompletedLoops + 1);
    // Set before the callback, so that it sees a completed tween and a Restart made inside it is
    // not overwritten.
    tween.Finished = true;
    tween.Playing = false;
    if (detail.OnComplete)
        detail.OnComplete();
    // The callback may have restarted or killed the tween itself.
    if (detail.AutoKill && tween.Finished && !tween.Killed) {
        tween.Killed = true;
        _needsCompact = true;
    }
}

// Fixes the start values once per tween; Restart and Rewind reuse them instead of reading the
// target again.
void TweenEngine::EnsureStarted(TweenSlot& tween) {
    if (tween.Started)
        return;
    tween.Started = true;
    TweenDetail& detail = Detail(tween);
    auto* transform = static_cast<Transform*>(detail.Typed);
    if (!detail.HasFrom) {
        switch (tween.Kind) {
        case TweenKind::Float:
            tween.ScalarFrom = tween.Direct != nullptr ? *tween.Direct : detail.GetFloat();
            break;
        case TweenKind::Int:
            detail.IntFrom = detail.GetInt();
            break;
        case TweenKind::Move:
            detail.From = transform->GetPosition();
            break;
        case TweenKind::LocalMove:
        case TweenKind::ShakePosition:
            detail.From = transform->GetLocalPosition();
            break;
        case TweenKind::LocalMoveX:
            tween.ScalarFrom = transform->GetLocalPosition().x;
            break;
        case TweenKind::LocalScale:
            detail.From = transform->GetLocalScale();
            break;
        // Its start is read below as a quaternion, not as a vector.
        case TweenKind::LocalRotate:
            break;
        case TweenKind::AnchorMove:
            detail.From = Vector3(static_cast<RectTransform*>(detail.Typed)->AnchoredPosition, 0);
            break;
        case TweenKind::Fade:
            tween.ScalarFrom = static_cast<IAlphaTarget*>(detail.Typed)->GetAlpha();
            break;
        case TweenKind::BodyMove:
            detail.From = detail.GetVector();
            break;
        }
    }
    if (tween.Kind == TweenKind::LocalRotate) {
        detail.FromRotation =
            detail.HasFrom ? MathOps::FromEuler(detail.From) : transform->GetLocalRotation();
        // A relative rotation adds the end angles about the start's own axes; an absolute one turns to them.
        if (!detail.Relative)
            detail.ToRotation = MathOps::FromEuler(detail.To);
    } else if (detail.Relative && tween.Kind != TweenKind::ShakePosition) {
        // Turns the offset into an absolute end value, which must happen only once or the offset
        // would be added again. Each kind reads just its own field, so all three can be shifted
        // without a switch.
        detail.To += detail.From;
        tween.ScalarTo += tween.ScalarFrom;
        detail.IntTo += detail.IntFrom;
    }
    if (tween.Kind == TweenKind::ShakePosition)
        ShakePath::Reset(detail, _runtime.GetRandom());
}

void TweenEngine::Apply(TweenSlot& tween, float position) {
    TweenDetail& detail = Detail(tween);
    // Reversed before easing, so a yoyo retraces the same curve: a quarter of the way back with
    // InQuad, p is 0.75 and the eased value 0.5625.
    const float p = tween.Backward ? 1 - position : position;
    if (tween.Kind == TweenKind::ShakePosition) {
        ApplyShake(tween, detail, p);
        return;
    }
    const float e = Easing::Evaluate(tween.EaseType, p);
    const float scalar = tween.ScalarFrom + (tween.ScalarTo - tween.ScalarFrom) * e;
    Vector3 vector = detail.From + (detail.To - detail.From) * e;
    if (tween.Snapping)
        vector = Snap(vector);
    auto* transform = static_cast<Transform*>(detail.Typed);
    switch (tween.Kind) {
    case TweenKind::Float: {
        const float value = tween.Snapping ? std::round(scalar) : scalar;
        if (tween.Direct != nullptr)
            *tween.Direct = value;
        else
            detail.SetFloat(value);
        break;
    }
    // Worked out in double, because a float cannot hold every 32-bit integer and the difference of
    // two integers could overflow. From 0 to 10 at 0.25 gives 2.5, which rounds to 3.
    case TweenKind::Int:
        detail.SetInt(
            static_cast<int>(std::llround(detail.IntFrom + (double(detail.IntTo) - detail.IntFrom) * e)));
        break;
    case TweenKind::Move:
        transform->SetPosition(vector);
        break;
    case TweenKind::LocalMove:
        transform->SetLocalPosition(vector);
        break;
    case TweenKind::LocalMoveX: {
        // Read again each time, so y and z keep whatever else has moved them.
        Vector3 local = transform->GetLocalPosition();
        local.x = tween.Snapping ? std::round(scalar) : scalar;
        transform->SetLocalPosition(local);
        break;
    }
    case TweenKind::LocalScale:
        transform->SetLocalScale(vector);
        break;
    case TweenKind::LocalRotate:
        // Scaling the angles lets a relative turn exceed half a circle: 720 degrees at 0.25 stands
        // at 180. The slerp of an absolute turn takes the shorter way round.
        transform->SetLocalRotation(detail.Relative ? detail.FromRotation * MathOps::FromEuler(detail.To * e)
                                                    : glm::slerp(detail.FromRotation, detail.ToRotation, e));
        break;
    case TweenKind::AnchorMove:
        static_cast<RectTransform*>(detail.Typed)->AnchoredPosition = Vector2(vector);
        break;
    case TweenKind::Fade:
        static_cast<IAlphaTarget*>(detail.Typed)->SetAlpha(scalar);
        break;
    case TweenKind::BodyMove:
        detail.SetVector(vector);
        break;
    case TweenKind::ShakePosition:
        break;
    }
}

void TweenEngine::ApplyShake(TweenSlot& tween, TweenDetail& detail, float position) {
    const Vector3 local = detail.From + ShakePath::OffsetAt(detail, position, _runtime.GetRandom());
    static_cast<Transform*>(detail.Typed)->SetLocalPosition(tween.Snapping ? Snap(local) : local);
}

// Filters the list in place and keeps its order; kept never passes the reading position, so no
// unread entry is overwritten. Resetting a killed slot's detail also releases its callbacks.
void TweenEngine::Compact() {
    _needsCompact = false;
    size_t kept = 0;
    for (uint32_t index : _active) {
        TweenSlot& tween = SlotAt(index);
        if (tween.Killed) {
            tween = TweenSlot{};
            DetailAt(index) = TweenDetail{};
            _free.push_back(index);
        } else if (tween.InBatch) {
            tween.Listed = false;
        } else {
            _active[kept++] = index;
        }
    }
    _active.resize(kept);
}

// The batch does not watch objects, run callbacks, round values, wait for delays or use unscaled
// time, so a tween that needs one of these stays in the pool.
bool TweenEngine::FitsBatch(const TweenSlot& tween) const {
    return tween.Direct != nullptr && tween.Started && tween.Playing && !tween.Finished && !tween.Killed &&
           !tween.Delaying && !tween.HasTarget && !tween.HasLink && !tween.HasOnUpdate && !tween.Snapping &&
           !tween.RealTime && tween.Duration > 0;
}

void TweenEngine::EnterBatch(TweenSlot& tween) {
    TweenDetail& detail = DetailAt(tween.Index);
    // The loops the batch may start before the last: for n loops in all, n - 1 minus those done.
    const int32_t loopsLeft = detail.Loops < 0 ? -1 : std::max(1, detail.Loops) - 1 - detail.CompletedLoops;
    // With three loops in all and one done, 3 - 1 - 1 leaves one that the batch may start itself.
    detail.BatchPosition = _batch.Add(tween, TimeSlack, loopsLeft, detail.Loop == LoopType::Yoyo);
    tween.InBatch = true;
    // Out of the pool's list at the next compaction; it comes back (at the end) when it leaves the batch.
    _needsCompact = true;
}

void TweenEngine::LeaveBatch(TweenSlot& tween) {
    if (!tween.InBatch)
        return;
    TweenDetail& detail = DetailAt(tween.Index);
    const uint32_t position = detail.BatchPosition;
    // Elapsed time and loops must be read before Remove, which may put another member at this
    // position.
    tween.Elapsed = _batch.ElapsedAt(position);
    // The direction follows from the total count, so it need not be copied back from the batch.
    SetCompletedLoops(tween, detail, detail.CompletedLoops + _batch.LoopsDoneAt(position));
    tween.InBatch = false;
    // The member moved into the gap must learn its new position, or its next exit would read and
    // remove the wrong one.
    const uint32_t moved = _batch.Remove(position);
    if (moved != TweenBatch::NoSlot)
        DetailAt(moved).BatchPosition = position;
    // A member that joined this frame is still listed until the list is compacted.
    if (!tween.Listed) {
        _active.push_back(tween.Index);
        tween.Listed = true;
    }
}

void TweenEngine::RunBatch(float delta) {
    _batchEnded.clear();
    _batch.Step(delta, _batchEnded);
    // A loop that ends goes through the pool, which handles loops, completion and callbacks; this frame's
    // time is already counted in its elapsed time.
    for (uint32_t index : _batchEnded) {
        // An earlier completion's callback may have taken this one out, paused or killed it already.
        TweenSlot& tween = SlotAt(index);
        // Slots are not recycled during the pass, so the index still means the tween that the
        // batch reported.
        if (tween.Killed)
            continue;
        LeaveBatch(tween);
        if (tween.Playing && !tween.Finished)
            Advance(tween, 0);
    }
}

} // namespace Engine
