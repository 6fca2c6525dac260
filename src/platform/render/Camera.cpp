/*
 * Converts between world space and screen pixels for a camera, and keeps the camera registered
 * with the RenderWorld service while it is enabled. Both conversions size the view through
 * HalfHeightAt, which is where orthographic and perspective part ways. They use the object's
 * position and rotation but not its scale. Main asks the same service for its choice of camera.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

Camera* Camera::Main() {
    if (!Runtime::HasCurrent())
        return nullptr;
    return Runtime::Current().Service<RenderWorld>().GetMainCamera();
}

float Camera::HalfHeightAt(float distance) const {
    if (Orthographic)
        return OrthographicSize;
    // At 60 degrees and distance 10 this is 10 * tan(30 degrees), about 5.77. A negative distance
    // gives a negative half-height.
    return distance * std::tan(glm::radians(FieldOfView) * 0.5f);
}

Ray Camera::ScreenPointToRay(const Vector2& pixel, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    // Maps the pixel to -1..1 on each axis: x = 600 on an 800-pixel width gives 0.5. An axis
    // without size maps to the centre, which avoids a division by zero.
    const Vector2 ndc(screenSize.x > 0 ? pixel.x / screenSize.x * 2.0f - 1.0f : 0.0f,
                      screenSize.y > 0 ? pixel.y / screenSize.y * 2.0f - 1.0f : 0.0f);
    const Quaternion rotation = transform.GetRotation();
    if (Orthographic) {
        const Vector3 offset(ndc.x * OrthographicSize * aspect, ndc.y * OrthographicSize, NearClipPlane);
        return Ray{transform.GetPosition() + rotation * offset, rotation * Vector3(0, 0, 1)};
    }
    const float halfHeight = HalfHeightAt(NearClipPlane);
    const Vector3 onNearPlane(ndc.x * halfHeight * aspect, ndc.y * halfHeight, NearClipPlane);
    return Ray{transform.GetPosition() + rotation * onNearPlane, glm::normalize(rotation * onNearPlane)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    const Vector3 local = glm::inverse(transform.GetRotation()) * (world - transform.GetPosition());
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    const float halfHeight = HalfHeightAt(local.z);
    // A perspective point level with the camera has no projection, so it gets the screen's centre
    // instead of a division by almost zero.
    if (std::abs(halfHeight) < 1e-12f)
        return {screenSize.x * 0.5f, screenSize.y * 0.5f, local.z};
    const Vector2 ndc(local.x / (halfHeight * aspect), local.y / halfHeight);
    return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (ndc.y + 1.0f) * 0.5f * screenSize.y, local.z};
}

// A setting added to Camera has to be listed here by hand; the defaulted copy constructor picks it
// up by itself.
void Camera::CopyFrom(const Camera& other) {
    FieldOfView = other.FieldOfView;
    NearClipPlane = other.NearClipPlane;
    FarClipPlane = other.FarClipPlane;
    BackgroundColor = other.BackgroundColor;
    Orthographic = other.Orthographic;
    OrthographicSize = other.OrthographicSize;
    Depth = other.Depth;
}

void Camera::OnEnable() {
    Runtime::Current().Service<RenderWorld>().Add(*this);
}

void Camera::OnDisable() {
    LeaveRegistry<RenderWorld>(*this);
}

} // namespace Engine
