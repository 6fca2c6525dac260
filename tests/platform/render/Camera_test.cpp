/*
 * Checks how Camera picks the main camera, converts between pixels and world rays, adapts its view
 * to the screen's shape and copies settings, and how post-process volumes own their profiles. The
 * projection tests pass the screen size into each call, so no window size matters. Most
 * expectations come from round trips or from tangents worked out beside the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessVolume.hpp"

using namespace Engine;

namespace {

using CameraTest = EngineTest;

// Sets the tag before adding the component, so a tagged camera carries its tag from the moment it
// exists. The object keeps the camera; callers only borrow the reference.
Camera& MakeCamera(const char* name, bool tagged) {
    GameObject& object = GameObject::Create(name);
    if (tagged)
        object.Tag = Camera::MainCameraTag;
    return object.AddComponent<Camera>();
}

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera("untagged", false);
    Camera& first = MakeCamera("first", true);
    Camera& second = MakeCamera("second", true);
    (void)untagged;
    // The untagged camera was created first and is enabled, yet it is passed over, so the tag
    // filters before creation order counts.
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "re-enabling puts a camera after those already enabled";

    // The component itself stays enabled here; an inactive object is enough to take its camera out
    // of the choice, and first, now behind second, moves up.
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The tag is changed without toggling the camera, so Main has to notice it by the next call.
    // With second still inactive, nothing is left to return.
    first.GetGameObject().Tag = "Untagged";
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, CentrePixelRayRunsAlongTheViewAxisFromTheNearPlane) {
    Camera& camera = MakeCamera("cam", true);
    camera.GetTransform().SetPosition({1, 2, 3});
    camera.GetTransform().SetEulerAngles({90, 0, 0});
    const Vector2 screen(720, 1280);

    const Ray ray = camera.ScreenPointToRay(screen * 0.5f, screen);
    const Vector3 forward = camera.GetTransform().Forward();
    EXPECT_NEAR(glm::length(ray.Direction - forward), 0.0f, 1e-5f);
    // The ray starts on the near plane, NearClipPlane units ahead of the camera, and not at the
    // camera's own position.
    EXPECT_NEAR(glm::length(ray.Origin - (Vector3(1, 2, 3) + forward * camera.NearClipPlane)), 0.0f, 1e-5f);
    EXPECT_NEAR(ray.Direction.y, -1.0f, 1e-5f) << "90 degrees about x looks straight down";
}

TEST_F(CameraTest, ScreenPointsAndRaysAreInverse) {
    Camera& camera = MakeCamera("cam", true);
    camera.FieldOfView = 50;
    camera.GetTransform().SetPosition({0, 5, -4});
    camera.GetTransform().SetEulerAngles({50, 10, 0});
    const Vector2 screen(720, 1280);

    struct Case {
        Vector2 Pixel;
    };
    // Two opposite corners and two off-centre pixels, so a flipped or swapped axis cannot cancel
    // out as it would at the centre.
    for (const Case& c : {Case{{0, 0}}, Case{{720, 1280}}, Case{{100, 900}}, Case{{600, 40}}}) {
        const Ray ray = camera.ScreenPointToRay(c.Pixel, screen);
        // Any distance along the ray should project back to the same pixel; 7.5 is one sample in
        // front of the camera.
        const Vector3 point = ray.GetPoint(7.5f);
        const Vector3 back = camera.WorldToScreenPoint(point, screen);
        EXPECT_NEAR(back.x, c.Pixel.x, 1e-2f);
        EXPECT_NEAR(back.y, c.Pixel.y, 1e-2f);
        EXPECT_GT(back.z, 0.0f);
    }
    // Top of the view: a point above the axis lands in the upper half of the screen.
    const Vector3 above = camera.GetTransform().GetPosition() + camera.GetTransform().Forward() * 5.0f +
                          camera.GetTransform().Up() * 1.0f;
    // Screen y grows upwards: 640 is the middle of the 1280 pixel height, and a point above the
    // axis must exceed it.
    EXPECT_GT(camera.WorldToScreenPoint(above, screen).y, 640.0f);
    // A point one unit behind the camera gets a negative z, which is how callers can tell it from
    // one in front.
    EXPECT_LT(
        camera
            .WorldToScreenPoint(camera.GetTransform().GetPosition() - camera.GetTransform().Forward(), screen)
            .z,
        0.0f);
}

TEST_F(CameraTest, AViewFramedForPortraitKeepsItsWidthOnTallerScreensAndItsHeightOnWiderOnes) {
    Camera& camera = MakeCamera("cam", true);
    camera.FieldOfView = 50;
    camera.KeepWidthAtAspect = 9.0f / 16.0f;
    // Half the view's width at unit distance on the portrait phone.
    const float portraitHalfWidth = std::tan(glm::radians(25.0f)) * 9.0f / 16.0f;
    struct Case {
        Vector2 Screen;
        float HalfWidth;
    };
    // 1170x2532 has aspect 0.462, narrower than the framed 0.5625, so the half width stays at
    // tan(25°) * 0.5625, about 0.262, and the vertical field opens to about 59 degrees. 1280x720
    // is wider than the frame, so the field stays at 50 and the half width grows to about 0.829.
    for (const Case& c : {Case{{720, 1280}, portraitHalfWidth}, Case{{1170, 2532}, portraitHalfWidth},
                          Case{{390, 844}, portraitHalfWidth},
                          Case{{1280, 720}, std::tan(glm::radians(25.0f)) * 1280.0f / 720.0f}}) {
        SCOPED_TRACE(testing::Message() << c.Screen.x << "x" << c.Screen.y);
        // The right edge's ray, at unit distance ahead.
        const Ray edge = camera.ScreenPointToRay({c.Screen.x, c.Screen.y * 0.5f}, c.Screen);
        // The camera is never turned in this test, so z is the forward axis and x / z is the half
        // width at unit distance whatever the length of the direction.
        EXPECT_NEAR(edge.Direction.x / edge.Direction.z, c.HalfWidth, 1e-4f);
        const float aspect = c.Screen.x / c.Screen.y;
        // The same half width, reached from the field of view: the tangent of half the vertical
        // angle is the half height, and the aspect turns it into a width.
        EXPECT_NEAR(std::tan(glm::radians(camera.EffectiveFieldOfView(aspect)) * 0.5f) * aspect, c.HalfWidth,
                    1e-4f);
        // The edge pixel's world point projects back onto the edge.
        EXPECT_NEAR(camera.WorldToScreenPoint(edge.GetPoint(6.0f), c.Screen).x, c.Screen.x, 0.05f);
    }
    // Without a framed shape the vertical field holds everywhere.
    camera.KeepWidthAtAspect = 0.0f;
    // The same narrow aspect widened the field above; zero switches the framing off, so the set 50
    // comes back unchanged.
    EXPECT_FLOAT_EQ(camera.EffectiveFieldOfView(1170.0f / 2532.0f), 50.0f);
    // Orthographic views open up the same way.
    camera.Orthographic = true;
    camera.OrthographicSize = 4;
    camera.KeepWidthAtAspect = 0.5f;
    // At aspect 0.25, half the framed 0.5, the size doubles to keep the width: 4 * 0.5 / 0.25 = 8.
    // Aspect 1 is wider than the frame and keeps 4.
    EXPECT_FLOAT_EQ(camera.EffectiveOrthographicSize(0.25f), 8.0f);
    EXPECT_FLOAT_EQ(camera.EffectiveOrthographicSize(1.0f), 4.0f);
}

TEST_F(CameraTest, CopyFromTakesSettingsButNotPoseOrTag) {
    Camera& source = MakeCamera("source", true);
    source.FieldOfView = 35;
    source.NearClipPlane = 0.1f;
    source.FarClipPlane = 80;
    source.BackgroundColor = Color::FromHex("#E2F0CB");
    source.Orthographic = true;
    source.OrthographicSize = 3;
    source.KeepWidthAtAspect = 0.5f;
    // Moves the source off the origin, so a copied pose would show up in the target's position
    // below.
    source.GetTransform().SetPosition({4, 4, 4});
    Camera& target = MakeCamera("target", false);

    target.CopyFrom(source);
    EXPECT_FLOAT_EQ(target.FieldOfView, 35);
    EXPECT_FLOAT_EQ(target.NearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(target.FarClipPlane, 80);
    EXPECT_EQ(target.BackgroundColor, source.BackgroundColor);
    EXPECT_TRUE(target.Orthographic);
    EXPECT_FLOAT_EQ(target.OrthographicSize, 3);
    EXPECT_FLOAT_EQ(target.KeepWidthAtAspect, 0.5f);
    EXPECT_EQ(target.GetTransform().GetPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(target.GetGameObject().Tag, "Untagged");
}

TEST_F(CameraTest, VolumeProfileHoldsChromaticAberrationOnlyWhenAdded) {
    auto& volume = GameObject::Create("volume").AddComponent<PostProcessVolume>();
    EXPECT_EQ(volume.GetProfile().TryGetSettings<ChromaticAberration>(), nullptr);
    auto& aberration = volume.GetProfile().AddSettings<ChromaticAberration>();
    aberration.Intensity = 0.6f;
    EXPECT_EQ(&volume.GetProfile().AddSettings<ChromaticAberration>(), &aberration) << "one of each kind";

    // The new volume takes its own copy of the profile: the 0.6 intensity comes along, but
    // enabling the effect in the copy leaves the first volume's setting off.
    auto& other = GameObject::Create("other").AddComponent<PostProcessVolume>(volume.GetProfile());
    other.GetProfile().TryGetSettings<ChromaticAberration>()->Enabled = true;
    EXPECT_FALSE(aberration.Enabled) << "volumes do not share a profile";
    EXPECT_FLOAT_EQ(other.GetProfile().TryGetSettings<ChromaticAberration>()->Intensity, 0.6f);
}

} // namespace
