// Makes one camera take every setting of another when created.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Camera;
}

class CopyCamera : public Engine::MonoBehaviour {
public:
    // Scene data.
    struct Setup {
        Engine::Ref<Engine::Camera> SourceCamera;
        Engine::Ref<Engine::Camera> TargetCamera;
    };

    CopyCamera() = default;
    explicit CopyCamera(Setup setup);

    void Awake() override;

private:
    Engine::Ref<Engine::Camera> _sourceCamera;
    Engine::Ref<Engine::Camera> _targetCamera;
};
