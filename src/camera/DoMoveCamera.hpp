// The step-one camera's flight to the canvas: a two-second move and a 62-degree tilt, after which the
// camera returns to its own start pose and the director switches to step two.
#pragma once

#include "platform/Math.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"

class DoMoveCamera : public Engine::MonoBehaviour {
public:
    // Seconds of scaled game time the flight takes.
    static constexpr float FlightDuration = 2.0f;
    // Degrees added about the camera's own local x axis during the flight.
    static constexpr float TiltDegrees = 62.0f;

    // Scene data: the destination, whose local position is the end point of the flight.
    struct Setup {
        Engine::Ref<Engine::Transform> Destiniy;
    };

    DoMoveCamera() = default;
    explicit DoMoveCamera(Setup setup);

    void StartMovement();

    void SetDestination(Engine::Transform& destination) { _destiniy = destination; }
    Engine::Vector3 GetStartPosition() const { return pos; }
    Engine::Quaternion GetStartRotation() const { return rot; }

    void OnEnable() override;

private:
    void RestorePose();
    void FinishFlight();

    Engine::Ref<Engine::Transform> _destiniy;
    // Own local pose when first enabled; the flight always returns here.
    Engine::Vector3 pos{0};
    Engine::Quaternion rot{1, 0, 0, 0};
    bool _poseTaken = false;
};
