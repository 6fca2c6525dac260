/*
 * Converts between screen pixels and world space for perspective and orthographic views, and
 * registers enabled cameras with RenderWorld, which Main asks for the main one. Both conversions
 * take the view's half height through the same widening factor for narrow screens, so projecting a
 * point and casting a ray through its pixel agree.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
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

// Framed for 0.5625, a screen of aspect 0.45 gets 0.5625 / 0.45 = 1.25; half height times aspect
// then stays the same, which keeps the width.
float Camera::OpeningFor(float aspect) const {
    if (KeepWidthAtAspect <= 0.0f || aspect <= 0.0f || aspect >= KeepWidthAtAspect)
        return 1.0f;
    return KeepWidthAtAspect / aspect;
}

float Camera::EffectiveFieldOfView(float aspect) const {
    const float field = std::clamp(FieldOfView, 1.0f, 179.0f);
    const float opening = OpeningFor(aspect);
    if (opening == 1.0f)
        return field;
    // The opening scales the tangent, not the angle, because visible height grows with the
    // tangent: 60 degrees opened by 1.25 gives about 71.6, not 75.
    const float halfSlope = std::tan(glm::radians(field) * 0.5f) * opening;
    return std::min(glm::degrees(2.0f * std::atan(halfSlope)), 179.0f);
}

float Camera::EffectiveOrthographicSize(float aspect) const {
    return OrthographicSize * OpeningFor(aspect);
}

float Camera::HalfHeightAt(float distance, float aspect) const {
    if (Orthographic)
        return EffectiveOrthographicSize(aspect);
    return distance * std::tan(glm::radians(EffectiveFieldOfView(aspect)) * 0.5f);
}

Ray Camera::ScreenPointToRay(const Vector2& pixel, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    const Vector2 ndc(screenSize.x > 0 ? pixel.x / screenSize.x * 2.0f - 1.0f : 0.0f,
                      screenSize.y > 0 ? pixel.y / screenSize.y * 2.0f - 1.0f : 0.0f);
    const Quaternion rotation = transform.GetRotation();
    if (Orthographic) {
        const float size = EffectiveOrthographicSize(aspect);
        const Vector3 offset(ndc.x * size * aspect, ndc.y * size, NearClipPlane);
        return Ray{transform.GetPosition() + rotation * offset, rotation * Vector3(0, 0, 1)};
    }
    const float halfHeight = HalfHeightAt(NearClipPlane, aspect);
    // The eye is the origin of this space, so one vector serves as both the start's offset and the
    // direction.
    const Vector3 onNearPlane(ndc.x * halfHeight * aspect, ndc.y * halfHeight, NearClipPlane);
    return Ray{transform.GetPosition() + rotation * onNearPlane, glm::normalize(rotation * onNearPlane)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    const Vector3 local = glm::inverse(transform.GetRotation()) * (world - transform.GetPosition());
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    const float halfHeight = HalfHeightAt(local.z, aspect);
    // In perspective the half height is zero at the camera's own plane, where the division below
    // would fail, so the screen centre is returned. Behind the camera it is negative and mirrors x
    // and y; callers must check z.
    if (std::abs(halfHeight) < 1e-12f)
        return {screenSize.x * 0.5f, screenSize.y * 0.5f, local.z};
    const Vector2 ndc(local.x / (halfHeight * aspect), local.y / halfHeight);
    return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (ndc.y + 1.0f) * 0.5f * screenSize.y, local.z};
}

// A setting added to the class must be added here too, or copies keep their old value.
void Camera::CopyFrom(const Camera& other) {
    FieldOfView = other.FieldOfView;
    KeepWidthAtAspect = other.KeepWidthAtAspect;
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
