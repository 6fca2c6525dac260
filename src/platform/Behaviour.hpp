// A component that can be switched on and off and takes part in the engine's creation and enable steps.
#pragma once

#include "platform/Component.hpp"

namespace Engine {

class Behaviour : public Component {
public:
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // True once the engine (or the component itself through a direct call) has run the creation step.
    bool HasAwoken() const { return _awoken; }

    // Steps the engine runs; public so that every engine system can deliver them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}

private:
    friend class Runtime;
    bool _enabled = true;
    bool _awoken = false;
    // Whether OnEnable ran last (and OnDisable has not run since).
    bool _enableNotified = false;
};

} // namespace Engine
