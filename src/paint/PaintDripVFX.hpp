// The string of paint that stretches from the hand back to the paint it left, thinning with distance and
// time, and then a few drops in the bucket's colour.
#pragma once

#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class LineRenderer;
class ParticleSystem;
} // namespace Engine

class PaintDripVFX : public Engine::MonoBehaviour {
public:
    // Width multipliers at or under this hide the string until the next reset.
    static constexpr float HiddenWidth = 0.005f;

    // Scene data.
    struct Setup {
        // Seconds of stretching before the drip; also the time over which the string thins to nothing.
        // Must be above 0.
        float StretchDuration = 1.0f;
        // Scene units from the line's origin at which the string has thinned to nothing.
        float MaxStretchDistance = 5.0f;
        // Seconds the drip particles stay active.
        float DripDuration = 1.0f;
        // Three points in the line's local space; point 0 keeps the scene's position.
        Engine::Ref<Engine::LineRenderer> LineRenderer;
        Engine::Ref<Engine::ParticleSystem> DripParticles;
    };

    PaintDripVFX() = default;
    explicit PaintDripVFX(Setup setup);

    // Back to rest: full width, visible, string collapsed, routines stopped.
    void Reset();
    // Back to rest as the hand is put back at its start: the trigger exits that move causes leave no
    // string and no drip, until the hand next goes into something.
    void Settle();

    bool GetAnimatingStatus() const { return _isAnimating; }
    bool GetStretchingStatus() const { return _isStretching; }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Routine VFXRoutine();
    void SetColor(const Engine::Color& color);

    float _stretchDuration = 1.0f;    // seconds
    float _maxStretchDistance = 5.0f; // scene units
    float _dripDuration = 1.0f;       // seconds
    Engine::Ref<Engine::LineRenderer> _lineRenderer;
    Engine::Ref<Engine::ParticleSystem> _dripParticles;
    Engine::Vector3 _lastCollisionPos{0.0f, 0.0f, 0.0f}; // world position
    bool _hasTrigger = false;
    // Put back by a reset, not yet in anything since: an exit is the move, not the player leaving paint.
    bool _settled = false;
    bool _isAnimating = false;
    bool _isStretching = false;
    float _initialWidthMultiplier = 1.0f;
    bool _hasInitialWidth = false;
    float _stretchCounter = 0.0f; // seconds of game time
};
