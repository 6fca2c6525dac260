#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"
#include "platform/Transform.hpp"

using namespace Engine;

namespace {

TEST_F(PhysicsTest, DragSlowsABodyByTheStepFormula) {
    struct Case {
        float Drag;
        float AngularDrag;
    };
    // 45 is the hand's damping cap; 60 is more than one step can take, so the body stops dead.
    for (Case c : {Case{0, 0}, Case{6, 0.05f}, Case{45, 12}, Case{60, 80}}) {
        Rigidbody& body = MakeHand({0, 0, 0});
        body.Drag = c.Drag;
        body.AngularDrag = c.AngularDrag;
        body.Velocity = {10, 0, 0};
        body.AngularVelocity = {0, 2, 0};
        float speed = 10, spin = 2, travelled = 0;
        for (int step = 0; step < 25; ++step) {
            World->Simulate(0.02f);
            speed *= std::fmax(0.0f, 1 - c.Drag * 0.02f);
            spin *= std::fmax(0.0f, 1 - c.AngularDrag * 0.02f);
            travelled += speed * 0.02f;
        }
        EXPECT_NEAR(body.Velocity.x, speed, 1e-4f) << "drag " << c.Drag;
        EXPECT_NEAR(body.AngularVelocity.y, spin, 1e-5f) << "angular drag " << c.AngularDrag;
        EXPECT_NEAR(body.GetPosition().x, travelled, 1e-3f) << "drag " << c.Drag;
        DestroyImmediate(&body.GetGameObject());
    }
}

TEST_F(PhysicsTest, GravityAndFrozenAxes) {
    Rigidbody& falling = MakeHand({0, 10, 0});
    falling.UseGravity = true;
    Rigidbody& pinned = MakeHand({5, 10, 0});
    pinned.UseGravity = true;
    pinned.Constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    pinned.Velocity = {1, 3, 0};
    pinned.AngularVelocity = {1, 1, 1};
    for (int step = 0; step < 50; ++step)
        World->Simulate(0.02f);
    // Semi-implicit Euler: the speed is exact, the distance runs one step ahead of the continuous fall.
    EXPECT_NEAR(falling.Velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling.GetPosition().y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_FLOAT_EQ(pinned.GetPosition().y, 10.0f);
    EXPECT_NEAR(pinned.GetPosition().x, 6.0f, 1e-4f);
    EXPECT_EQ(pinned.AngularVelocity, Vector3(0, 0, 0));
}

TEST_F(PhysicsTest, SpinTurnsTheBodyAboutAWorldAxis) {
    Rigidbody& body = MakeHand({0, 0, 0});
    body.AngularVelocity = {0, 3.14159265f / 2, 0};
    for (int step = 0; step < 100; ++step)
        World->Simulate(0.01f);
    // A quarter turn about y sends the local forward axis to world +x.
    Vector3 forward = body.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 2e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 2e-2f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveOnlyWhereTheyAreSentAndAreNeverPushed) {
    MakeZone("Wall", {2, 0, 0}, {1, 4, 4}, false);
    Rigidbody& body = MakeHand({0, 0, 0});
    body.GetGameObject().AddComponent<BoxCollider>(Vector3(1, 1, 1));
    body.IsKinematic = true;
    body.UseGravity = true;
    body.Velocity = {5, 0, 0};
    body.MovePosition({1.8f, 0.5f, 0});
    // The move is taken by the next step, not at once.
    EXPECT_EQ(body.GetPosition(), Vector3(0, 0, 0));
    World->Simulate(0.02f);
    EXPECT_EQ(body.GetPosition(), Vector3(1.8f, 0.5f, 0));
    World->Simulate(0.02f);
    EXPECT_EQ(body.GetPosition(), Vector3(1.8f, 0.5f, 0));
    // The hand's trigger ball reports the wall; its solid box, kinematic against a static solid, does not.
    EXPECT_EQ(HandNotices->Log, (std::vector<std::string>{"enter Wall"}));

    body.MoveRotation(MathOps::FromEuler({0, 90, 0}));
    World->Simulate(0.02f);
    EXPECT_NEAR(body.GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PhysicsTest, RunsOncePerFixedStepOfTheFrameLoop) {
    Rigidbody& body = MakeHand({0, 0, 0});
    body.Velocity = {1, 0, 0};
    Runner->RunFrames(60); // one second of real time: 50 steps of 0.02 s
    EXPECT_NEAR(body.GetPosition().x, 1.0f, 1e-4f);
    body.SetEnabled(false);
    Runner->RunFrames(60);
    EXPECT_NEAR(body.GetPosition().x, 1.0f, 1e-4f);
}

} // namespace
