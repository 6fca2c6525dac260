// A piece of behaviour or data attached to one scene object.
#pragma once

#include <memory>

#include "platform/Object.hpp"

namespace Engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    template <class T> T* GetComponent() const;

    // True once this component or its object was marked by Destroy (or is being torn down). Marking an
    // object marks every component on it, and a component added to a marked object starts marked.
    bool IsGoingAway() const { return IsMarkedForDestroy(); }

    // Copies for Instantiate. A component that can appear in a template returns a copy of itself; the
    // engine then calls RemapReferences so references into the template can point at the copies.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

// The usual body of Clone for a copyable component type.
#define PELLO_CLONEABLE(Type)                                                                                \
    std::unique_ptr<::Engine::Component> Clone() const override {                                            \
        return std::make_unique<Type>(*this);                                                                \
    }

} // namespace Engine
