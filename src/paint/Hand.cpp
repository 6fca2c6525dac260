/*
 * Reacts to the triggers and collisions the hand meets, mostly by layer name, and moves its body
 * back to a remembered point. Awake must run first, as it finds the body and reads the drag
 * settings. _moveToSpringPoint ties the movement together: the spring routine raises it and loops
 * while it holds, and ToggleSpringMovement or ReturnTo clears it.
 */
#include "paint/Hand.hpp"

#include "audio/GameSounds.hpp"
#include "game/GameManager.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Routine.hpp"
#include "platform/Transform.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/tween/Tweens.hpp"
#include "ui/UIManager.hpp"

namespace {

// Layers are matched by name, so renaming one in the project ends the reaction to it without any
// error here.
bool IsOnLayer(const Engine::GameObject& object, const char* layerName) {
    return Engine::LayerMask::LayerToName(object.Layer) == layerName;
}

} // namespace

Hand::Hand(Setup setup)
    : _paintHaptic(setup.PaintHaptic), _handAnimators(std::move(setup.HandAnimators)),
      _handSpringMotionDuration(setup.HandSpringMotionDuration) {}

void Hand::Awake() {
    _rigidbody = GetGameObject().GetComponent<Engine::Rigidbody>();
    PaintManager& paint = PaintManager::Instance();
    // Copied once and replacing the field defaults, so later changes in PaintManager do not reach
    // this hand.
    _maxDrag = paint.GetHandMaxDrag();
    _dragIncrement = paint.GetHandDragIncrement();
    _lastSpringPoint = Engine::Vector3(0.0f, 0.0f, 0.0f);
}

void Hand::ResetSinkStatus() {
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->Drag = 0.0f;
        body->AngularDrag = 0.0f;
    }
}

void Hand::SetAnimators(bool active) {
    for (const auto& animatorRef : _handAnimators) {
        Engine::Animator* animator = animatorRef.Get();
        if (animator == nullptr)
            continue;
        animator->SetBool("StopMoving", !active);
        if (active)
            animator->Play("IdleHand", -1, 0.0f);
    }
}

void Hand::MoveToSpringPoint() {
    StartRoutine(MoveHandToSpringPoint());
}

// Passing false lets the routine leave its loop and pause the tween; passing true starts no
// routine by itself.
void Hand::ToggleSpringMovement(bool active) {
    _moveToSpringPoint = active;
}

// The flag is cleared here because a stopped routine never reaches its own clean-up. The tween is
// killed before the move, or it could drag the body away again.
void Hand::ReturnTo(const Engine::Vector3& localPosition) {
    _moveToSpringPoint = false;
    StopAllRoutines();
    Engine::Rigidbody* body = _rigidbody.Get();
    if (body != nullptr)
        Engine::Tweens::Kill(*body);
    GetTransform().SetLocalPosition(localPosition);
    if (body != nullptr) {
        // The body takes a world position, so it is read back from the transform after the local
        // one is set.
        body->SetPosition(GetTransform().GetPosition());
        StopHand();
    }
}

void Hand::StopHand() {
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->Velocity = Engine::Vector3(0.0f, 0.0f, 0.0f);
        body->AngularVelocity = Engine::Vector3(0.0f, 0.0f, 0.0f);
    }
}

void Hand::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    if (IsOnLayer(object, "Paint")) {
        GameManager::Instance().HapticFeedback(_paintHaptic);
        Velto::Audio::GameSounds::PlayInGame(Velto::Audio::GameSounds::Splash);
    }
    if (IsOnLayer(object, "Limit"))
        StopHand();
    if (IsOnLayer(object, "StepTwoTrigger"))
        Velto::UI::UIManager::Instance().EnableStepTwoButton(true);
    if (IsOnLayer(object, "SpeedReduction")) {
        if (Engine::Rigidbody* body = _rigidbody.Get()) {
            // Overlapping zones add up to the limit: with an increment of 6 and a limit of 45, a
            // body at 42 goes to 48 and is held at 45.
            body->Drag += _dragIncrement;
            body->AngularDrag += _dragIncrement;
            if (body->Drag > _maxDrag) {
                body->Drag = _maxDrag;
                body->AngularDrag = _maxDrag;
            }
        }
    }
    if (object.CompareTag("SpringPoint"))
        _lastSpringPoint = object.GetTransform().GetPosition();
}

void Hand::OnTriggerExit(Engine::Collider& other) {
    if (!IsOnLayer(other.GetGameObject(), "SpeedReduction"))
        return;
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->Drag -= _dragIncrement;
        body->AngularDrag -= _dragIncrement;
        // The limit on entry can make exits subtract more than was added: eight zones reach 45,
        // eight exits give -3, held at 0.
        if (body->Drag < 0.0f) {
            body->Drag = 0.0f;
            body->AngularDrag = 0.0f;
        }
    }
}

void Hand::OnCollisionEnter(const Engine::Collision& collision) {
    // The null test comes first so that the object is not asked for when there is no collider.
    if (collision.Collider != nullptr && IsOnLayer(collision.GetGameObject(), "Limit"))
        StopHand();
}

Engine::Routine Hand::MoveHandToSpringPoint() {
    _moveToSpringPoint = true;
    while (_moveToSpringPoint) {
        // The target is read anew each frame, so a spring point touched on the way becomes the new
        // goal.
        if (Engine::Rigidbody* body = _rigidbody.Get())
            Engine::Tweens::BodyMove(*body, _lastSpringPoint, _handSpringMotionDuration, false);
        co_await Engine::WaitForNextFrame{};
    }
    if (Engine::Rigidbody* body = _rigidbody.Get())
        Engine::Tweens::Pause(*body);
    _moveToSpringPoint = false;
    co_await Engine::WaitForNextFrame{};
}
