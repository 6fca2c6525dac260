#include "paint/MaterialLibrary.hpp"

#include "art/PictureLibrary.hpp"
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
    auto material = std::make_unique<Engine::Material>(definition->Name, definition->Tint);
    // A patterned material draws its picture once for the run; the picture library reports a name it
    // cannot draw, and the material then keeps its plain tint.
    if (!definition->TextureName.empty())
        material->SetMainTexture(
            Engine::Runtime::Current().Service<Velto::Art::PictureLibrary>().Find(definition->TextureName));
    _materials.push_back(std::move(material));
    return _materials.back().get();
}
