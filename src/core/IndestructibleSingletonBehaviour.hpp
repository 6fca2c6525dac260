// A single-instance manager that lives for the whole run: its object moves to the root and survives
// scene loads.
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/RectTransform.hpp"

namespace Velto::Core {

template <class T> class IndestructibleSingletonBehaviour : public SingletonBehaviour<T> {
public:
    void Awake() override {
        ReparentToRoot();
        Engine::DontDestroyOnLoad(this->GetGameObject());
        SingletonBehaviour<T>::Awake();
    }

protected:
    IndestructibleSingletonBehaviour() = default;

    // A user-interface element keeps its local layout when detached; anything else keeps its world pose.
    virtual void ReparentToRoot() {
        Engine::Transform& transform = this->GetTransform();
        transform.SetParent(nullptr, !transform.IsRectTransform());
    }
};

} // namespace Velto::Core
