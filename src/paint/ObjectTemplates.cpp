/*
 * Keeps scene objects under their registry names and copies them on request. A handle is first
 * resolved to a definition in the asset registry, whose name is then looked up among the
 * registered ones. The entries refer to the originals without keeping them alive, so an original
 * can be gone by the time a copy is asked for.
 */
#include "paint/ObjectTemplates.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Objects.hpp"
#include "platform/Transform.hpp"
#include "platform/assets/AssetRegistry.hpp"

void ObjectTemplates::Register(std::string name, Engine::GameObject& original) {
    // Replacing in place keeps each name unique, so Instantiate can stop at its first match.
    for (auto& [existing, object] : _templates)
        if (existing == name) {
            object = original;
            return;
        }
    _templates.emplace_back(std::move(name), original);
}

Engine::GameObject* ObjectTemplates::Instantiate(Engine::ObjectTemplateHandle handle,
                                                 Engine::Transform& parent) const {
    const auto* definition = Engine::Runtime::Current().Service<Engine::AssetRegistry>().Get(handle);
    if (definition == nullptr) {
        Engine::Log::Error("[OBJECT TEMPLATES] No object template behind handle " +
                           std::to_string(handle.GetIndex()) + ".");
        return nullptr;
    }
    for (const auto& [name, object] : _templates) {
        if (name != definition->Name)
            continue;
        const Engine::GameObject* original = object.Get();
        // No second entry can carry this name, so the search ends here and reaches the same error
        // as an unregistered name.
        if (original == nullptr)
            break;
        Engine::GameObject& copy = Engine::Instantiate(*original, &parent);
        // The copy keeps the template's own local pose under its new parent.
        const Engine::Transform& from = original->GetTransform();
        Engine::Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.GetLocalPosition());
        to.SetLocalRotation(from.GetLocalRotation());
        to.SetLocalScale(from.GetLocalScale());
        return &copy;
    }
    Engine::Log::Error("[OBJECT TEMPLATES] No scene object is registered for the template \"" +
                       definition->Name + "\".");
    return nullptr;
}
