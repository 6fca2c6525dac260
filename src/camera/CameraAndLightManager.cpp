/*
 * Keeps a list of camera-and-light objects, one per step, and switches between them by hiding the
 * whole list before showing one. Step one's camera pose is read once at creation, and a flight
 * found among the children is started on request. When that flight ends, DoMoveCamera calls back
 * here, which changes the set-up to step two and then raises the event.
 */
#include "camera/CameraAndLightManager.hpp"

#include <algorithm>
#include <string>

#include "camera/CameraEvents.hpp"
#include "camera/DoMoveCamera.hpp"
#include "platform/Log.hpp"
#include "platform/render/Camera.hpp"

CameraAndLightManager::CameraAndLightManager(Setup setup)
    : _stepsCameraAndLight(std::move(setup.StepsCameraAndLight)) {}

void CameraAndLightManager::OnSingletonAwake() {
    Engine::GameObject* stepOne = _stepsCameraAndLight.empty() ? nullptr : _stepsCameraAndLight[0].Get();
    Engine::Camera* camera =
        stepOne != nullptr ? stepOne->GetComponentInChildren<Engine::Camera>(true) : nullptr;
    // Without a step-one camera the stored pose keeps its default values.
    if (camera == nullptr)
        return;
    _cameraStepOnePosition = camera->GetTransform().GetLocalPosition();
    _cameraStepOneRotation = camera->GetTransform().GetLocalRotation();
}

void CameraAndLightManager::SetCameraAndLight(int stepNumber) {
    // Both checks come before the hiding, so a refused number leaves the current set-up showing.
    // With two entries, 2 picks index 1 and 3 is refused; an empty list refuses even 1.
    if (stepNumber > static_cast<int>(_stepsCameraAndLight.size())) {
        Engine::Log::Error("Attempting to set a step number higher than the array");
        return;
    }
    if (stepNumber < 1) {
        // Steps count from 1; there is no set-up to show for 0 or below, so nothing is hidden either.
        Engine::Log::Error("Attempting to set a step number below 1: " + std::to_string(stepNumber));
        return;
    }
    for (const Engine::Ref<Engine::GameObject>& setUp : _stepsCameraAndLight)
        if (Engine::GameObject* object = setUp.Get())
            object->SetActive(false);
    if (Engine::GameObject* shown = _stepsCameraAndLight[stepNumber - 1].Get())
        shown->SetActive(true);
}

void CameraAndLightManager::StepOneCameraAnimation(bool reset) {
    std::vector<DoMoveCamera*> flights;
    GetGameObject().GetComponentsInChildren<DoMoveCamera>(flights);
    auto active = std::find_if(flights.begin(), flights.end(),
                               [](const DoMoveCamera* flight) { return flight->IsActiveAndEnabled(); });
    if (active == flights.end())
        return;
    DoMoveCamera* flight = *active;
    flight->StartMovement();
    if (!reset || _stepsCameraAndLight.empty())
        return;
    if (Engine::GameObject* stepOne = _stepsCameraAndLight[0].Get()) {
        stepOne->GetTransform().SetLocalPosition(_cameraStepOnePosition);
        stepOne->GetTransform().SetLocalRotation(_cameraStepOneRotation);
    }
}

void CameraAndLightManager::StepTwoSwitchFromCameraAnimation() {
    // The set-up changes before the event goes out, so handlers run with step two's already in
    // place.
    SetCameraAndLight(2);
    CameraEvents::TriggerOnStepTwoCameraReached();
    StepOneCameraAnimation(true);
}
