#include "platform/tween/TweenEngine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.hpp"
#include "platform/Transform.hpp"
#include "platform/tween/IAlphaTarget.hpp"

namespace Engine {

namespace {

// Ids are unique across every engine of the process, so a handle kept past a runtime never aliases a
// tween of the next one.
uint32_t nextTweenId = 0;

// Seconds a delay or loop may fall short and still count as over: frame deltas summed in float drift by a
// few ulps, and without this slack a whole number of frames would sometimes need one frame more.
constexpr float TimeSlack = 1e-5f;

uint32_t NewTweenId() {
    if (++nextTweenId == 0)
        ++nextTweenId;
    return nextTweenId;
}

Vector3 Snap(const Vector3& value) {
    return {std::round(value.x), std::round(value.y), std::round(value.z)};
}

Vector3 RandomDirection(RandomSource& random) {
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 6.2831853f);
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

TweenEngine::TweenEngine(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Tweens, *this);
}

TweenEngine::~TweenEngine() {
    _runtime.RemoveSystem(FramePhase::Tweens, *this);
}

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
    _updating = true;
    // Tweens made by callbacks during this pass start with the next frame.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenSlot& tween = SlotAt(_active[i]);
        if (tween.Killed)
            continue;
        if (tween.HasTarget && TargetGone(tween)) {
            tween.Killed = true;
            _needsCompact = true;
            continue;
        }
        if (!tween.Playing || tween.Finished)
            continue;
        const float delta = tween.RealTime ? unscaled : scaled;
        if (tween.Direct != nullptr && tween.Started && !tween.Snapping && !tween.HasOnUpdate &&
            tween.DelayElapsed >= tween.Delay) {
            // A float written in place, in the middle of a loop: the common case, kept to one cache line.
            const float elapsed = tween.Elapsed + delta;
            if (elapsed < tween.Duration - TimeSlack) {
                tween.Elapsed = elapsed;
                const float p = elapsed / tween.Duration;
                const float e = Easing::Evaluate(tween.EaseType, tween.Backward ? 1 - p : p);
                *tween.Direct =
                    static_cast<float>(tween.ScalarFrom + (tween.ScalarTo - tween.ScalarFrom) * e);
                continue;
            }
        }
        Advance(tween, delta);
    }
    _updating = false;
    if (_needsCompact)
        Compact();
}

Tween TweenEngine::Create(TweenKind kind, Object* target, void* typed) {
    if (_needsCompact && !_updating)
        Compact();
    if (_free.empty())
        Reserve(static_cast<int>(_chunks.size() * ChunkSize + 1));
    const uint32_t index = _free.back();
    _free.pop_back();
    TweenSlot& tween = SlotAt(index);
    tween.Id = NewTweenId();
    tween.Kind = kind;
    tween.EaseType = Defaults.EaseType;
    tween.AutoKill = Defaults.AutoKill;
    tween.Loop = Defaults.Loop;
    if (target != nullptr) {
        tween.Target = Ref<Object>(target);
        tween.HasTarget = true;
    }
    tween.Typed = typed;
    _active.push_back(index);
    return Tween(index, tween.Id);
}

void TweenEngine::Reserve(int count) {
    while (_chunks.size() * ChunkSize < static_cast<size_t>(std::max(count, 0))) {
        const auto first = static_cast<uint32_t>(_chunks.size() * ChunkSize);
        _chunks.push_back(std::make_unique<TweenSlot[]>(ChunkSize));
        const size_t capacity = _chunks.size() * ChunkSize;
        _free.reserve(capacity);
        _active.reserve(capacity);
        // Lowest index on top, so a fresh pool hands out slots in memory order.
        for (uint32_t i = ChunkSize; i > 0; --i)
            _free.push_back(first + i - 1);
    }
}

TweenSlot* TweenEngine::Resolve(uint32_t slot, uint32_t id) {
    if (id == 0 || slot >= _chunks.size() * ChunkSize)
        return nullptr;
    TweenSlot& tween = SlotAt(slot);
    return tween.Id == id && !tween.Killed ? &tween : nullptr;
}

