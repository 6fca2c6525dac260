// The draggable hand of step one: reacts to the paint, slowing zones, limits, the step-two zone and the
// spring points it meets, and can spring back to the last spring point when the finger lifts.
#pragma once

#include <vector>

#include "haptics/HapticFeedbackType.hpp"
#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Animator;
class Rigidbody;
} // namespace Engine

class Hand : public Engine::MonoBehaviour {
public:
    // Scene data.
    struct Setup {
        HapticFeedbackType PaintHaptic = HapticFeedbackType::ImpactMedium;
        // The hand's idle animations (state "IdleHand", bool parameter "StopMoving").
        std::vector<Engine::Ref<Engine::Animator>> HandAnimators;
        // Seconds of each move tween toward the spring point.
        float HandSpringMotionDuration = 3.0f;
    };

    Hand() = default;
    explicit Hand(Setup setup);

    // Linear and angular drag back to 0.
    void ResetSinkStatus();
    // true: every idle animation plays "IdleHand" from its start; false: they are told to stop moving.
    void SetAnimators(bool active);
    // Starts springing back toward the last spring point touched, until the flag is cleared.
    void MoveToSpringPoint();
    void ToggleSpringMovement(bool active);
    // Puts the hand back at its start (a local position) at rest: no spring-back, no speed, no tween.
    void ReturnTo(const Engine::Vector3& localPosition);

    bool GetSpringMovementStatus() const { return _moveToSpringPoint; }
    Engine::Vector3 GetLastSpringPoint() const { return _lastSpringPoint; }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine MoveHandToSpringPoint();
    void StopHand();

    HapticFeedbackType _paintHaptic = HapticFeedbackType::ImpactMedium;
    std::vector<Engine::Ref<Engine::Animator>> _handAnimators;
    float _handSpringMotionDuration = 3.0f; // seconds
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _maxDrag = 45.0f;
    float _dragIncrement = 6.0f;
    Engine::Vector3 _lastSpringPoint{0.0f, 0.0f, 0.0f}; // world position
    bool _moveToSpringPoint = false;
};
