// Advances every enabled animator once per frame in the animation phase, on scaled game time.
#pragma once

#include <vector>

#include "platform/Ref.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

class Animator;

class AnimatorSystem final : public RuntimeService, public IFrameSystem {
public:
    explicit AnimatorSystem(Runtime& runtime);
    ~AnimatorSystem() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    std::vector<Ref<Animator>> _animators;
    // Reused each frame so a steady frame allocates nothing.
    std::vector<Ref<Animator>> _snapshot;
};

} // namespace Engine