int TweenEngine::Kill(const Object& target, bool complete) {
    int affected = 0;
    for (size_t i = 0, count = _active.size(); i < count; ++i) {
        TweenSlot& tween = SlotAt(_active[i]);
        if (!tween.Killed && tween.HasTarget && tween.Target.Get() == &target) {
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

int TweenEngine::SetPlaying(const Object& target, bool playing) {
    int affected = 0;
    for (uint32_t index : _active) {
        TweenSlot& tween = SlotAt(index);
        if (!tween.Killed && tween.HasTarget && tween.Target.Get() == &target) {
            tween.Playing = playing;
            ++affected;
        }
    }
    return affected;
}

void TweenEngine::KillAll() {
    for (uint32_t index : _active)
        SlotAt(index).Killed = true;
    _needsCompact = true;
    if (!_updating)
        Compact();
}

int TweenEngine::ActiveCount() const {
    int live = 0;
    for (uint32_t index : _active)
        if (!_chunks[index / ChunkSize][index % ChunkSize].Killed)
            ++live;
    return live;
}

void TweenEngine::Kill(TweenSlot& tween, bool complete) {
    if (tween.Killed)
        return;
    if (complete && !tween.Finished && !(tween.HasTarget && TargetGone(tween))) {
        EnsureStarted(tween);
        Finish(tween);
    }
    tween.Killed = true;
    _needsCompact = true;
}

void TweenEngine::Complete(TweenSlot& tween) {
    if (tween.Killed || tween.Finished)
        return;
    if (tween.HasTarget && TargetGone(tween)) {
        Kill(tween, false);
        return;
    }
    tween.DelayElapsed = tween.Delay;
    EnsureStarted(tween);
    Finish(tween);
}

void TweenEngine::Restart(TweenSlot& tween, bool includeDelay) {
    Rewind(tween);
    if (tween.Killed)
        return;
    tween.DelayElapsed = includeDelay ? 0 : tween.Delay;
    tween.Playing = true;
}

void TweenEngine::Rewind(TweenSlot& tween) {
    if (tween.Killed)
        return;
    if (tween.HasTarget && TargetGone(tween)) {
        Kill(tween, false);
        return;
    }
    tween.Elapsed = 0;
    SetCompletedLoops(tween, 0);
    tween.Finished = false;
    tween.DelayElapsed = 0;
    tween.Playing = false;
    // Rewinding a tween that has not started yet fixes its start values now, so it has one to show.
    const bool fresh = !tween.Started;
    EnsureStarted(tween);
    if (tween.Kind == TweenKind::ShakePosition && !fresh)
        ResetShake(tween);
    Apply(tween, 0);
}

void TweenEngine::SetCompletedLoops(TweenSlot& tween, int32_t loops) {
    tween.CompletedLoops = loops;
    tween.Backward = tween.Loop == LoopType::Yoyo && (loops & 1) != 0;
}

bool TweenEngine::TargetGone(const TweenSlot& tween) const {
    const Object* target = tween.Target.Get();
    return target == nullptr || target->IsMarkedForDestroy();
}

void TweenEngine::Advance(TweenSlot& tween, float delta) {
    if (tween.DelayElapsed < tween.Delay) {
        tween.DelayElapsed += delta;
        if (tween.DelayElapsed < tween.Delay - TimeSlack)
            return;
        // The part of this frame past the delay already counts towards the tween; a remainder within the
        // slack is float drift, not time.
        delta = tween.DelayElapsed - tween.Delay;
        if (delta < TimeSlack)
            delta = 0;
        tween.DelayElapsed = tween.Delay;
    }
    EnsureStarted(tween);
    if (tween.Duration <= 0) {
        Finish(tween);
        return;
    }
    tween.Elapsed += delta;
    if (tween.Elapsed >= tween.Duration - TimeSlack) {
        const double passed = std::floor((static_cast<double>(tween.Elapsed) + TimeSlack) / tween.Duration);
        const int loops = std::max(1, tween.Loops);
        if (tween.Loops >= 0 && tween.CompletedLoops + passed >= loops) {
            Finish(tween);
            return;
        }
        SetCompletedLoops(tween, tween.CompletedLoops + static_cast<int32_t>(passed));
        tween.Elapsed = std::max(0.0f, tween.Elapsed - static_cast<float>(passed * tween.Duration));
        if (tween.Kind == TweenKind::ShakePosition)
            ResetShake(tween);
    }
    Apply(tween, tween.Elapsed / tween.Duration);
    if (tween.OnUpdate)
        tween.OnUpdate();
}

void TweenEngine::Finish(TweenSlot& tween) {
    // The end of the last loop: for an even number of yoyo loops that is the start value.
    if (tween.Loops >= 0)
        SetCompletedLoops(tween, std::max(1, tween.Loops) - 1);
    tween.Elapsed = tween.Duration;
    Apply(tween, 1);
    if (tween.OnUpdate)
        tween.OnUpdate();
    if (tween.Killed)
        return;
    SetCompletedLoops(tween, tween.CompletedLoops + 1);
    tween.Finished = true;
    tween.Playing = false;
    if (tween.OnComplete)
        tween.OnComplete();
    // The callback may have restarted or killed the tween itself.
    if (tween.AutoKill && tween.Finished && !tween.Killed) {
        tween.Killed = true;
        _needsCompact = true;
    }
}

void TweenEngine::EnsureStarted(TweenSlot& tween) {
    if (tween.Started)
        return;
    tween.Started = true;
    auto* transform = static_cast<Transform*>(tween.Typed);
    switch (tween.Kind) {
    case TweenKind::Float:
        if (!tween.HasFrom)
            tween.ScalarFrom = tween.Direct != nullptr ? *tween.Direct : tween.GetFloat();
        break;
    case TweenKind::Int:
        if (!tween.HasFrom)
            tween.ScalarFrom = tween.GetInt ? tween.GetInt() : 0;
        break;
    case TweenKind::Move:
        if (!tween.HasFrom)
            tween.From = transform->GetPosition();
        break;
    case TweenKind::LocalMove:
    case TweenKind::ShakePosition:
        if (!tween.HasFrom)
            tween.From = transform->GetLocalPosition();
        break;
    case TweenKind::LocalMoveX:
        if (!tween.HasFrom)
            tween.ScalarFrom = transform->GetLocalPosition().x;
        break;
    case TweenKind::LocalScale:
        if (!tween.HasFrom)
            tween.From = transform->GetLocalScale();
        break;
    case TweenKind::LocalRotate:
        tween.FromRotation = tween.HasFrom ? MathOps::FromEuler(tween.From) : transform->GetLocalRotation();
        break;
    case TweenKind::AnchorMove:
        if (!tween.HasFrom)
            tween.From = Vector3(static_cast<RectTransform*>(tween.Typed)->AnchoredPosition, 0);
        break;
    case TweenKind::Fade:
        if (!tween.HasFrom)
            tween.ScalarFrom = static_cast<IAlphaTarget*>(tween.Typed)->GetAlpha();
        break;
    case TweenKind::BodyMove:
        if (!tween.HasFrom)
            tween.From = tween.GetVector();
        break;
    }
    if (tween.Relative && tween.Kind != TweenKind::LocalRotate && tween.Kind != TweenKind::ShakePosition) {
        tween.To += tween.From;
        tween.ScalarTo += tween.ScalarFrom;
    }
    // A relative rotation adds the end angles about the start's own axes; an absolute one turns to them.
    if (tween.Kind == TweenKind::LocalRotate && !tween.Relative)
        tween.ToRotation = MathOps::FromEuler(tween.To);
    if (tween.Kind == TweenKind::ShakePosition)
        ResetShake(tween);
}

void TweenEngine::Apply(TweenSlot& tween, float position) {
    const float p = tween.Backward ? 1 - position : position;
    const float e = Easing::Evaluate(tween.EaseType, p);
    const double scalar = tween.ScalarFrom + (tween.ScalarTo - tween.ScalarFrom) * e;
    Vector3 vector = tween.From + (tween.To - tween.From) * e;
    if (tween.Snapping)
        vector = Snap(vector);
    auto* transform = static_cast<Transform*>(tween.Typed);
    switch (tween.Kind) {
    case TweenKind::Float: {
        const auto value = static_cast<float>(tween.Snapping ? std::round(scalar) : scalar);
        if (tween.Direct != nullptr)
            *tween.Direct = value;
        else
            tween.SetFloat(value);
        break;
    }
    case TweenKind::Int:
        tween.SetInt(static_cast<int>(std::llround(scalar)));
        break;
    case TweenKind::Move:
        transform->SetPosition(vector);
        break;
    case TweenKind::LocalMove:
        transform->SetLocalPosition(vector);
        break;
    case TweenKind::LocalMoveX: {
        Vector3 local = transform->GetLocalPosition();
        local.x = static_cast<float>(tween.Snapping ? std::round(scalar) : scalar);
        transform->SetLocalPosition(local);
        break;
    }
    case TweenKind::LocalScale:
        transform->SetLocalScale(vector);
        break;
    case TweenKind::LocalRotate:
        transform->SetLocalRotation(tween.Relative ? tween.FromRotation * MathOps::FromEuler(tween.To * e)
                                                   : glm::slerp(tween.FromRotation, tween.ToRotation, e));
        break;
    case TweenKind::AnchorMove:
        static_cast<RectTransform*>(tween.Typed)->AnchoredPosition = Vector2(vector);
        break;
    case TweenKind::ShakePosition: {
        // A shake follows its own zig-zag path in even time steps; easing does not apply to it.
        Vector3 offset{0};
        if (p < 1) {
            const float along = p * static_cast<float>(tween.ShakeSegments);
            const int segment = std::min(tween.ShakeSegments - 1, static_cast<int>(along));
            while (tween.ShakeSegment < segment) {
                ++tween.ShakeSegment;
                tween.ShakeFrom = tween.ShakeTo;
                tween.ShakeTo = NextShakePoint(tween, tween.ShakeSegment + 1);
            }
            offset = glm::mix(tween.ShakeFrom, tween.ShakeTo, along - static_cast<float>(segment));
        }
        Vector3 local = tween.From + offset;
        transform->SetLocalPosition(tween.Snapping ? Snap(local) : local);
        break;
    }
    case TweenKind::Fade:
        static_cast<IAlphaTarget*>(tween.Typed)->SetAlpha(static_cast<float>(scalar));
        break;
    case TweenKind::BodyMove:
        tween.SetVector(vector);
        break;
    }
}

void TweenEngine::ResetShake(TweenSlot& tween) {
    tween.ShakeSegment = 0;
    tween.ShakeDirection = Vector3(0);
    tween.ShakeFrom = Vector3(0);
    tween.ShakeTo = NextShakePoint(tween, 1);
}

Vector3 TweenEngine::NextShakePoint(TweenSlot& tween, int point) {
    if (point >= tween.ShakeSegments)
        return Vector3(0);
    RandomSource& random = _runtime.GetRandom();
    Vector3 direction;
    if (tween.ShakeDirection == Vector3(0)) {
        direction = RandomDirection(random);
    } else {
        // Swing back across the start, turned away from straight back by up to the randomness.
        const Vector3 back = -tween.ShakeDirection;
        Vector3 axis = glm::cross(back, RandomDirection(random));
        const float length = glm::length(axis);
        axis = length < 1e-5f ? AnyPerpendicular(back) : axis / length;
        const float angle = glm::radians(random.Range(0.0f, tween.Randomness));
        direction = glm::angleAxis(angle, axis) * back;
    }
    tween.ShakeDirection = direction;
    const float strength =
        tween.FadeOut ? static_cast<float>(tween.ShakeSegments - point) / tween.ShakeSegments : 1.0f;
    return direction * tween.ShakeStrength * strength;
}

void TweenEngine::Compact() {
    _needsCompact = false;
    size_t kept = 0;
    for (uint32_t index : _active) {
        TweenSlot& tween = SlotAt(index);
        if (tween.Killed)
            Release(tween), _free.push_back(index);
        else
            _active[kept++] = index;
    }
    _active.resize(kept);
}

void TweenEngine::Release(TweenSlot& tween) {
    tween = TweenSlot{};
}

} // namespace Engine
