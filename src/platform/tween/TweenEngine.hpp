// The engine's tween layer: a pool of tweens advanced once per frame in the tween phase, with the
// by-target operations. Steady frames allocate nothing: slots live in fixed-size chunks that never move.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenBatch.hpp"
#include "platform/tween/TweenSlot.hpp"

namespace Engine {

// Settings every new tween starts with.
struct TweenDefaults {
    ::Engine::Ease EaseType = Ease::OutQuad;
    bool AutoKill = true;
    ::Engine::LoopType Loop = LoopType::Restart;
};

class TweenEngine final : public RuntimeService, public IFrameSystem {
public:
    explicit TweenEngine(Runtime& runtime);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The current runtime's tween engine (created on first use), or nullptr from Find without a runtime.
    static TweenEngine& Current();
    static TweenEngine* Find();

    void RunPhase(FramePhase phase) override;

    // A new tween of the given kind, playing, with the defaults; target may be null for value tweens.
    Tween Create(TweenKind kind, Object* target, void* typed);
    // The live slot behind a handle, or nullptr once its tween is killed.
    TweenSlot* Resolve(uint32_t slot, uint32_t id);
    TweenSlot* Resolve(const Tween& handle) { return Resolve(handle._slot, handle._id); }
    TweenDetail& Detail(const TweenSlot& tween) { return DetailAt(tween.Index); }

    // By target: the number of tweens affected.
    int Kill(const Object& target, bool complete = false);
    int Pause(const Object& target);
    int Play(const Object& target);
    void KillAll();
    // Tweens not yet killed.
    int ActiveCount() const;
    // Grows the pool ahead of a burst of tweens, so the burst does not allocate.
    void Reserve(int count);

    void Kill(TweenSlot& tween, bool complete);
    void Complete(TweenSlot& tween);
    void Restart(TweenSlot& tween, bool includeDelay);
    void Rewind(TweenSlot& tween);
    void SetDelay(TweenSlot& tween, float seconds);
    void SetLoops(TweenSlot& tween, int loops, LoopType loopType);

    // Back to the house defaults (out-quadratic ease, auto-kill, restart loops).
    void ResetDefaults() { Defaults = TweenDefaults{}; }
    TweenDefaults Defaults;

private:
    static constexpr uint32_t ChunkSize = 1024;

    TweenSlot& SlotAt(uint32_t index) { return _slots[index / ChunkSize][index % ChunkSize]; }
    TweenDetail& DetailAt(uint32_t index) { return _details[index / ChunkSize][index % ChunkSize]; }
    // Its target or its link is gone (a tween with neither never is).
    bool TargetGone(const TweenSlot& tween);
    // The object is the tween's target or its link.
    bool Belongs(const TweenSlot& tween, const Object& object);
    int SetPlaying(const Object& target, bool playing);
    void SetCompletedLoops(TweenSlot& tween, TweenDetail& detail, int32_t loops);
    void Advance(TweenSlot& tween, float delta);
    void EnsureStarted(TweenSlot& tween);
    // Writes the value at a loop position in [0, 1] to the target (before easing and direction).
    void Apply(TweenSlot& tween, float position);
    void ApplyShake(TweenSlot& tween, TweenDetail& detail, float position);
    void Finish(TweenSlot& tween);
    void Compact();
    // The batch: in-place float tweens that are simply running (no delay, target, callback, snapping or
    // real time) are stepped from the batch's arrays instead of the pool. Any operation on one of them
    // first takes it back out.
    bool FitsBatch(const TweenSlot& tween) const;
    void EnterBatch(TweenSlot& tween);
    void LeaveBatch(TweenSlot& tween);
    void RunBatch(float delta);

    Runtime& _runtime;
    std::vector<std::unique_ptr<TweenSlot[]>> _slots;
    std::vector<std::unique_ptr<TweenDetail[]>> _details;
    std::vector<uint32_t> _free;
    // Slot indices of the tweens outside the batch, in the order they update: the order they were made in,
    // except that a tween back from the batch joins the end.
    std::vector<uint32_t> _active;
    TweenBatch _batch;
    // Batch members whose loop ended this frame; they finish through the pool.
    std::vector<uint32_t> _batchEnded;
    bool _needsCompact = false;
    bool _updating = false;
};

} // namespace Engine
