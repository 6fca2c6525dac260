// What a collision notice tells the receiver about the other side of the contact.
#pragma once

#include "platform/Math.hpp"
#include "platform/physics/Collider.hpp"

namespace Engine {

class GameObject;

// Valid for the duration of the notice that carries it.
struct Collision {
    // The other side's collider and its body (nullptr for a static collider).
    Engine::Collider* Collider = nullptr;
    Engine::Rigidbody* Rigidbody = nullptr;
    // Where the two met, world space.
    Vector3 Point{0, 0, 0};
    // Unit direction from the other collider toward the receiver: the way the receiver was pushed.
    Vector3 Normal{0, 1, 0};
    // Receiver's velocity minus the other's, world units per second, when the contact was found.
    Vector3 RelativeVelocity{0, 0, 0};

    GameObject& GetGameObject() const { return Collider->GetGameObject(); }
};

} // namespace Engine
