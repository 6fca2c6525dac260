// The materials of the asset registry as render materials, made on first use and kept for the run, since
// renderers only refer to the shared ones.
#pragma once

#include <memory>
#include <vector>

#include "platform/Runtime.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Engine {
class Material;
}

class MaterialLibrary final : public Engine::RuntimeService {
public:
    explicit MaterialLibrary(Engine::Runtime&);
    ~MaterialLibrary() override;

    // The material of a registry entry, tinted as defined; nullptr for a none or unknown handle.
    Engine::Material* Get(Engine::MaterialHandle handle);

private:
    std::vector<std::unique_ptr<Engine::Material>> _materials;
};
