// A loaded scene: a name and the root objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace Engine {

class Scene {
public:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& GetName() const { return _name; }
    int GetHandle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    // While a builder fills the scene, new components wait for their creation step until it is done.
    bool IsBuilding() const { return _building; }

    GameObject& CreateObject(std::string name, TransformKind kind = TransformKind::Plain);
    const std::vector<std::unique_ptr<GameObject>>& GetRootObjects() const { return _roots; }
    // Depth-first search by name over the whole scene.
    GameObject* Find(std::string_view name) const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;

    std::string _name;
    int _handle;
    bool _loaded = false;
    bool _building = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Engine
