// The render model's registry: the enabled renderers, cameras, lights, particle systems and
// post-processing volumes, kept for the drawing backend; it also steps the particles each frame.
#pragma once

#include <vector>

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

class Camera;
class Light;
class ParticleSystem;
class PostProcessVolume;
class Renderer;

class RenderWorld final : public RuntimeService, public IFrameSystem {
public:
    explicit RenderWorld(Runtime& runtime);
    ~RenderWorld() override;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(PostProcessVolume& volume);
    void Remove(PostProcessVolume& volume);

    // In the order they were enabled; only those enabled and active in the hierarchy are listed.
    std::vector<Renderer*> GetRenderers() const;
    std::vector<Camera*> GetCameras() const;

    // The renderers, and likewise the lights, particle systems and volumes, visited in place for the
    // drawing backend's every frame (see RefList::ForEachLive).
    template <class Visit> void ForEachRenderer(Visit&& visit) const { _renderers.ForEachLive(visit); }
    template <class Visit> void ForEachLight(Visit&& visit) const { _lights.ForEachLive(visit); }
    template <class Visit> void ForEachParticleSystem(Visit&& visit) const {
        _particleSystems.ForEachLive(visit);
    }
    template <class Visit> void ForEachVolume(Visit&& visit) const { _volumes.ForEachLive(visit); }

    // The first enabled camera tagged "MainCamera", or nullptr.
    Camera* GetMainCamera() const;

    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    RefList<Renderer> _renderers;
    RefList<Camera> _cameras;
    RefList<Light> _lights;
    RefList<ParticleSystem> _particleSystems;
    RefList<PostProcessVolume> _volumes;
};

} // namespace Engine
