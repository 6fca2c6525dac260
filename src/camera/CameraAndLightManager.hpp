// Shows one camera-and-light set-up per painting step and hands over from step one's camera flight to
// step two.
#pragma once

#include <vector>

#include "core/SingletonBehaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

class CameraAndLightManager : public Velto::Core::SingletonBehaviour<CameraAndLightManager> {
public:
    // Scene data: entry n - 1 is the set-up of step n.
    struct Setup {
        std::vector<Engine::Ref<Engine::GameObject>> StepsCameraAndLight;
    };

    CameraAndLightManager() = default;
    explicit CameraAndLightManager(Setup setup);

    // Shows the set-up of that step (counted from 1) and hides every other one; a step beyond the list
    // logs an error and changes nothing.
    void SetCameraAndLight(int stepNumber);
    // Starts the flight of the first active DoMoveCamera at or below this object, if there is one; with
    // reset, the step-one set-up's object also takes the pose its camera had at creation.
    void StepOneCameraAnimation(bool reset);
    // The end of the flight: step two's set-up is shown and CameraEvents announces it, so the interface
    // moves on to step two.
    void StepTwoSwitchFromCameraAnimation();

    void SetSteps(std::vector<Engine::Ref<Engine::GameObject>> steps) {
        _stepsCameraAndLight = std::move(steps);
    }
    Engine::Vector3 GetCameraStepOnePosition() const { return _cameraStepOnePosition; }
    Engine::Quaternion GetCameraStepOneRotation() const { return _cameraStepOneRotation; }

protected:
    void OnSingletonAwake() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> _stepsCameraAndLight;
    // Local pose of the step-one camera when this component was created.
    Engine::Vector3 _cameraStepOnePosition{0};
    Engine::Quaternion _cameraStepOneRotation{1, 0, 0, 0};
};
