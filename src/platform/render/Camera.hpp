// A perspective (or orthographic) view of the world from the object's pose, looking along its forward
// axis (+z). Screen points are in pixels with (0, 0) at the bottom-left corner of the screen.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/physics/Ray.hpp"

namespace Engine {

class Camera : public Behaviour {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other) = default;
    PELLO_CLONEABLE(Camera)

    // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera", in the
    // order the cameras were enabled; nullptr when there is none.
    static Camera* Main();

    // The vertical field of view in degrees the camera shows on a screen of that width over height: its
    // own, opened up on screens narrower than KeepWidthAtAspect so the sides stay in view.
    float EffectiveFieldOfView(float aspect) const;
    // Half the view's height in world units when orthographic, on a screen of that shape.
    float EffectiveOrthographicSize(float aspect) const;

    // The ray from the near plane through a pixel of a screen of the given size in pixels.
    Ray ScreenPointToRay(const Vector2& pixel, const Vector2& screenSize) const;
    // x, y: the pixel the point projects to; z: its distance in front of the camera along the view axis
    // in world units (negative behind the camera).
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;

    // Every setting of the other camera (projection, clipping, clear colour, depth); not its pose, tag
    // or enabled state.
    void CopyFrom(const Camera& other);

    void OnEnable() override;
    void OnDisable() override;

    // Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    // Width over height of the screen the view is framed for (0: none). On a narrower screen the view
    // keeps the width it has at that shape and shows more above and below; on a wider one it keeps its
    // height and shows more at the sides.
    float KeepWidthAtAspect = 0.0f;
    // Clip plane distances in world units.
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    Color BackgroundColor = Color::FromHex("#FFE5D9");
    bool Orthographic = false;
    // Half the view's height in world units, when orthographic.
    float OrthographicSize = 5.0f;
    // Cameras draw in increasing depth.
    float Depth = 0.0f;

private:
    // Half the view's height at that distance in front of the camera, on a screen of that shape.
    float HalfHeightAt(float distance, float aspect) const;
    // How much taller the view is than its own field on a screen of that shape (1: not at all).
    float OpeningFor(float aspect) const;
};

} // namespace Engine
