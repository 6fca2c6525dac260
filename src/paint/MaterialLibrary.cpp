#include "paint/MaterialLibrary.hpp"

#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Material.hpp"

MaterialLibrary::MaterialLibrary(Engine::Runtime&) {}

MaterialLibrary::~MaterialLibrary() = default;

Engine::Material* MaterialLibrary::Get(Engine::MaterialHandle handle) {
    const auto* definition = Engine::Runtime::Current().Service<Engine::AssetRegistry>().Get(handle);
    if (definition == nullptr)
        return nullptr;
    for (const auto& material : _materials)
        if (material->GetName() == definition->Name)
            return material.get();
    _materials.push_back(std::make_unique<Engine::Material>(definition->Name, definition->Tint));
    return _materials.back().get();
}
