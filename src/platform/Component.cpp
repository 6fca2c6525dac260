/*
 * Reaches the transform through the owning object, so attachment must come first.
 */
#include "platform/Component.hpp"

#include "platform/GameObject.hpp"

namespace Engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

} // namespace Engine
