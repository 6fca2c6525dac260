/*
 * Each physics step turns the followed finger into a point on the drag plane and sets the body's
 * velocity toward it. FixedUpdate asks PickFinger for a touch, PointOnPlane for its point, then
 * replaces only the in-plane part of the velocity. _fingerId carries the drag from step to step
 * and is taken only once a point was found. Losing the finger or the point, or being disabled,
 * ends the drag through Release.
 */
#include "platform/gesture/DragGesture.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/input/InputService.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"

namespace Engine {

void DragGesture::Awake() {
    if (!Body.WasSet())
        Body = GetComponent<Rigidbody>();
    if (Body.IsAbsent())
        Log::Error("DragGesture on '" + GetGameObject().GetName() + "' has no rigid body to drag.");
}

void DragGesture::RemapReferences(const CloneMap& map) {
    Body = map.Remap(Body);
    Camera = map.Remap(Camera);
    PlaneTransform = map.Remap(PlaneTransform);
}

Plane DragGesture::GetPlane() const {
    if (const Transform* plane = PlaneTransform.Get())
        return Plane::FromPointNormal(plane->GetPosition(), plane->Up());
    return Plane::FromPointNormal({0, PlaneHeight, 0}, {0, 1, 0});
}

const Touch* DragGesture::PickFinger() const {
    const InputService& input = Runtime::Current().Service<InputService>();
    // While a finger is followed, no other one is considered. When it lifts, the result is nullptr
    // even if a second finger is down, so the old drag is released first and the second finger can
    // start a new one on the next step.
    if (_fingerId >= 0) {
        const Touch* held = input.FindTouch(_fingerId);
        if (held != nullptr && held->Phase != TouchPhase::Ended && held->Phase != TouchPhase::Canceled)
            return held;
        return nullptr;
    }
    // A new drag starts with the first finger that is down and did not go down on the interface.
    for (const Touch& touch : input.Touches())
        if (!touch.BeganOverUI && touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

// Writes point only when it returns true. It fails when there is no camera or the ray misses the
// plane.
bool DragGesture::PointOnPlane(const Touch& touch, Vector3& point) const {
    const Engine::Camera* camera = Camera.WasSet() ? Camera.Get() : Engine::Camera::Main();
    if (camera == nullptr)
        return false;
    const InputService& input = Runtime::Current().Service<InputService>();
    Vector2 screen(static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight()));
    Ray ray = camera->ScreenPointToRay(touch.Position, screen);
    float distance = 0;
    if (!GetPlane().Raycast(ray, distance))
        return false;
    point = ray.GetPoint(distance);
    return true;
}

void DragGesture::FixedUpdate() {
    Rigidbody* body = Body.Get();
    if (body == nullptr)
        return;
    const Touch* finger = PickFinger();
    Vector3 point;
    if (finger == nullptr || !PointOnPlane(*finger, point)) {
        Release();
        return;
    }
    // Runs once per drag, so the offset stays fixed. With KeepGrabOffset, a body at x = 2 grabbed
    // at x = 1.5 gets an offset of 0.5, and a finger at x = 3 then aims it at 3.5.
    if (_fingerId != finger->FingerId) {
        _fingerId = finger->FingerId;
        _grabOffset = KeepGrabOffset ? body->GetPosition() - point : Vector3(0, 0, 0);
    }
    _target = point + _grabOffset;
    // Only the part of the way that lies in the plane: the body keeps its height above the table.
    Vector3 normal = GetPlane().Normal;
    Vector3 way = _target - body->GetPosition();
    way -= normal * glm::dot(way, normal);
    // At a FollowRate of 10, a body 0.5 units away gets a speed of 5; a MaxSpeed of 2 scales that
    // by 0.4 and keeps the direction.
    Vector3 velocity = way * FollowRate;
    float speed = glm::length(velocity);
    if (MaxSpeed > 0 && speed > MaxSpeed)
        velocity *= MaxSpeed / speed;
    // The body's own speed along the normal is put back, so falling or bouncing goes on during a
    // drag.
    body->Velocity = velocity + normal * glm::dot(body->Velocity, normal);
}

void DragGesture::OnDisable() {
    Release();
}

void DragGesture::Release() {
    // FixedUpdate calls this on every step without a usable finger. Without this check a body
    // nobody is dragging would lose its in-plane velocity each time.
    if (_fingerId < 0)
        return;
    _fingerId = -1;
    // Letting go stops the body where it is rather than sending it sliding off the table.
    if (Rigidbody* body = Body.Get()) {
        Vector3 normal = GetPlane().Normal;
        body->Velocity = normal * glm::dot(body->Velocity, normal);
    }
}

} // namespace Engine
