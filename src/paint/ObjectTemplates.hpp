// The object templates of the asset registry as scene objects to copy: the scene registers a template
// object under its registry name, and the game asks for copies by handle.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Runtime.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

class ObjectTemplates final : public Engine::RuntimeService {
public:
    explicit ObjectTemplates(Engine::Runtime&) {}

    // A later registration of the same name replaces the earlier one.
    void Register(std::string name, Engine::GameObject& original);
    // A copy of the template under parent, keeping the template's local pose; nullptr with an error line
    // naming the template when the handle is none, unknown or has no live object registered.
    Engine::GameObject* Instantiate(Engine::ObjectTemplateHandle handle, Engine::Transform& parent) const;

private:
    std::vector<std::pair<std::string, Engine::Ref<Engine::GameObject>>> _templates;
};
