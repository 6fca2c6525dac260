// A scene object: a name, an active flag, a transform, components and child objects, all owned here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"

namespace Engine {

class CloneMap;
class Scene;
class RectTransform;

enum class TransformKind { Plain, Rect };

class GameObject final : public Object {
public:
    // A new object at the root of the active scene (creating an empty scene when none is loaded).
    static GameObject& Create(std::string name = "GameObject", TransformKind kind = TransformKind::Plain);
    GameObject& CreateChild(std::string name, TransformKind kind = TransformKind::Plain);
    ~GameObject() override;

    // Adds a component. On an object active in the hierarchy its creation and enable steps run at once,
    // unless the object belongs to a scene that is still being built (then they run when the build ends).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&](T& typed) { found.push_back(&typed); });
        return found;
    }
    // The components of type T, visited in place, for checks that run every frame. Components the visit
    // adds are not visited; a visit must not destroy components at once.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        for (size_t i = 0, count = _components.size(); i < count && i < _components.size(); ++i)
            if (auto* typed = dynamic_cast<T*>(_components[i].get()))
                visit(*typed);
    }
    // Searches this object and its descendants, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy())
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy())
            return;
        ForEachComponent<T>([&](T& own) { found.push_back(&own); });
        for (const auto& child : _children)
            child->GetComponentsInChildren<T>(found, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->_parent)
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Transform& GetTransform() const { return *_transform; }
    RectTransform* GetRectTransform() const;

    void SetActive(bool active);
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }

    Scene* GetScene() const { return _scene; }
    GameObject* GetParent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    // Depth-first search of the descendants by name.
    GameObject* FindChild(std::string_view name) const;

    bool CompareTag(std::string_view tag) const { return Tag == tag; }

    // Tag and layer, read by physics queries and the game's trigger handlers.
    std::string Tag = "Untagged";
    int Layer = 0;

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;

    GameObject(std::string name, Scene& scene, TransformKind kind);
    // Copies the tree, recording every original and its copy in the map.
    GameObject(const GameObject& other, Scene& scene, CloneMap& map);

    // The list that owns this object: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    void Reparent(GameObject* newParent, int siblingIndex);
    void SetSceneRecursive(Scene& scene);
    void RefreshActiveInHierarchy();
    void MarkRecursive();

    Scene* _scene;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _tearingDown = false;
};

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

// Scene fields may name an object that is already gone; switching it is then nothing to do.
inline void SetActiveIfLive(const Ref<GameObject>& object, bool active) {
    if (GameObject* live = object.Get())
        live->SetActive(active);
}

} // namespace Engine
