/*
 * Drives a rigid body with simulated touches and checks where it ends up. A camera looking
 * straight down turns world points into pixels, Input::Device feeds those pixels in as fingers,
 * and Runner steps frames so that the gesture can steer the body and the physics can move it.
 * Touches are set before frames are run, and the bodies ignore gravity so that it cannot disturb
 * the drag.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/gesture/DragGesture.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputService.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"

using namespace Engine;

namespace {

// The left strip of the screen is a button bar.
class LeftStripIsUI : public IScreenHitTester {
public:
    bool IsOverUI(Vector2 screenPoint) override { return screenPoint.x < 200; }
};

class DragGestureTest : public EngineTest {
protected:
    DragGestureTest() {
        GameObject& eye = GameObject::Create("Camera");
        eye.Tag = Camera::MainCameraTag;
        eye.GetTransform().SetPosition({0, 10, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});
        View = &eye.AddComponent<Camera>();
        View->Orthographic = true;
        View->OrthographicSize = 8;
        Runtime->Service<InputService>().SetUIHitTester(&Buttons);
        Runtime->Service<PhysicsWorld>();
    }

    Rigidbody& MakeHand(const Vector3& at, float drag = 0) {
        GameObject& hand = GameObject::Create("Hand");
        hand.GetTransform().SetPosition(at);
        auto& body = hand.AddComponent<Rigidbody>();
        body.UseGravity = false;
        body.Drag = drag;
        // Gesture points to the latest hand only; a test that makes two hands has no handle here
        // on the first one's gesture.
        Gesture = &hand.AddComponent<DragGesture>();
        return body;
    }

    // The pixel under which a world point lies.
    Vector2 Pixel(const Vector3& world) const {
        Vector3 screen = View->WorldToScreenPoint(world, {720, 1280});
        return {screen.x, screen.y};
    }

    static void ExpectOnTable(const Vector3& actual, float x, float y, float z, float tolerance = 0.02f) {
        EXPECT_NEAR(actual.x, x, tolerance);
        // Height is held to a much tighter tolerance than x and z, because dragging must not lift
        // or sink the body.
        EXPECT_NEAR(actual.y, y, 1e-5f);
        EXPECT_NEAR(actual.z, z, tolerance);
    }

    LeftStripIsUI Buttons;
    Camera* View = nullptr;
    DragGesture* Gesture = nullptr;
};

TEST_F(DragGestureTest, FollowsTheFingerAcrossTheTableAndStopsWhenLifted) {
    Rigidbody& hand = MakeHand({0, 0.5f, 0});
    Input::Device().Press(0, Pixel({2, 0, 3}));
    Runner->RunSeconds(1.5);
    EXPECT_TRUE(Gesture->IsDragging());
    // The body travels in the table's plane and keeps its own height.
    ExpectOnTable(hand.GetPosition(), 2, 0.5f, 3);
    Input::Device().MoveTo(0, Pixel({-1, 0, -2}));
    Runner->RunSeconds(1.5);
    ExpectOnTable(hand.GetPosition(), -1, 0.5f, -2);

    Input::Device().MoveTo(0, Pixel({4, 0, 0}));
    // Four frames are too few to arrive, so the release catches the hand on its way between x = -1
    // and x = 4.
    Runner->RunFrames(4);
    Input::Device().Release(0);
    Runner->RunFrames(3);
    EXPECT_FALSE(Gesture->IsDragging());
    EXPECT_EQ(hand.Velocity, Vector3(0, 0, 0));
    Vector3 letGo = hand.GetPosition();
    EXPECT_GT(letGo.x, -1.0f);
    EXPECT_LT(letGo.x, 4.0f);
    Runner->RunSeconds(1);
    EXPECT_EQ(hand.GetPosition(), letGo);
}

TEST_F(DragGestureTest, DragSlowsTheBodyByTheStepFactor) {
    // Both hands start at the same point and follow the same finger, so drag is the only
    // difference between them.
    Rigidbody& free = MakeHand({0, 0, 0});
    Rigidbody& inPaint = MakeHand({0, 0, 0}, 20);
    Input::Device().Press(0, Pixel({5, 0, 0}));
    // The first frame's time does not fill a physics step; the second frame takes exactly one.
    Runner->RunFrames(2);
    ASSERT_GT(free.GetPosition().x, 0.0f);
    // With a 0.02 s step and a drag of 20, the damped hand covers 1 - 20 x 0.02 = 0.6 of the free
    // hand's distance.
    EXPECT_NEAR(inPaint.GetPosition().x / free.GetPosition().x, 1 - 20 * 0.02f, 1e-4f);
    Runner->RunSeconds(4);
    ExpectOnTable(inPaint.GetPosition(), 5, 0, 0);
}

TEST_F(DragGestureTest, AFingerThatWentDownOnTheInterfaceNeverDrags) {
    Rigidbody& hand = MakeHand({0, 0, 0});
    // x = 100 lies inside the 200-pixel button strip. Frames run before the move so that the
    // finger is seen going down there.
    Input::Device().Press(0, {100, 640});
    Runner->RunFrames(2);
    Input::Device().MoveTo(0, Pixel({3, 0, 3}));
    Runner->RunSeconds(1);
    EXPECT_FALSE(Gesture->IsDragging());
    EXPECT_EQ(hand.GetPosition(), Vector3(0, 0, 0));
    // A second finger on the open table takes the hand while the first stays on the button.
    Input::Device().Press(1, Pixel({-2, 0, 1}));
    Runner->RunSeconds(1.5);
    ExpectOnTable(hand.GetPosition(), -2, 0, 1);
}

TEST_F(DragGestureTest, KeepsTheGrabOffsetWhenAsked) {
    Rigidbody& hand = MakeHand({1, 0, 1});
    Gesture->KeepGrabOffset = true;
    Gesture->MaxSpeed = 30;
    Input::Device().Press(0, Pixel({0, 0, 0}));
    // The offset must be taken with the finger still at the origin: hand (1, 0, 1) minus finger
    // (0, 0, 0). With the finger at (2, 0, 0) the hand then belongs at (3, 0, 1).
    Runner->RunFrames(3);
    Input::Device().MoveTo(0, Pixel({2, 0, 0}));
    Runner->RunSeconds(1.5);
    ExpectOnTable(hand.GetPosition(), 3, 0, 1);
}

TEST_F(DragGestureTest, APlaneTransformSetsWhereTheFingerPointLies) {
    // In an orthographic view straight down, a pixel gives the same x and z at any height;
    // perspective makes the plane's height matter.
    View->Orthographic = false;
    GameObject& board = GameObject::Create("Board");
    board.GetTransform().SetPosition({0, 2, 0});
    Rigidbody& hand = MakeHand({0, 2, 0});
    Gesture->PlaneTransform = &board.GetTransform();
    Vector2 finger(500, 900);
    Input::Device().Press(0, finger);
    Runner->RunSeconds(1.5);
    Vector3 target = Gesture->GetTargetPoint();
    EXPECT_NEAR(target.y, 2.0f, 1e-4f);
    // Under a perspective camera the point on the raised board is exactly what the finger covers.
    Vector2 seen = Pixel(target);
    EXPECT_NEAR(seen.x, finger.x, 0.05f);
    EXPECT_NEAR(seen.y, finger.y, 0.05f);
    ExpectOnTable(hand.GetPosition(), target.x, 2, target.z);
}

TEST_F(DragGestureTest, WithoutABodyItSaysSoAndDoesNothing) {
    GameObject& loose = GameObject::Create("Loose");
    auto& gesture = loose.AddComponent<DragGesture>();
    // The error is logged as soon as the component is added, before any frame runs.
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "DragGesture on 'Loose' has no rigid body to drag."));
    Input::Device().Press(0, Pixel({1, 0, 1}));
    Runner->RunFrames(5);
    EXPECT_FALSE(gesture.IsDragging());
}

TEST_F(DragGestureTest, TheHandSlowsInsidePaintAndPicksUpSpeedAgainAfterIt) {
    // Thick paint between x 2 and 4; the hand's damping rises while it is inside.
    struct Thickening : MonoBehaviour {
        // Drag is changed by a relative amount, so leaving undoes entering and the final value is
        // 0 again.
        void OnTriggerEnter(Collider&) override { GetComponent<Rigidbody>()->Drag += 20; }
        void OnTriggerExit(Collider&) override { GetComponent<Rigidbody>()->Drag -= 20; }
    };
    GameObject& paint = GameObject::Create("Paint");
    paint.GetTransform().SetPosition({3, 0, 0});
    // Two units wide and centred on x = 3, the box spans 2 to 4. With the hand's radius of 0.1,
    // contact lasts from 1.9 to 4.1, so the checks at 1.5, 2.5 and 4.5 stay clear of both edges.
    paint.AddComponent<BoxCollider>(Vector3(2, 1, 2), true);
    Rigidbody& hand = MakeHand({0, 0, 0});
    hand.GetGameObject().AddComponent<SphereCollider>(0.1f, true);
    hand.GetGameObject().AddComponent<Thickening>();
    Gesture->MaxSpeed = 5;
    // The finger is far beyond the paint, so the hand is still travelling at its speed limit at
    // each check.
    Input::Device().Press(0, Pixel({10, 0, 0}));
    ASSERT_TRUE(Runner->RunUntil([&] { return hand.GetPosition().x > 1.5f; }, 120));
    EXPECT_NEAR(hand.Velocity.x, 5.0f, 1e-4f);
    ASSERT_TRUE(Runner->RunUntil([&] { return hand.GetPosition().x > 2.5f; }, 120));
    EXPECT_NEAR(hand.Velocity.x, 5.0f * (1 - 20 * 0.02f), 1e-4f);
    ASSERT_TRUE(Runner->RunUntil([&] { return hand.GetPosition().x > 4.5f; }, 120));
    EXPECT_NEAR(hand.Velocity.x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hand.Drag, 0.0f);
}

} // namespace
