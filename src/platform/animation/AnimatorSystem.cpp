/*
 * Keeps weak references to the enabled animators and updates them in the runtime's animation
 * phase. Animators add and remove themselves as they are enabled and disabled, and the system
 * registers with the runtime for exactly its own lifetime.
 */
#include "platform/animation/AnimatorSystem.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"

namespace Engine {

AnimatorSystem::AnimatorSystem(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Animation, *this);
}

AnimatorSystem::~AnimatorSystem() {
    _runtime.RemoveSystem(FramePhase::Animation, *this);
}

void AnimatorSystem::Add(Animator& animator) {
    Ref<Animator> ref(animator);
    // A second entry would advance the animator twice per frame.
    if (std::find(_animators.begin(), _animators.end(), ref) == _animators.end())
        _animators.push_back(ref);
}

void AnimatorSystem::Remove(Animator& animator) {
    const Animator* target = &animator;
    // Entries whose animator no longer exists are cleared out along the way.
    _animators.erase(
        std::remove_if(_animators.begin(), _animators.end(),
                       [&](const Ref<Animator>& ref) { return ref.IsAbsent() || ref == target; }),
        _animators.end());
}

void AnimatorSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Animation)
        return;
    auto delta = static_cast<float>(_runtime.GetClock().DeltaTime());
    // An event may enable or disable animators; the ones present at the start of the phase run.
    _snapshot.assign(_animators.begin(), _animators.end());
    for (const Ref<Animator>& ref : _snapshot) {
        // Checked just before each update, because a handler of an earlier animator may have
        // destroyed or disabled this one.
        Animator* animator = ref.Get();
        if (animator != nullptr && !animator->IsGoingAway() && animator->IsActiveAndEnabled())
            animator->Update(delta);
    }
}

} // namespace Engine
