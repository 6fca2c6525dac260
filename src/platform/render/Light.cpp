/*
 * Registers a light with the RenderWorld service while it is enabled, and reads its direction from
 * the transform on each call.
 */
#include "platform/render/Light.hpp"

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

Vector3 Light::GetDirection() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    Runtime::Current().Service<RenderWorld>().Add(*this);
}

void Light::OnDisable() {
    LeaveRegistry<RenderWorld>(*this);
}

} // namespace Engine
