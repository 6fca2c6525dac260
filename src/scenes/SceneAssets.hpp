// The meshes, materials and sprites the scene builders make, kept for the whole run since renderers only
// refer to them. Each is made once per name, so loading a scene again reuses what the last load made.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Math.hpp"
#include "platform/Runtime.hpp"

namespace Engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Sprite;
class Texture;
} // namespace Engine

namespace Pello {

class SceneAssets final : public Engine::RuntimeService {
public:
    explicit SceneAssets(Engine::Runtime& runtime);
    ~SceneAssets() override;

    static SceneAssets& Current();

    // The mesh made under that name, made now by make when there is none.
    Engine::Mesh& MeshOf(const std::string& name, const std::function<Engine::Mesh()>& make);
    // A mesh renderer on the object drawing the named mesh (made by make on first use) in the material.
    static Engine::MeshRenderer& Draw(Engine::GameObject& object, const std::string& meshName,
                                      const std::function<Engine::Mesh()>& make, Engine::Material* material);
    // A registry material (through the run's material library); nullptr with an error line when the
    // registry has no such name.
    Engine::Material* NamedMaterial(const std::string& registryName);
    // A plain material of the scene's own, by name; the colour of its first making stays.
    Engine::Material& PlainMaterial(const std::string& name, Engine::Color color);
    // The whole registry picture as a sprite; nullptr when the picture cannot be drawn (the picture
    // library has logged why).
    Engine::Sprite* PictureSprite(const std::string& pictureName);
    // The whole texture as a sprite, made once per texture.
    Engine::Sprite& TextureSprite(Engine::Texture& texture);

private:
    std::map<std::string, std::unique_ptr<Engine::Mesh>> _meshes;
    std::map<std::string, std::unique_ptr<Engine::Material>> _materials;
    std::map<const Engine::Texture*, std::unique_ptr<Engine::Sprite>> _textureSprites;
};

} // namespace Pello
