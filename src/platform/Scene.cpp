/*
 * Creates root objects inside a scene and looks objects up by name, root by root.
 */
#include "platform/Scene.hpp"

namespace Engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, TransformKind kind) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, kind));
    _roots.push_back(std::move(object));
    return *_roots.back();
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& root : _roots) {
        // A root is tested before its descendants, so an earlier root's child wins over a later
        // root.
        if (root->GetName() == name)
            return root.get();
        if (GameObject* found = root->FindChild(name))
            return found;
    }
    return nullptr;
}

} // namespace Engine
