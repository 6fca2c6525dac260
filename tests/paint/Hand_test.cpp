/*
 * Drives one hand through its trigger, collision, spring and idle entry points and checks the
 * effect on its rigid body and its wrist animator. The fixture loads a scene with a default
 * PaintManager and a hand, then keeps pointers to the parts the tests read. Slowing and limit
 * zones are passed straight to the handlers, so those results are read without running a frame.
 * The spring tests do step the runner, because overlap and movement need time to pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "PaintLayers.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace {

// The controller starts in Rest, so being in IdleHand proves that the hand started it. The looping
// one-second clip leaves the state half-way through after 0.5 s, which makes a restart visible.
Engine::AnimatorController IdleController() {
    Engine::AnimatorController controller;
    Engine::AnimatorState rest;
    rest.Name = "Rest";
    Engine::AnimatorState idle;
    idle.Name = "IdleHand";
    idle.Loop = true;
    idle.Clip.Length = 1.0f;
    controller.States = {rest, idle};
    controller.DefaultState = "Rest";
    controller.Bools = {{"StopMoving", false}};
    return controller;
}

class HandTest : public EngineTest {
protected:
    void SetUp() override {
        // Layer names are registered before the scene is built, so they already exist when the
        // hand's component is added.
        PaintLayers::Name();
        LoadTestScene("table", [&](Engine::Scene& scene) {
            // The default controller: damping steps of 6 up to 45.
            scene.CreateObject("PaintManager").AddComponent<PaintManager>();
            Engine::GameObject& hand = scene.CreateObject("Hand");
            hand.GetTransform().SetPosition(Engine::Vector3(4.0f, 0.0f, 0.0f));
            Body = &hand.AddComponent<Engine::Rigidbody>();
            // Gravity and both drags start at nothing, so the velocities and damping read later
            // come from the test and the hand alone. The damping tables rely on this: the first
            // zone must give exactly 6.
            Body->UseGravity = false;
            Body->Drag = 0.0f;
            Body->AngularDrag = 0.0f;
            hand.AddComponent<Engine::SphereCollider>(0.25f, true);
            Idle = &hand.CreateChild("Wrist").AddComponent<Engine::Animator>(IdleController());
            Hand::Setup setup;
            setup.HandAnimators = {Idle};
            setup.HandSpringMotionDuration = 1.0f;
            TheHand = &hand.AddComponent<Hand>(setup);
        });
    }

    // The default position is far from the hand at x = 4, so such a zone reaches the hand only
    // when a test passes it to a handler.
    Engine::BoxCollider& Zone(const char* name, int layer,
                              Engine::Vector3 position = Engine::Vector3(20.0f)) {
        Engine::GameObject& zone = Runtime->Scenes().GetActiveScene()->CreateObject(name);
        zone.Layer = layer;
        zone.GetTransform().SetPosition(position);
        return zone.AddComponent<Engine::BoxCollider>(Engine::Vector3(1.0f), true);
    }

    Engine::Rigidbody* Body = nullptr;
    Engine::Animator* Idle = nullptr;
    Hand* TheHand = nullptr;
};

TEST_F(HandTest, EightSlowingZonesRaiseTheDampingInStepsUpToTheCapAndLowerItToZero) {
    std::vector<Engine::BoxCollider*> zones;
    for (int i = 0; i < 8; ++i)
        zones.push_back(&Zone("Slow", PaintLayers::SpeedReduction));

    // The cap shows in the last step: 42 + 6 would be 48 and is held at 45. Leaving subtracts 6
    // from that capped value, 45 to 39 and so on down to 3, where the next step stops at 0 instead
    // of -3.
    const float entering[] = {6, 12, 18, 24, 30, 36, 42, 45};
    for (int i = 0; i < 8; ++i) {
        TheHand->OnTriggerEnter(*zones[static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(Body->Drag, entering[i]) << "zone " << i;
        EXPECT_FLOAT_EQ(Body->AngularDrag, entering[i]) << "zone " << i;
    }
    const float leaving[] = {39, 33, 27, 21, 15, 9, 3, 0};
    for (int i = 0; i < 8; ++i) {
        TheHand->OnTriggerExit(*zones[static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(Body->Drag, leaving[i]) << "zone " << i;
        EXPECT_FLOAT_EQ(Body->AngularDrag, leaving[i]) << "zone " << i;
    }

    // A zone the hand never entered, and other layers, leave the damping at zero.
    TheHand->OnTriggerExit(*zones[0]);
    TheHand->OnTriggerExit(Zone("Wall", PaintLayers::Limit));
    EXPECT_FLOAT_EQ(Body->Drag, 0.0f);

    // The reset has to clear the damping even though the hand has not left the zone it just
    // entered.
    TheHand->OnTriggerEnter(*zones[0]);
    TheHand->ResetSinkStatus();
    EXPECT_FLOAT_EQ(Body->Drag, 0.0f);
    EXPECT_FLOAT_EQ(Body->AngularDrag, 0.0f);
}

TEST_F(HandTest, ALimitStopsTheHandByTriggerAndByCollision) {
    Engine::BoxCollider& wall = Zone("Wall", PaintLayers::Limit);
    Body->Velocity = Engine::Vector3(3.0f, 0.0f, 1.0f);
    Body->AngularVelocity = Engine::Vector3(0.0f, 2.0f, 0.0f);
    TheHand->OnTriggerEnter(wall);
    EXPECT_EQ(Body->Velocity, Engine::Vector3(0.0f));
    EXPECT_EQ(Body->AngularVelocity, Engine::Vector3(0.0f));

    Body->Velocity = Engine::Vector3(3.0f, 0.0f, 1.0f);
    Body->AngularVelocity = Engine::Vector3(0.0f, 2.0f, 0.0f);
    // The first collision is with a collider on layer 0 and must leave the motion alone, which
    // shows that the collision path filters by layer as well.
    Engine::Collision other{&Zone("Table", 0), nullptr};
    TheHand->OnCollisionEnter(other);
    EXPECT_EQ(Body->Velocity, Engine::Vector3(3.0f, 0.0f, 1.0f));
    Engine::Collision hit{&wall, nullptr};
    TheHand->OnCollisionEnter(hit);
    EXPECT_EQ(Body->Velocity, Engine::Vector3(0.0f));
    EXPECT_EQ(Body->AngularVelocity, Engine::Vector3(0.0f));
}

TEST_F(HandTest, WithNoSpringPointTouchedTheSpringBackPullsTowardTheOriginUntilStopped) {
    TheHand->MoveToSpringPoint();
    EXPECT_TRUE(TheHand->GetSpringMovementStatus());
    // After 0.3 s of a one-second motion the hand must lie strictly between its start at 4 and the
    // origin. The bounds prove direction and progress without fixing the shape of the curve.
    Runner->RunSeconds(0.3);
    const float x = Body->GetPosition().x;
    EXPECT_LT(x, 4.0f);
    EXPECT_GT(x, 0.0f);

    // A new touch clears the flag: on the routine's next frame the move tweens are paused where they are.
    TheHand->ToggleSpringMovement(false);
    Runner->RunFrames(2);
    // The position is sampled only after those two frames, since the hand may still move until the
    // routine sees the cleared flag.
    const Engine::Vector3 stopped = Body->GetPosition();
    Runner->RunSeconds(0.5);
    EXPECT_EQ(Body->GetPosition(), stopped);
    EXPECT_EQ(TheHand->RunningRoutineCount(), 0);
}

TEST_F(HandTest, ASpringPointTouchedThroughPhysicsBecomesTheSpringTarget) {
    // The point sits on layer 0, so its tag is what marks it. At two units from the hand's start
    // it is out of reach: half the box plus the sphere's radius is 0.75.
    Engine::BoxCollider& point = Zone("Spring", 0, Engine::Vector3(4.0f, 0.0f, 2.0f));
    point.GetGameObject().Tag = "SpringPoint";
    // The hand is dragged over the spring point, then away.
    Body->SetPosition(Engine::Vector3(4.0f, 0.0f, 2.0f));
    Runner->RunFrames(3);
    EXPECT_EQ(TheHand->GetLastSpringPoint(), Engine::Vector3(4.0f, 0.0f, 2.0f));
    // Moving off to x = 8 ends the contact, so the spring-back has to use the remembered point.
    Body->SetPosition(Engine::Vector3(8.0f, 0.0f, 2.0f));
    Runner->RunFrames(3);

    TheHand->MoveToSpringPoint();
    Runner->RunSeconds(3.0);
    EXPECT_NEAR(Body->GetPosition().x, 4.0f, 0.05f);
    EXPECT_NEAR(Body->GetPosition().z, 2.0f, 0.05f);
    TheHand->ToggleSpringMovement(false);
    Runner->RunFrames(3);
}

TEST_F(HandTest, TheIdleAnimationsStartFromTheBeginningAndAreToldToStop) {
    TheHand->SetAnimators(true);
    EXPECT_TRUE(Idle->IsInState("IdleHand"));
    EXPECT_FALSE(Idle->GetBool("StopMoving"));
    Runner->RunSeconds(0.5);
    // A second start half a second into the clip must rewind it; merely letting it play on would
    // read about 0.5 here.
    TheHand->SetAnimators(true);
    EXPECT_FLOAT_EQ(Idle->GetStateTime(), 0.0f);
    TheHand->SetAnimators(false);
    EXPECT_TRUE(Idle->GetBool("StopMoving"));
}

} // namespace
