// A short zoom or shake of the main camera with a chromatic aberration flash; the camera and its effect
// settings are looked up again at every level start.
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Camera;
class ChromaticAberration;
class PostProcessVolume;
} // namespace Engine

class ZoomManager : public Velto::Core::SingletonBehaviour<ZoomManager> {
public:
    // Scene data.
    struct Setup {
        // Zoom the field of view (true) or shake the camera (false).
        bool UseZoom = false;
        float ZoomAmount = 0.1f;   // degrees of field of view per frame
        float ZoomDuration = 0.1f; // seconds of game time, each of the zoom-in and zoom-out phases
        float BigShakeDuration = 0.2f;
        Engine::Vector3 BigShakeAmount{0.1f, 0.1f, 0.1f}; // world units per axis
        float SmallShakeDuration = 0.1f;
        Engine::Vector3 SmallShakeAmount{0.05f, 0.1f, 0.05f};
    };

    ZoomManager() = default;
    explicit ZoomManager(Setup setup);

    // Finds the main camera, the post-processing volume on this object and its chromatic aberration
    // settings (none when the profile has none).
    void SetCamera();
    // The effect; the zoom changes the field of view per frame, so its total follows the frame rate.
    Engine::Routine StartZoom(bool bigShake);

    Engine::Camera* GetCamera() const;
    // The chromatic aberration settings of the volume found by SetCamera, read from its profile at each
    // call so that a profile swapped since then is never written through a stale pointer.
    Engine::ChromaticAberration* GetChromaticAberration() const;

private:
    void SetAberration(bool enabled) const;

    bool _useZoom = false;
    float _zoomAmount = 0.1f;
    float _zoomDuration = 0.1f;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::PostProcessVolume> _postProcessVolume;
    float _bigShakeDuration = 0.2f;
    Engine::Vector3 _bigShakeAmount{0.1f, 0.1f, 0.1f};
    float _smallShakeDuration = 0.1f;
    Engine::Vector3 _smallShakeAmount{0.05f, 0.1f, 0.05f};
};
