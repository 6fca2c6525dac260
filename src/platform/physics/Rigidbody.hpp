// A body moved by the physics step: velocity with drag, gravity, kinematic moves and frozen axes. Its
// pose is its object's world pose, so moving the transform moves the body.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"

namespace Engine {

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Behaviour {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;
    PELLO_CLONEABLE(Rigidbody)

    Vector3 GetPosition() const;
    // Teleports at once.
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    // Moves the body to a world pose in the next physics step; the way kinematic bodies and tweens move
    // it, so the overlaps along the way are noticed in that step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // World units per second.
    Vector3 Velocity{0, 0, 0};
    // Radians per second about world axes.
    Vector3 AngularVelocity{0, 0, 0};
    // Fraction of the speed lost per second: each step v <- v * max(0, 1 - drag * step).
    float Drag = 0;
    float AngularDrag = 0.05f;
    // Only relative masses matter: two dynamic bodies pushed apart move in inverse proportion to them.
    float Mass = 1;
    bool UseGravity = true;
    // A kinematic body moves only through MovePosition / MoveRotation and is never pushed.
    bool IsKinematic = false;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::optional<Vector3> _pendingPosition;
    std::optional<Quaternion> _pendingRotation;
};

} // namespace Engine
