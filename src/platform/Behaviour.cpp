/*
 * Changes the enabled flag and has the runtime refresh the enable state, but only when the value
 * really differs.
 */
#include "platform/Behaviour.hpp"

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Runtime::Current().RefreshEnableState(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && GetGameObject().IsActiveInHierarchy();
}

} // namespace Engine
