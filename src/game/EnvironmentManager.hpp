// Shows the scenery of the level's environment and gives the painting canvas the level's material.
#pragma once

#include <vector>

#include "core/SingletonBehaviour.hpp"
#include "data/EnvironmentType.hpp"
#include "platform/Ref.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine
class EnvironmentObject;

class EnvironmentManager : public Velto::Core::SingletonBehaviour<EnvironmentManager> {
public:
    static constexpr const char* LogTag = "[ENVIRONMENT MANAGER]";

    // Scene data.
    struct Setup {
        // Every scenery object the manager switches, in the order it switches them.
        std::vector<Engine::Ref<EnvironmentObject>> Environments;
        // The painting canvas.
        Engine::Ref<Engine::MeshRenderer> MeshRenderer;
    };

    EnvironmentManager() = default;
    explicit EnvironmentManager(Setup setup);

    // Activates exactly the scenery objects of that environment, in list order; objects already in the
    // right state are not touched, so their enable and disable steps do not run again.
    void SetEnvironment(::EnvironmentType environmentType);
    // Makes the registry's material (through the run's material library) the canvas renderer's material.
    void SetCanvasMaterial(Engine::MaterialHandle canvasMaterial);
    void SetCanvasMaterial(Engine::Material* canvasMaterial);

    // Scene data.
    void SetEnvironments(const std::vector<EnvironmentObject*>& environments);
    void AddEnvironment(EnvironmentObject& environment);
    void SetMeshRenderer(Engine::MeshRenderer* meshRenderer);
    Engine::MeshRenderer* GetMeshRenderer() const;

private:
    std::vector<Engine::Ref<EnvironmentObject>> _environments;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
};
