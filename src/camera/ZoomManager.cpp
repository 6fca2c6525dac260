/*
 * Plays a short camera effect while chromatic aberration is switched on: a field-of-view zoom or a
 * position shake, chosen by the scene data. SetCamera has to run before StartZoom, because until
 * then the references are empty and the routine only waits out its time.
 */
#include "camera/ZoomManager.hpp"

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/tween/Tweens.hpp"

ZoomManager::ZoomManager(Setup setup)
    : _useZoom(setup.UseZoom), _zoomAmount(setup.ZoomAmount), _zoomDuration(setup.ZoomDuration),
      _bigShakeDuration(setup.BigShakeDuration), _bigShakeAmount(setup.BigShakeAmount),
      _smallShakeDuration(setup.SmallShakeDuration), _smallShakeAmount(setup.SmallShakeAmount) {}

void ZoomManager::SetCamera() {
    _camera = Engine::Camera::Main();
    Engine::PostProcessVolume* volume = GetGameObject().GetComponent<Engine::PostProcessVolume>();
    _postProcessVolume = volume;
}

Engine::Camera* ZoomManager::GetCamera() const {
    return _camera.Get();
}

Engine::ChromaticAberration* ZoomManager::GetChromaticAberration() const {
    Engine::PostProcessVolume* volume = _postProcessVolume.Get();
    return volume != nullptr ? volume->GetProfile().TryGetSettings<Engine::ChromaticAberration>() : nullptr;
}

void ZoomManager::SetAberration(bool enabled) const {
    if (Engine::ChromaticAberration* aberration = GetChromaticAberration())
        aberration->Enabled = enabled;
}

Engine::Routine ZoomManager::StartZoom(bool bigShake) {
    SetAberration(true);
    if (_useZoom) {
        // The negative sign comes first, so the view narrows and then widens. With the default 0.1
        // degrees and 0.1 seconds, a steady 60 frames per second gives about six steps, or 0.6
        // degrees, per phase.
        for (float sign : {-1.0f, 1.0f}) {
            float phaseStart = Engine::Time::GetTime();
            while (Engine::Time::GetTime() - phaseStart < _zoomDuration) {
                // Looked up again each frame, since the camera may disappear while the routine is
                // suspended.
                if (Engine::Camera* camera = _camera.Get())
                    camera->FieldOfView += sign * _zoomAmount;
                co_await Engine::WaitForNextFrame{};
            }
        }
        SetAberration(false);
        co_return;
    }
    // The big or small choice matters only here; the zoom branch ignores it.
    float duration = bigShake ? _bigShakeDuration : _smallShakeDuration;
    if (Engine::Camera* camera = _camera.Get())
        Engine::Tweens::ShakePosition(camera->GetTransform(), duration,
                                      bigShake ? _bigShakeAmount : _smallShakeAmount, 10, 90.0f, false, true);
    // The tween runs by itself, so this wait keeps the aberration on for as long as the shake
    // lasts.
    co_await Engine::WaitForSeconds{duration};
    SetAberration(false);
}
