// Drags a rigid body with a finger: the finger's screen point is cast from the camera onto a plane (the
// table, y = PlaneHeight, or the plane of a transform) and the body is given the velocity that carries
// it toward that point. Because it moves through velocity, the body's drag slows it (paint is thick).
// A finger that went down on the interface never drags.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/physics/Ray.hpp"

namespace Engine {

class Camera;
class Rigidbody;
class Transform;
struct Touch;

class DragGesture : public MonoBehaviour {
public:
    DragGesture() = default;
    DragGesture(const DragGesture& other) = default;
    PELLO_CLONEABLE(DragGesture)
    void RemapReferences(const CloneMap& map) override;

    bool IsDragging() const { return _fingerId >= 0; }
    // The point on the plane under the finger, as of the last physics step.
    Vector3 GetTargetPoint() const { return _target; }
    // The plane the finger's point is taken on, as it is now.
    Plane GetPlane() const;

    // The dragged body; the one on this object when left empty.
    Ref<Rigidbody> Body;
    // The camera that turns screen points into rays; the main camera when left empty.
    Ref<Engine::Camera> Camera;
    // When set, the drag plane goes through this transform's position, facing along its up axis.
    Ref<Transform> PlaneTransform;
    // World y of the table plane, when there is no PlaneTransform.
    float PlaneHeight = 0;
    // Per second: the body is sent toward the point at this many times its distance per second.
    float FollowRate = 10;
    // World units per second; 0 for no limit.
    float MaxSpeed = 0;
    // Keep the distance between finger and body from the moment the finger goes down, instead of
    // pulling the body's centre under the finger.
    bool KeepGrabOffset = false;

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // The finger this gesture follows, or nullptr when none is down off the interface.
    const Touch* PickFinger() const;
    bool PointOnPlane(const Touch& touch, Vector3& point) const;
    void Release();

    // Finger being followed, or -1.
    int _fingerId = -1;
    Vector3 _grabOffset{0, 0, 0};
    Vector3 _target{0, 0, 0};
};

} // namespace Engine
