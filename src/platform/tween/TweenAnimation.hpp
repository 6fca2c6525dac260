// A component holding one tween set up in the scene data, with restart, complete, play-forward and rewind
// operations and an on-complete binding the scene data fills with operations.
#pragma once

#include <functional>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/tween/Tween.hpp"

namespace Engine {

enum class TweenAnimationKind : uint8_t {
    Move,
    LocalMove,
    LocalMoveX,
    LocalScale,
    LocalRotate,
    AnchorMove,
    Fade
};

struct TweenAnimationSetup {
    TweenAnimationKind Kind = TweenAnimationKind::LocalMove;
    // The object moved or faded; absent: the object this component is on. A fade needs a component that
    // can be faded on that object.
    Ref<GameObject> Target;
    // Position (world units), scale or Euler angles (degrees); x alone for a local-x move and a fade (alpha);
    // x and y for an anchor move (canvas units).
    Vector3 EndValue{0};
    float Duration = 1; // seconds
    float Delay = 0;    // seconds
    Ease EaseType = Ease::OutQuad;
    int Loops = 1; // -1 for endless
    LoopType Loop = LoopType::Restart;
    // The end value is an offset from the pose the target has when the tween is first made.
    bool Relative = false;
    bool Snapping = false;
    bool AutoPlay = true;
    bool AutoKill = true;
    bool UseRealTime = false;
};

class TweenAnimation final : public MonoBehaviour {
public:
    TweenAnimation() = default;
    // A copy made by Instantiate gets its own tween when it first needs one.
    TweenAnimation(const TweenAnimation& other);
    PELLO_CLONEABLE(TweenAnimation)

    // Scene data: the tween to play. Replaces (and kills) a tween made from an earlier set-up.
    void Setup(const TweenAnimationSetup& setup);
    // From the start pose, with the delay, playing.
    void Restart();
    // Straight to the end pose, running the on-complete binding if the tween had not completed yet.
    void Complete();
    void PlayForward();
    // Back to the start pose, paused.
    void Rewind();
    void Pause();
    // Runs, in the order added, each time the tween completes.
    void AddOnComplete(std::function<void()> action);

    Tween GetTween() const { return _tween; }

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // The live tween, made (playing or paused) if there is none; false when the target cannot be tweened.
    bool EnsureTween(bool play);
    GameObject* ResolveTarget() const;
    Tween MakeTween(GameObject& target);
    void RecordStart(GameObject& target);
    void RunOnComplete();

    TweenAnimationSetup _setup;
    std::vector<std::function<void()>> _onComplete;
    Tween _tween;
    // The target's pose when the first tween was made: every later tween of this component starts there.
    bool _hasStart = false;
    Vector3 _startValue{0};
};

} // namespace Engine
