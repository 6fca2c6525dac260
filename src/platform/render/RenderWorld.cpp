/*
 * Holds the registries of what takes part in rendering and advances the particle systems each
 * render phase. Cameras, lights, particle systems and volumes add themselves in OnEnable and leave
 * in OnDisable, with one Add and Remove overload per type. The getters return a vector of pointers
 * built for the caller.
 */
#include "platform/render/RenderWorld.hpp"

#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

void RenderWorld::Add(Renderer& renderer) {
    _renderers.Add(renderer);
}
void RenderWorld::Remove(Renderer& renderer) {
    _renderers.Remove(renderer);
}
std::vector<Renderer*> RenderWorld::GetRenderers() const {
    return _renderers.Live();
}

void RenderWorld::Add(Camera& camera) {
    _cameras.Add(camera);
}
void RenderWorld::Remove(Camera& camera) {
    _cameras.Remove(camera);
}
std::vector<Camera*> RenderWorld::GetCameras() const {
    return _cameras.Live();
}

void RenderWorld::Add(Light& light) {
    _lights.Add(light);
}
void RenderWorld::Remove(Light& light) {
    _lights.Remove(light);
}

void RenderWorld::Add(ParticleSystem& system) {
    _particleSystems.Add(system);
}
void RenderWorld::Remove(ParticleSystem& system) {
    _particleSystems.Remove(system);
}

void RenderWorld::Add(PostProcessVolume& volume) {
    _volumes.Add(volume);
}
void RenderWorld::Remove(PostProcessVolume& volume) {
    _volumes.Remove(volume);
}

// Joins the runtime's render phase; the destructor leaves it with the same phase and object, so
// the runtime must outlive this service.
RenderWorld::RenderWorld(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Render, *this);
}

RenderWorld::~RenderWorld() {
    _runtime.RemoveSystem(FramePhase::Render, *this);
}

Camera* RenderWorld::GetMainCamera() const {
    return _cameras.FindLive([](const Camera& camera) {
        // Being registered isn't enough: the camera must also be active and enabled at the time of
        // the call. The search runs on each call, so a changed tag counts at once.
        return camera.IsActiveAndEnabled() && camera.GetGameObject().CompareTag(Camera::MainCameraTag);
    });
}

void RenderWorld::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render)
        return;
    const Clock& clock = _runtime.GetClock();
    ForEachParticleSystem([&](ParticleSystem& system) {
        // Inactive systems are skipped and their particles stand still. Each system picks its own
        // clock, so one on unscaled time keeps running when the time scale is 0.
        if (system.IsActiveAndEnabled())
            system.Simulate(
                static_cast<float>(system.UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()));
    });
}

} // namespace Engine
