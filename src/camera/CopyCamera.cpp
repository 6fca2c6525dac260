/*
 * Copies the source camera's settings onto the target once, in Awake, so later changes to the
 * source are not followed. When either reference is empty, it logs an error and leaves the target
 * untouched.
 */
#include "camera/CopyCamera.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/render/Camera.hpp"

CopyCamera::CopyCamera(Setup setup) : _sourceCamera(setup.SourceCamera), _targetCamera(setup.TargetCamera) {}

void CopyCamera::Awake() {
    Engine::Camera* source = _sourceCamera.Get();
    Engine::Camera* target = _targetCamera.Get();
    if (source == nullptr || target == nullptr) {
        Engine::Log::Error("[CAMERA] CopyCamera on '" + GetGameObject().GetName() + "' needs a " +
                           (source == nullptr ? "source" : "target") + " camera");
        return;
    }
    target->CopyFrom(*source);
}
