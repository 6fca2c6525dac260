/*
 * Caches what the scene builders draw with, so that renderers can hold plain pointers. Meshes and
 * plain materials are kept by name and sprites by texture, each made on the first request and
 * handed out again afterwards. Registry materials and pictures are looked up in their own
 * libraries; only the sprite made round a picture's texture is kept here.
 */
#include "scenes/SceneAssets.hpp"

#include "art/PictureLibrary.hpp"
#include "paint/MaterialLibrary.hpp"
#include "platform/GameObject.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sprite.hpp"

namespace Pello {

SceneAssets::SceneAssets(Engine::Runtime&) {}

// Defined here because deleting the owned meshes, materials and sprites needs their full types,
// which the header only declares.
SceneAssets::~SceneAssets() = default;

SceneAssets& SceneAssets::Current() {
    return Engine::Runtime::Current().Service<SceneAssets>();
}

Engine::Mesh& SceneAssets::MeshOf(const std::string& name, const std::function<Engine::Mesh()>& make) {
    // Indexing adds an empty slot for a new name, filled below. A known name ignores make, so two
    // different shapes must never share a name.
    std::unique_ptr<Engine::Mesh>& mesh = _meshes[name];
    if (mesh == nullptr)
        mesh = std::make_unique<Engine::Mesh>(make());
    return *mesh;
}

Engine::MeshRenderer& SceneAssets::Draw(Engine::GameObject& object, const std::string& meshName,
                                        const std::function<Engine::Mesh()>& make,
                                        Engine::Material* material) {
    return object.AddComponent<Engine::MeshRenderer>(&Current().MeshOf(meshName, make), material);
}

Engine::Material* SceneAssets::NamedMaterial(const std::string& registryName) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    return runtime.Service<MaterialLibrary>().Get(
        runtime.Service<Engine::AssetRegistry>().Find<Engine::MaterialAsset>(registryName));
}

Engine::Material& SceneAssets::PlainMaterial(const std::string& name, Engine::Color color) {
    std::unique_ptr<Engine::Material>& material = _materials[name];
    if (material == nullptr)
        material = std::make_unique<Engine::Material>(name, color);
    return *material;
}

Engine::Sprite* SceneAssets::PictureSprite(const std::string& pictureName) {
    Engine::Texture* texture =
        Engine::Runtime::Current().Service<Velto::Art::PictureLibrary>().Find(pictureName);
    return texture != nullptr ? &TextureSprite(*texture) : nullptr;
}

Engine::Sprite& SceneAssets::TextureSprite(Engine::Texture& texture) {
    // The key is the texture's address, so a texture must stay alive as long as its entry here.
    std::unique_ptr<Engine::Sprite>& sprite = _textureSprites[&texture];
    if (sprite == nullptr)
        sprite = std::make_unique<Engine::Sprite>(texture);
    return *sprite;
}

} // namespace Pello
