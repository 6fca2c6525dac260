// Sweeps a highlight across a button again and again: a random pause, a linear slide to the far side, a
// jump back to the near side, and round again for as long as the object lives.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"
#include "platform/tween/Tween.hpp"

class ShinyButtonEffect : public Engine::MonoBehaviour {
public:
    // Scene data.
    struct Setup {
        // Local x the highlight sweeps to; each later sweep starts from minus this value.
        float Offset = 0;
        // Seconds of scaled game time for one sweep.
        float Speed = 0;
        // Seconds of scaled game time: bounds, both included, of the pause before each sweep.
        float MinDelay = 0;
        float MaxDelay = 0;
    };

    PELLO_CLONEABLE(ShinyButtonEffect)

    ShinyButtonEffect() = default;
    explicit ShinyButtonEffect(Setup setup);

    void Start() override;
    void OnDestroy() override;

    // Scene data: the highlight object that moves.
    Engine::Ref<Engine::Transform> ShinyEffect;

    // A copy starts its own loop; it does not share the original's sweep.
    ShinyButtonEffect(const ShinyButtonEffect& other);

protected:
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void animate(); // NOLINT(readability-identifier-naming): the name the scene bindings know

    float _offset = 0;
    float _speed = 0;
    float _minDelay = 0;
    float _maxDelay = 0;
    // The sweep in flight (or waiting out its pause).
    Engine::Tween _sweep;
};
