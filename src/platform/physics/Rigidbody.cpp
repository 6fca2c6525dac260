/*
 * Passes a body's pose straight through to its transform and queues moves that
 * PhysicsWorld::Integrate uses up. The body is in the world's list only while enabled.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace Engine {

Vector3 Rigidbody::GetPosition() const {
    return GetTransform().GetPosition();
}

void Rigidbody::SetPosition(const Vector3& position) {
    // A move still queued would override this teleport in the next step.
    _pendingPosition.reset();
    GetTransform().SetPosition(position);
}

Quaternion Rigidbody::GetRotation() const {
    return GetTransform().GetRotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    _pendingRotation.reset();
    GetTransform().SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A later call before the step replaces this one.
    _pendingPosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _pendingRotation = rotation;
}

void Rigidbody::OnEnable() {
    Runtime::Current().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // The runtime or its physics world may be absent at teardown, so both are checked.
    if (Runtime::HasCurrent())
        if (auto* world = Runtime::Current().FindService<PhysicsWorld>())
            world->RemoveBody(*this);
}

} // namespace Engine
