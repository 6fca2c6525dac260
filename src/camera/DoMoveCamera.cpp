/*
 * Flies the camera with two tweens of equal length, one for position and one for tilt, then puts
 * it back and has the manager above it change to step two. The starting pose is taken when the
 * component is first enabled, which must come before any flight.
 */
#include "camera/DoMoveCamera.hpp"

#include "camera/CameraAndLightManager.hpp"
#include "core/LevelAttempt.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/tween/Tweens.hpp"

DoMoveCamera::DoMoveCamera(Setup setup) : _destiniy(setup.Destiniy) {}

void DoMoveCamera::OnEnable() {
    // Enabling again keeps the first pose, since the camera could by then be partway through a
    // flight.
    if (_poseTaken)
        return;
    _poseTaken = true;
    pos = GetTransform().GetLocalPosition();
    rot = GetTransform().GetLocalRotation();
}

void DoMoveCamera::StartMovement() {
    Engine::Transform& own = GetTransform();
    // The destination's local position becomes this object's own, so the two need the same parent
    // space for the flight to end there.
    if (Engine::Transform* destination = _destiniy.Get())
        LevelAttempt::Own(
            Engine::Tweens::LocalMove(own, destination->GetLocalPosition(), FlightDuration, false));
    else
        Engine::Log::Error("[CAMERA] The camera flight on '" + GetGameObject().GetName() +
                           "' has no destination; it only tilts");
    Engine::Ref<DoMoveCamera> self(this);
    // The tilt carries the completion call because it runs even without a destination.
    LevelAttempt::Own(
        Engine::Tweens::LocalRotate(own, Engine::Vector3(TiltDegrees, 0.0f, 0.0f), FlightDuration)
            .SetRelative()
            .OnComplete([self] {
                if (DoMoveCamera* flight = self.Get())
                    flight->FinishFlight();
            }));
    // A flight cut short by a restart leaves the camera where the level begins.
    LevelAttempt::AtEnd([self] {
        if (DoMoveCamera* flight = self.Get()) {
            flight->GetTransform().SetLocalPosition(flight->pos);
            flight->GetTransform().SetLocalRotation(flight->rot);
        }
    });
}

void DoMoveCamera::FinishFlight() {
    CameraAndLightManager* director = GetGameObject().GetComponentInParent<CameraAndLightManager>();
    RestorePose();
    if (director != nullptr)
        director->StepTwoSwitchFromCameraAnimation();
}

void DoMoveCamera::RestorePose() {
    Engine::Log::Info("Reset");
    GetTransform().SetLocalPosition(pos);
    GetTransform().SetLocalRotation(rot);
}
