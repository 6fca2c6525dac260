#include "platform/Component.hpp"

#include "platform/GameObject.hpp"

namespace Engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

bool Component::IsGoingAway() const {
    return IsMarkedForDestroy() || _gameObject->IsMarkedForDestroy();
}

} // namespace Engine
