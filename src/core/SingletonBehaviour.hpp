// Base of every manager of which exactly one instance may be live: registers the first, destroys later
// duplicates, and finds or creates the instance on first access.
#pragma once

#include <mutex>
#include <string>

#include "core/TypeName.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Objects.hpp"

namespace Velto::Core {

template <class T> class SingletonBehaviour : public Engine::MonoBehaviour {
public:
    // The registered instance; searched for in the loaded scenes, or created on a new object named after
    // the type, while none is registered. The per-type lock is re-entrant, so creation steps and the
    // start-up hook run under it may read Instance again.
    static T& Instance() {
        std::lock_guard lock(_handle);
        if (_instance.IsAbsent()) {
            _instance = Engine::FindFirstObjectOfType<T>();
            if (_instance.IsAbsent()) {
                // Adding the component runs its creation step, which registers it.
                Engine::GameObject::Create(TypeName<T>()).template AddComponent<T>();
            } else if (!_isAwake) {
                // Found before its own creation step ran: run it now, through the virtual slot, so the
                // indestructible variant also moves and marks its object.
                static_cast<SingletonBehaviour&>(*_instance.Get()).Awake();
            }
        }
        return *_instance.Get();
    }
    static bool Exists() { return !_instance.IsAbsent(); }
    static bool IsAwake() { return _isAwake; }

    bool WarnDestruction() const { return _warnDestruction; }

    void Awake() override {
        if (_instance.IsAbsent() || _instance.Get() == this) {
            if (T* self = dynamic_cast<T*>(this)) {
                _instance = self;
                if (_isAwake)
                    return;
                _isAwake = true;
                OnSingletonAwake();
                return;
            }
            SelfDestruct("Error in the inheritance tree: the instance must be of type or derive from T.");
            return;
        }
        SelfDestruct("Multiple instances of '" + TypeName<T>() + "' were found, Self destructing.");
    }

    void OnDestroy() override {
        if (_instance.Get() != this)
            return;
        // The registration is cleared whatever the hook does.
        struct Clear {
            ~Clear() {
                _instance.Reset();
                _isAwake = false;
            }
        } clear;
        OnSingletonDestroy();
    }

protected:
    SingletonBehaviour() = default;
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

    // Editor setting: whether a self-destructing duplicate says so.
    bool _warnDestruction = true;

private:
    void SelfDestruct(const std::string& message) {
        if (_warnDestruction)
            Engine::Log::Warning(message);
        Engine::Destroy(&GetGameObject());
    }

    static inline Engine::Ref<T> _instance;
    static inline bool _isAwake = false;
    static inline std::recursive_mutex _handle;
};

} // namespace Velto::Core
