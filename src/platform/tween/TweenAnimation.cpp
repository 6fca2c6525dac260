/*
 * Builds a tween from the stored set-up the first time one is needed, by Start or by an operation,
 * and again when the last one has been killed. EnsureTween is the gate for this, and the
 * operations then act on the handle it leaves in _tween. The start pose is recorded once per
 * set-up and given to each tween made from it, so repeated plays cover the same path. On
 * completion the tween calls back through a reference to the component, which runs the bound
 * actions.
 */
#include "platform/tween/TweenAnimation.hpp"

#include "platform/Log.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Runtime.hpp"
#include "platform/tween/IAlphaTarget.hpp"
#include "platform/tween/Tweens.hpp"

namespace Engine {

namespace {

// Takes the first match in component order. The caller needs both pointers: the interface to read
// and write alpha, and the component that owns it as the tween's target. owner is left untouched
// when nothing matches.
IAlphaTarget* FindAlphaTarget(GameObject& target, Component*& owner) {
    for (const auto& component : target.Components())
        if (auto* alpha = dynamic_cast<IAlphaTarget*>(component.get())) {
            owner = component.get();
            return alpha;
        }
    return nullptr;
}

} // namespace

// The tween handle and recorded start are left out: a copied handle would let the copy pause or
// kill the original's tween, and the copy may start from another pose.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : MonoBehaviour(other), _setup(other._setup), _onComplete(other._onComplete) {}

void TweenAnimation::Setup(const TweenAnimationSetup& setup) {
    _tween.Kill();
    _tween = Tween();
    // The next tween records its start afresh, as the new set-up may name another target or kind.
    _hasStart = false;
    _setup = setup;
}

// With AutoPlay off the tween is still made, but paused, so the start pose is the one the target
// has now and not at the first later operation.
void TweenAnimation::Start() {
    EnsureTween(_setup.AutoPlay);
}

void TweenAnimation::OnDestroy() {
    // The tween may be moving another object that lives on, so it would not end with this one. It
    // stops where it is, without running the on-complete actions.
    _tween.Kill();
}

void TweenAnimation::RemapReferences(const CloneMap& map) {
    _setup.Target = map.Remap(_setup.Target);
}

// After an auto-killed run this makes a new tween, which begins at the recorded start and not
// where the last run left the target.
void TweenAnimation::Restart() {
    if (EnsureTween(true))
        _tween.Restart();
}

void TweenAnimation::Complete() {
    // Made paused, since Complete jumps to the end and needs no playing time.
    if (EnsureTween(false))
        _tween.Complete();
}

void TweenAnimation::PlayForward() {
    if (EnsureTween(true))
        _tween.Play();
}

void TweenAnimation::Rewind() {
    if (EnsureTween(false))
        _tween.Rewind();
}

void TweenAnimation::Pause() {
    _tween.Pause();
}

void TweenAnimation::AddOnComplete(std::function<void()> action) {
    _onComplete.push_back(std::move(action));
}

void TweenAnimation::RunOnComplete() {
    // An action may add further actions; those run from the next completion on.
    for (size_t i = 0, count = _onComplete.size(); i < count; ++i)
        if (_onComplete[i])
            _onComplete[i]();
}

// WasSet tells a target that was never given from one that has since been destroyed. Only the
// first falls back to this object; the second gives null, so that the wrong object is not
// animated.
GameObject* TweenAnimation::ResolveTarget() const {
    if (_setup.Target.WasSet())
        return _setup.Target.Get();
    return &GetGameObject();
}

// play matters only when a tween is made here; a live one keeps its playing or paused state.
bool TweenAnimation::EnsureTween(bool play) {
    if (_tween.IsActive())
        return true;
    GameObject* target = ResolveTarget();
    if (target == nullptr || target->IsMarkedForDestroy()) {
        Log::Error("[TWEEN] TweenAnimation on '" + GetGameObject().GetName() + "': its target is gone");
        return false;
    }
    _tween = MakeTween(*target);
    // MakeTween returns an empty handle when the target lacks the rectangle or alpha it needs, and
    // has logged why.
    if (!_tween.IsActive())
        return false;
    if (!play)
        _tween.Pause();
    return true;
}

void TweenAnimation::RecordStart(GameObject& target) {
    Transform& transform = target.GetTransform();
    switch (_setup.Kind) {
    case TweenAnimationKind::Move:
        _startValue = transform.GetPosition();
        break;
    case TweenAnimationKind::LocalMove:
    case TweenAnimationKind::LocalMoveX:
        _startValue = transform.GetLocalPosition();
        break;
    case TweenAnimationKind::LocalScale:
        _startValue = transform.GetLocalScale();
        break;
    case TweenAnimationKind::LocalRotate:
        _startValue = transform.GetLocalEulerAngles();
        break;
    case TweenAnimationKind::AnchorMove:
        if (RectTransform* rect = target.GetRectTransform())
            _startValue = Vector3(rect->AnchoredPosition, 0);
        break;
    case TweenAnimationKind::Fade: {
        Component* owner = nullptr;
        // Alpha is kept in x, where MakeTween reads it back.
        if (IAlphaTarget* alpha = FindAlphaTarget(target, owner))
            _startValue = Vector3(alpha->GetAlpha(), 0, 0);
        break;
    }
    }
    _hasStart = true;
}

// Works from the recorded start, not the current pose. With a start x of 2 and a relative end of 3
// the tween ends at 5, and a remade one again runs from 2 to 5, not from 5 to 8.
Tween TweenAnimation::MakeTween(GameObject& target) {
    if (!_hasStart)
        RecordStart(target);
    Transform& transform = target.GetTransform();
    // Adding Euler angles is not the same as combining rotations, so a relative rotation keeps its
    // raw angles and the engine applies them on top of the start rotation.
    const bool rotation = _setup.Kind == TweenAnimationKind::LocalRotate;
    // Offsets are resolved here against the recorded start, so a remade tween ends where the first one did.
    const Vector3 end = _setup.Relative && !rotation ? _startValue + _setup.EndValue : _setup.EndValue;
    Tween tween;
    switch (_setup.Kind) {
    case TweenAnimationKind::Move:
        tween = Tweens::Move(transform, end, _setup.Duration, _setup.Snapping).SetFrom(_startValue);
        break;
    case TweenAnimationKind::LocalMove:
        tween = Tweens::LocalMove(transform, end, _setup.Duration, _setup.Snapping).SetFrom(_startValue);
        break;
    case TweenAnimationKind::LocalMoveX:
        tween = Tweens::LocalMoveX(transform, end.x, _setup.Duration, _setup.Snapping).SetFrom(_startValue.x);
        break;
    case TweenAnimationKind::LocalScale:
        tween = Tweens::LocalScale(transform, end, _setup.Duration).SetFrom(_startValue);
        break;
    case TweenAnimationKind::LocalRotate:
        tween = Tweens::LocalRotate(transform, end, _setup.Duration)
                    .SetFrom(_startValue)
                    .SetRelative(_setup.Relative);
        break;
    case TweenAnimationKind::AnchorMove: {
        RectTransform* rect = target.GetRectTransform();
        if (rect == nullptr) {
            Log::Error("[TWEEN] TweenAnimation on '" + GetGameObject().GetName() + "': anchor move target '" +
                       target.GetName() + "' has no rectangle transform");
            return {};
        }
        tween =
            Tweens::AnchorMove(*rect, Vector2(end), _setup.Duration, _setup.Snapping).SetFrom(_startValue);
        break;
    }
    case TweenAnimationKind::Fade: {
        Component* owner = nullptr;
        IAlphaTarget* alpha = FindAlphaTarget(target, owner);
        if (alpha == nullptr) {
            Log::Error("[TWEEN] TweenAnimation on '" + GetGameObject().GetName() + "': fade target '" +
                       target.GetName() + "' has nothing that can be faded");
            return {};
        }
        tween = Tweens::Fade(*owner, *alpha, end.x, _setup.Duration).SetFrom(_startValue.x);
        break;
    }
    }
    // The callback holds a reference, not a bare this, so it can find out that the component is
    // gone before calling it.
    Ref<TweenAnimation> self(this);
    tween.SetEase(_setup.EaseType)
        .SetDelay(_setup.Delay)
        .SetLoops(_setup.Loops, _setup.Loop)
        .SetAutoKill(_setup.AutoKill)
        .SetUpdate(_setup.UseRealTime)
        .OnComplete([self] {
            if (TweenAnimation* animation = self.Get())
                animation->RunOnComplete();
        });
    return tween;
}

} // namespace Engine
