#include "platform/tween/TweenEngine.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // Tweens made by callbacks during this pass, and batch members that leave it, are not in this count.
    const size_t count = _active.size();
    RunLane(scaled);
    for (size_t i = 0; i < count; ++i) {
        TweenSlot& tween = SlotAt(_active[i]);
        if (tween.Killed || tween.InLane)
            continue;
        // Paused and finished tweens are checked too, so they do not outlive their target in the pool.
        if (tween.HasTarget && TargetGone(tween)) {
            tween.Killed = true;
            _needsCompact = true;
            continue;
        }
        if (!tween.Playing || tween.Finished)
            continue;
        const float delta = tween.RealTime ? unscaled : scaled;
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
                if (FitsLane(tween))
                    EnterLane(tween);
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
        Reserve(static_cast<int>(_slots.size() * ChunkSize + 1));
    const uint32_t index = _free.back();
    _free.pop_back();
    TweenSlot& tween = SlotAt(index);
    TweenDetail& detail = DetailAt(index);
    tween.Index = index;
    tween.Kind = kind;
    tween.EaseType = Defaults.EaseType;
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

void TweenEngine::Reserve(int count) {
    while (_slots.size() * ChunkSize < static_cast<size_t>(std::max(count, 0))) {
        const auto first = static_cast<uint32_t>(_slots.size() * ChunkSize);
        _slots.push_back(std::make_unique<TweenSlot[]>(ChunkSize));
        _details.push_back(std::make_unique<TweenDetail[]>(ChunkSize));
        const size_t capacity = _slots.size() * ChunkSize;
        _free.reserve(capacity);
        _active.reserve(capacity);
        _laneElapsed.reserve(capacity);
        _laneInverse.reserve(capacity);
        _laneLimit.reserve(capacity);
        _laneFrom.reserve(capacity);
        _laneChange.reserve(capacity);
        _laneValue.reserve(capacity);
        _laneSlot.reserve(capacity);
        _laneEase.reserve(capacity);
        _laneBackward.reserve(capacity);
        _laneExits.reserve(capacity);
        // Lowest index on top, so a fresh pool hands out slots in memory order.
        for (uint32_t i = ChunkSize; i > 0; --i)
            _free.push_back(first + i - 1);
    }
}

TweenSlot* TweenEngine::Resolve(uint32_t slot, uint32_t id) {
    if (id == 0 || slot >= _slots.size() * ChunkSize)
        return nullptr;
    TweenSlot& tween = SlotAt(slot);
    if (DetailAt(slot).Id != id || tween.Killed)
        return nullptr;
    if (tween.InLane)
        LeaveLane(tween);
    return &tween;
}

int TweenEngine::Kill(const Object& target, bool complete) {
    int affected = 0;
    for (size_t i = 0, count = _active.size(); i < count; ++i) {
        TweenSlot& tween = SlotAt(_active[i]);
        if (!tween.Killed && tween.HasTarget && DetailAt(tween.Index).Target.Get() == &target) {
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
        if (!tween.Killed && tween.HasTarget && DetailAt(index).Target.Get() == &target) {
            tween.Playing = playing;
            ++affected;
        }
    }
    return affected;
}

void TweenEngine::KillAll() {
    while (!_laneSlot.empty())
        LeaveLane(SlotAt(_laneSlot.back()));
    for (uint32_t index : _active)
        SlotAt(index).Killed = true;
    _needsCompact = true;
    if (!_updating)
        Compact();
}

int TweenEngine::ActiveCount() const {
    auto live = static_cast<int>(_laneSlot.size());
    for (uint32_t index : _active) {
        const TweenSlot& tween = _slots[index / ChunkSize][index % ChunkSize];
        if (!tween.Killed && !tween.InLane)
            ++live;
    }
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
    detail.DelayElapsed = includeDelay ? 0 : detail.Delay;
    tween.Delaying = detail.DelayElapsed < detail.Delay;
    tween.Playing = true;
}

void TweenEngine::Rewind(TweenSlot& tween) {
    if (tween.Killed)
        return;
    if (tween.HasTarget && TargetGone(tween)) {
        Kill(tween, false);
        return;
    }
    TweenDetail& detail = Detail(tween);
    tween.Elapsed = 0;
    SetCompletedLoops(tween, detail, 0);
    tween.Finished = false;
    detail.DelayElapsed = 0;
    tween.Delaying = detail.Delay > 0;
    tween.Playing = false;
    // Rewinding a tween that has not started yet fixes its start values now, so it has one to show.
    const bool fresh = !tween.Started;
    EnsureStarted(tween);
    if (tween.Kind == TweenKind::ShakePosition && !fresh)
        ResetShake(detail);
    Apply(tween, 0);
}

void TweenEngine::SetDelay(TweenSlot& tween, float seconds) {
    TweenDetail& detail = Detail(tween);
    detail.Delay = std::max(0.0f, seconds);
    tween.Delaying = detail.DelayElapsed < detail.Delay;
}

void TweenEngine::SetLoops(TweenSlot& tween, int loops, LoopType loopType) {
    TweenDetail& detail = Detail(tween);
    detail.Loops = loops < 0 ? -1 : std::max(1, loops);
    detail.Loop = loopType;
    SetCompletedLoops(tween, detail, detail.CompletedLoops);
}

void TweenEngine::SetCompletedLoops(TweenSlot& tween, TweenDetail& detail, int32_t loops) {
    detail.CompletedLoops = loops;
    tween.Backward = detail.Loop == LoopType::Yoyo && (loops & 1) != 0;
}

bool TweenEngine::TargetGone(const TweenSlot& tween) {
    const Object* target = DetailAt(tween.Index).Target.Get();
    return target == nullptr || target->IsMarkedForDestroy();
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
    EnsureStarted(tween);
    if (tween.Duration <= 0) {
        Finish(tween);
        return;
    }
    tween.Elapsed += delta;
    if (tween.Elapsed >= tween.Duration - TimeSlack) {
        const double passed = std::floor((static_cast<double>(tween.Elapsed) + TimeSlack) / tween.Duration);
        const int loops = std::max(1, detail.Loops);
        if (detail.Loops >= 0 && detail.CompletedLoops + passed >= loops) {
            Finish(tween);
            return;
        }
        SetCompletedLoops(tween, detail, detail.CompletedLoops + static_cast<int32_t>(passed));
        tween.Elapsed = std::max(0.0f, tween.Elapsed - static_cast<float>(passed * tween.Duration));
        if (tween.Kind == TweenKind::ShakePosition)
            ResetShake(detail);
    }
    Apply(tween, tween.Elapsed / tween.Duration);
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
    if (tween.Killed)
        return;
    SetCompletedLoops(tween, detail, detail.CompletedLoops + 1);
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
        detail.To += detail.From;
        tween.ScalarTo += tween.ScalarFrom;
        detail.IntTo += detail.IntFrom;
    }
    if (tween.Kind == TweenKind::ShakePosition)
        ResetShake(detail);
}

void TweenEngine::Apply(TweenSlot& tween, float position) {
    TweenDetail& detail = Detail(tween);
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
        Vector3 local = transform->GetLocalPosition();
        local.x = tween.Snapping ? std::round(scalar) : scalar;
        transform->SetLocalPosition(local);
        break;
    }
    case TweenKind::LocalScale:
        transform->SetLocalScale(vector);
        break;
    case TweenKind::LocalRotate:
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

void TweenEngine::ApplyShake(TweenSlot& tween, TweenDetail& detail, float p) {
    // A shake follows its own zig-zag path in even time steps; easing does not apply to it.
    Vector3 offset{0};
    if (p < 1) {
        const float along = p * static_cast<float>(detail.ShakeSegments);
        const int segment = std::min(detail.ShakeSegments - 1, static_cast<int>(along));
        while (detail.ShakeSegment < segment) {
            ++detail.ShakeSegment;
            detail.ShakeFrom = detail.ShakeTo;
            detail.ShakeTo = NextShakePoint(detail, detail.ShakeSegment + 1);
        }
        offset = glm::mix(detail.ShakeFrom, detail.ShakeTo, along - static_cast<float>(segment));
    }
    const Vector3 local = detail.From + offset;
    static_cast<Transform*>(detail.Typed)->SetLocalPosition(tween.Snapping ? Snap(local) : local);
}

void TweenEngine::ResetShake(TweenDetail& detail) {
    detail.ShakeSegment = 0;
    detail.ShakeDirection = Vector3(0);
    detail.ShakeFrom = Vector3(0);
    detail.ShakeTo = NextShakePoint(detail, 1);
}

Vector3 TweenEngine::NextShakePoint(TweenDetail& detail, int point) {
    if (point >= detail.ShakeSegments)
        return Vector3(0);
    RandomSource& random = _runtime.GetRandom();
    Vector3 direction;
    if (detail.ShakeDirection == Vector3(0)) {
        direction = RandomDirection(random);
    } else {
        // Swing back across the start, turned away from straight back by up to the randomness.
        const Vector3 back = -detail.ShakeDirection;
        Vector3 axis = glm::cross(back, RandomDirection(random));
        const float length = glm::length(axis);
        axis = length < 1e-5f ? AnyPerpendicular(back) : axis / length;
        const float angle = glm::radians(random.Range(0.0f, detail.Randomness));
        direction = glm::angleAxis(angle, axis) * back;
    }
    detail.ShakeDirection = direction;
    const float strength =
        detail.FadeOut ? static_cast<float>(detail.ShakeSegments - point) / detail.ShakeSegments : 1.0f;
    return direction * detail.ShakeStrength * strength;
}

void TweenEngine::Compact() {
    _needsCompact = false;
    size_t kept = 0;
    for (uint32_t index : _active) {
        TweenSlot& tween = SlotAt(index);
        if (tween.Killed) {
            tween = TweenSlot{};
            DetailAt(index) = TweenDetail{};
            _free.push_back(index);
        } else if (tween.InLane) {
            tween.Listed = false;
        } else {
            _active[kept++] = index;
        }
    }
    _active.resize(kept);
}

bool TweenEngine::FitsLane(const TweenSlot& tween) const {
    return tween.Direct != nullptr && tween.Started && tween.Playing && !tween.Finished && !tween.Killed &&
           !tween.Delaying && !tween.HasTarget && !tween.HasOnUpdate && !tween.Snapping && !tween.RealTime &&
           tween.Duration > 0;
}

void TweenEngine::EnterLane(TweenSlot& tween) {
    DetailAt(tween.Index).LanePosition = static_cast<uint32_t>(_laneSlot.size());
    _laneElapsed.push_back(tween.Elapsed);
    _laneInverse.push_back(1 / tween.Duration);
    _laneLimit.push_back(tween.Duration - TimeSlack);
    _laneFrom.push_back(tween.ScalarFrom);
    _laneChange.push_back(tween.ScalarTo - tween.ScalarFrom);
    _laneValue.push_back(tween.Direct);
    _laneSlot.push_back(tween.Index);
    _laneEase.push_back(tween.EaseType);
    _laneBackward.push_back(tween.Backward ? 1 : 0);
    tween.InLane = true;
    // Out of the pool's list at the next compaction; it comes back (at the end) when it leaves the batch.
    _needsCompact = true;
}

void TweenEngine::LeaveLane(TweenSlot& tween) {
    if (!tween.InLane)
        return;
    const uint32_t position = DetailAt(tween.Index).LanePosition;
    tween.Elapsed = _laneElapsed[position];
    tween.InLane = false;
    const size_t last = _laneSlot.size() - 1;
    if (position != last) {
        _laneElapsed[position] = _laneElapsed[last];
        _laneInverse[position] = _laneInverse[last];
        _laneLimit[position] = _laneLimit[last];
        _laneFrom[position] = _laneFrom[last];
        _laneChange[position] = _laneChange[last];
        _laneValue[position] = _laneValue[last];
        _laneSlot[position] = _laneSlot[last];
        _laneEase[position] = _laneEase[last];
        _laneBackward[position] = _laneBackward[last];
        DetailAt(_laneSlot[position]).LanePosition = position;
    }
    _laneElapsed.pop_back();
    _laneInverse.pop_back();
    _laneLimit.pop_back();
    _laneFrom.pop_back();
    _laneChange.pop_back();
    _laneValue.pop_back();
    _laneSlot.pop_back();
    _laneEase.pop_back();
    _laneBackward.pop_back();
    // A member that joined this frame is still listed until the list is compacted.
    if (!tween.Listed) {
        _active.push_back(tween.Index);
        tween.Listed = true;
    }
}

template <class Curve> bool TweenEngine::StepLane(size_t begin, size_t end, float delta, Curve curve) {
    // No branch per member: a loop that ends this frame is only counted here, and sorted out after.
    int endings = 0;
    for (size_t j = begin; j < end; ++j) {
        const float elapsed = _laneElapsed[j] + delta;
        _laneElapsed[j] = elapsed;
        const float p = std::min(elapsed * _laneInverse[j], 1.0f);
        const float t = _laneBackward[j] != 0 ? 1 - p : p;
        *_laneValue[j] = _laneFrom[j] + _laneChange[j] * curve(t);
        endings += elapsed >= _laneLimit[j] ? 1 : 0;
    }
    return endings > 0;
}

bool TweenEngine::StepLaneRun(Ease ease, size_t begin, size_t end, float delta) {
    switch (ease) {
    case Ease::Linear:
        return StepLane(begin, end, delta, [](float t) { return t; });
    case Ease::InQuad:
        return StepLane(begin, end, delta, [](float t) { return t * t; });
    case Ease::OutQuad:
        return StepLane(begin, end, delta, [](float t) { return t * (2 - t); });
    case Ease::OutCubic:
        return StepLane(begin, end, delta, [](float t) { return 1 - (1 - t) * (1 - t) * (1 - t); });
    default:
        return StepLane(begin, end, delta, [ease](float t) { return Easing::Evaluate(ease, t); });
    }
}

size_t TweenEngine::LaneRunEnd(size_t begin) const {
    // Eight members at a time: runs are usually long, often the whole batch.
    const Ease ease = _laneEase[begin];
    const size_t count = _laneEase.size();
    uint64_t pattern;
    std::memset(&pattern, static_cast<int>(ease), sizeof pattern);
    size_t end = begin + 1;
    for (uint64_t word; end + 8 <= count; end += 8) {
        std::memcpy(&word, &_laneEase[end], sizeof word);
        if (word != pattern)
            break;
    }
    while (end < count && _laneEase[end] == ease)
        ++end;
    return end;
}

void TweenEngine::RunLane(float delta) {
    _laneExits.clear();
    const size_t count = _laneSlot.size();
    for (size_t begin = 0; begin < count;) {
        const size_t end = LaneRunEnd(begin);
        if (StepLaneRun(_laneEase[begin], begin, end, delta)) {
            for (size_t j = begin; j < end; ++j)
                if (_laneElapsed[j] >= _laneLimit[j])
                    _laneExits.push_back(_laneSlot[j]);
        }
        begin = end;
    }
    // A loop that ends goes through the pool, which handles loops, completion and callbacks; this frame's
    // time is already counted in its elapsed time.
    for (uint32_t index : _laneExits) {
        // An earlier completion's callback may have taken this one out, paused or killed it already.
        TweenSlot& tween = SlotAt(index);
        if (tween.Killed)
            continue;
        LeaveLane(tween);
        if (tween.Playing && !tween.Finished)
            Advance(tween, 0);
    }
}

} // namespace Engine
