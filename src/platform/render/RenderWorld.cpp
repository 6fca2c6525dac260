#include "platform/render/RenderWorld.hpp"

#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

#define PELLO_RENDER_WORLD_LIST(Type, list, getter)                                                          \
    void RenderWorld::Add(Type& item) {                                                                      \
        list.Add(item);                                                                                      \
    }                                                                                                        \
    void RenderWorld::Remove(Type& item) {                                                                   \
        list.Remove(item);                                                                                   \
    }                                                                                                        \
    std::vector<Type*> RenderWorld::getter() const {                                                         \
        return list.Live();                                                                                  \
    }

PELLO_RENDER_WORLD_LIST(Renderer, _renderers, GetRenderers)
PELLO_RENDER_WORLD_LIST(Camera, _cameras, GetCameras)
PELLO_RENDER_WORLD_LIST(Light, _lights, GetLights)
PELLO_RENDER_WORLD_LIST(ParticleSystem, _particleSystems, GetParticleSystems)
PELLO_RENDER_WORLD_LIST(PostProcessVolume, _volumes, GetVolumes)
#undef PELLO_RENDER_WORLD_LIST

RenderWorld::RenderWorld(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Render, *this);
}

RenderWorld::~RenderWorld() {
    _runtime.RemoveSystem(FramePhase::Render, *this);
}

Camera* RenderWorld::GetMainCamera() const {
    for (Camera* camera : _cameras.Live())
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(Camera::MainCameraTag))
            return camera;
    return nullptr;
}

void RenderWorld::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Render)
        return;
    const Clock& clock = _runtime.GetClock();
    for (ParticleSystem* system : GetParticleSystems()) {
        if (!system->IsActiveAndEnabled())
            continue;
        system->Simulate(
            static_cast<float>(system->UseUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime()));
    }
}

} // namespace Engine
