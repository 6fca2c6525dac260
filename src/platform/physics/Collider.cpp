/*
 * Ties a collider to the physics world's list while it is enabled, and finds the rigid body it
 * belongs to.
 */
#include "platform/physics/Collider.hpp"

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace Engine {

Rigidbody* Collider::GetAttachedRigidbody() const {
    // A body that is disabled or going away is passed over, so one higher up may be found instead.
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent())
        if (auto* body = object->GetComponent<Rigidbody>())
            if (body->IsActiveAndEnabled() && !body->IsGoingAway())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    Runtime::Current().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // The runtime or the physics world may already be gone at this point; then there is no list to
    // leave.
    if (Runtime::HasCurrent())
        if (auto* world = Runtime::Current().FindService<PhysicsWorld>())
            world->RemoveCollider(*this);
}

} // namespace Engine
