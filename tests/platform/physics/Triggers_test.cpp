/*
 * Checks which collider pairs are reported, to whom, in what order and how often, and how solid
 * bodies are pushed apart. Most tests place zones and a hand with the fixture's helpers, move the
 * hand, run physics steps and compare the hand's recorded lines with an exact journal, so an extra
 * or misplaced notice fails as surely as a missing one. World->Simulate runs a single step, while
 * Runner goes through the frame loop, which the tests use where objects or scenes are destroyed
 * over several frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.hpp"
#include "platform/Objects.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Damping that rises by a step on entering a slowing zone and falls on leaving it, within [0, cap].
class Slowing : public MonoBehaviour {
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.GetGameObject().Layer != LayerMask::NameToLayer("SpeedReduction"))
            return;
        auto* body = GetComponent<Rigidbody>();
        // The cap makes the way down differ from the way up: the eighth zone takes 42 to 45, not
        // 48, so leaving gives 39, 33 and so on to 3, and the last leave is held at 0 instead of
        // -3.
        body->Drag = std::min(body->Drag + 6, 45.0f);
        Seen.push_back(body->Drag);
    }
    void OnTriggerExit(Collider& other) override {
        if (other.GetGameObject().Layer != LayerMask::NameToLayer("SpeedReduction"))
            return;
        auto* body = GetComponent<Rigidbody>();
        body->Drag = std::max(body->Drag - 6, 0.0f);
        Seen.push_back(body->Drag);
    }
    // The damping after each counted notice, in order; notices from other layers leave no entry.
    std::vector<float> Seen;
};

TEST_F(PhysicsTest, EnterAndLeaveFireOncePerPairAcrossOverlappingZones) {
    // Eight slowing zones that overlap: zone i spans x in [i, 20 + i].
    for (int i = 0; i < 8; ++i)
        MakeZone("Slow" + std::to_string(i), {10.0f + static_cast<float>(i), 0, 0}, {20, 2, 2}, true,
                 "SpeedReduction");
    Rigidbody& hand = MakeHand({-1, 0, 0});
    auto& slowing = hand.GetGameObject().AddComponent<Slowing>();
    for (int i = 0; i < 8; ++i) {
        // At i + 0.5 the ball of radius 0.1 has entered zone i but not zone i + 1, so each move
        // adds exactly one enter.
        hand.MovePosition({static_cast<float>(i) + 0.5f, 0, 0});
        World->Simulate(0.02f);
        World->Simulate(0.02f); // staying inside sends nothing more
    }
    for (int i = 0; i < 8; ++i) {
        // Zone i ends at 20 + i and the ball's near side is at 20.4 + i, so each move leaves one
        // zone, in the order they were entered.
        hand.MovePosition({20.5f + static_cast<float>(i), 0, 0});
        World->Simulate(0.02f);
    }
    EXPECT_EQ(slowing.Seen, (std::vector<float>{6, 12, 18, 24, 30, 36, 42, 45, 39, 33, 27, 21, 15, 9, 3, 0}));
    Journal expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back("enter Slow" + std::to_string(i));
    for (int i = 0; i < 8; ++i)
        expected.push_back("exit Slow" + std::to_string(i));
    EXPECT_EQ(HandNotices->Log, expected);
}

TEST_F(PhysicsTest, MovingFromOneZoneToTheNextInOneStepLeavesThenEnters) {
    MakeZone("A", {0, 0, 0}, {1, 1, 1});
    MakeZone("B", {3, 0, 0}, {1, 1, 1});
    Rigidbody& hand = MakeHand({0, 0, 0});
    auto& zoneNotices = Runtime->Scenes().GetActiveScene()->Find("B")->AddComponent<NoticeRecorder>();
    World->Simulate(0.02f);
    // The zones are separated by a gap from 0.5 to 2.5 that the hand jumps in one step, so the
    // leave and the enter fall in the same step and their order can be seen.
    hand.MovePosition({3, 0, 0});
    World->Simulate(0.02f);
    EXPECT_EQ(HandNotices->Log, (Journal{"enter A", "exit A", "enter B"}));
    std::vector<Collider*> touching = World->GetContacts(*hand.GetGameObject().GetComponent<Collider>());
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0]->GetGameObject().GetName(), "B");
    // The zone's own behaviours hear about the hand too.
    EXPECT_EQ(zoneNotices.Log, (Journal{"enter Hand"}));
}

TEST_F(PhysicsTest, OnlyPairsWithABodyAndOfDifferentBodiesCount) {
    MakeZone("Static1", {0, 0, 0}, {2, 2, 2});
    auto& staticNotices = MakeZone("Static2", {0.5f, 0, 0}, {2, 2, 2}).AddComponent<NoticeRecorder>();
    // A child collider belongs to its parent's body: it neither pairs with the body's own collider nor
    // goes unheard by the body's behaviours.
    Rigidbody& hand = MakeHand({5, 0, 0});
    GameObject& finger = hand.GetGameObject().CreateChild("Finger");
    finger.AddComponent<SphereCollider>(0.3f, true);
    // Two overlaps exist here and neither may count: the static zones have no body, and the hand
    // and finger share one.
    World->Simulate(0.02f);
    EXPECT_TRUE(staticNotices.Log.empty());
    EXPECT_TRUE(HandNotices->Log.empty());
    hand.MovePosition({0.8f, 0, 0});
    World->Simulate(0.02f);
    // Two colliders of the hand each meet both zones.
    EXPECT_EQ(HandNotices->Log,
              (Journal{"enter Static1", "enter Static1", "enter Static2", "enter Static2"}));
    // The zone is told of the touching collider's own object, so the finger appears under its own
    // name and not as the hand.
    EXPECT_EQ(staticNotices.Log, (Journal{"enter Hand", "enter Finger"}));
}

TEST_F(PhysicsTest, ADestroyedZoneSendsItsLeaveOnceAndOnlyToTheSideThatStays) {
    GameObject& zone = MakeZone("Zone", {0, 0, 0}, {2, 2, 2});
    Journal zoneLog;
    // The recorder dies with its zone, so its lines are also copied to a journal that the test
    // owns.
    zone.AddComponent<NoticeRecorder>().Outliving = &zoneLog;
    MakeHand({0, 0, 0});
    Runner->StepFrame();
    Runner->StepFrame();
    ASSERT_EQ(HandNotices->Log, (Journal{"enter Zone"}));
    Destroy(&zone);
    Runner->StepFrame();
    // Several more steps pass here, in which a second leave for the same pair would show up.
    Runner->RunFrames(5);
    EXPECT_EQ(HandNotices->Log, (Journal{"enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneLog, (Journal{"enter Hand"}));
}

TEST_F(PhysicsTest, DisabledOrDeactivatedCollidersLeaveAtOnceAndEnterAgainWhenBack) {
    GameObject& zone = MakeZone("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zoneNotices = zone.AddComponent<NoticeRecorder>();
    Rigidbody& hand = MakeHand({0, 0, 0});
    World->Simulate(0.02f);
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    // Both sides stay, so both hear the leave, before any further step.
    EXPECT_EQ(HandNotices->Log, (Journal{"enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneNotices.Log, (Journal{"enter Hand", "exit Hand"}));
    World->Simulate(0.02f);
    zone.GetComponent<BoxCollider>()->SetEnabled(true);
    World->Simulate(0.02f);
    zone.SetActive(false);
    // Switched off and on with no step between, the zone still sends its leave at once; the new
    // enter waits for the next step.
    zone.SetActive(true);
    World->Simulate(0.02f);
    EXPECT_EQ(HandNotices->Log,
              (Journal{"enter Zone", "exit Zone", "enter Zone", "exit Zone", "enter Zone"}));
    // Without its body the hand is just another static collider, and static pairs do not count.
    hand.SetEnabled(false);
    World->Simulate(0.02f);
    EXPECT_EQ(HandNotices->Log.back(), "exit Zone");
    // Five earlier lines plus this one leave.
    EXPECT_EQ(HandNotices->Log.size(), 6u);
}

TEST_F(PhysicsTest, UnloadingASceneWithOverlapsInsideItIsSafe) {
    Journal outliving;
    LoadTestScene("table", [&](Scene& scene) {
        GameObject& zone = scene.CreateObject("Zone");
        zone.AddComponent<BoxCollider>(Vector3(2, 2, 2), true);
        GameObject& hand = scene.CreateObject("Hand");
        hand.AddComponent<Rigidbody>().UseGravity = false;
        hand.AddComponent<SphereCollider>(0.2f, true);
        hand.AddComponent<NoticeRecorder>().Outliving = &outliving;
    });
    Runner->RunFrames(3);
    ASSERT_EQ(outliving, (Journal{"enter Zone"}));
    // The unload is asynchronous, so frames are run before the scene is looked up again.
    Runtime->Scenes().UnloadSceneAsync("table");
    Runner->RunFrames(3);
    EXPECT_EQ(Runtime->Scenes().GetSceneByName("table"), nullptr);
    // The hand went after the zone, so it heard the zone leave on the way out; nothing more after that.
    EXPECT_EQ(outliving, (Journal{"enter Zone", "exit Zone"}));
}

TEST_F(PhysicsTest, AHandlerThatTearsDownAnotherZoneSkipsItsPendingNotices) {
    MakeZone("First", {0, 0, 0}, {2, 2, 2});
    MakeZone("Second", {0, 0, 0}, {2, 2, 2});
    // The hand starts outside both zones so that the two enters become due in the same step.
    Rigidbody& hand = MakeHand({5, 0, 0});
    struct Wrecker : MonoBehaviour {
        // Runs while the notice for Second is still pending. The test relies on First being
        // reported before Second, and it destroys Second at once, so the pending notice would
        // refer to a collider that is gone.
        void OnTriggerEnter(Collider& other) override {
            if (other.GetGameObject().GetName() == "First")
                DestroyImmediate(other.GetGameObject().GetScene()->Find("Second"));
        }
    };
    hand.GetGameObject().AddComponent<Wrecker>();
    hand.MovePosition({0, 0, 0});
    World->Simulate(0.02f);
    // A second step catches a notice that was merely delayed instead of dropped.
    World->Simulate(0.02f);
    EXPECT_EQ(HandNotices->Log, (Journal{"enter First"}));
}

TEST_F(PhysicsTest, ADynamicBodyIsPushedOutOfSolidsAndHearsOneHitWhileResting) {
    MakeZone("Floor", {0, -0.5f, 0}, {10, 1, 10}, false, "Limit");
    Rigidbody& ball = MakeHand({0, 2, 0});
    ball.UseGravity = true;
    // The solid ball surrounds the hand's trigger ball of radius 0.1 and holds it clear of the
    // floor, which is why no "enter Floor" is expected.
    ball.GetGameObject().AddComponent<SphereCollider>(0.5f);
    Runner->RunSeconds(3);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    // One step of gravity adds 9.81 * 0.02, about 0.2, so a resting ball may show that much speed.
    EXPECT_NEAR(ball.Velocity.y, 0.0f, 0.25f);
    EXPECT_EQ(HandNotices->Log, (Journal{"hit Floor"}));
    EXPECT_EQ(HandNotices->LastHit.GetGameObject().Layer, LayerMask::NameToLayer("Limit"));
    EXPECT_NEAR(HandNotices->LastHit.Normal.y, 1.0f, 1e-4f);
    // A fall of 1.5 reaches about 5.4, so the hit must carry the speed from before the floor
    // stopped the ball.
    EXPECT_LT(HandNotices->LastHit.RelativeVelocity.y, -1.0f);
    ball.SetPosition({0, 5, 0});
    ball.Velocity = {0, 0, 0};
    Runner->RunFrames(3);
    EXPECT_EQ(HandNotices->Log, (Journal{"hit Floor", "unhit Floor"}));
}

TEST_F(PhysicsTest, PushOutLeavesEachShapePairJustTouching) {
    struct Case {
        const char* Name;
        bool BodyIsSphere;
        bool WallIsSphere;
        Vector3 BodyAt;
        Vector3 Normal;
    };
    // Sizes are 1 across, so touching centres are 1 apart: the first case overlaps by 0.2. In the
    // last the centre is inside the box, 0.2 from the +x face, and must travel 0.2 + 0.5 = 0.7 to
    // leave by that nearest face.
    const Case cases[] = {
        {"sphere into box", true, false, {0.8f, 0, 0}, {1, 0, 0}},
        {"box into box", false, false, {0, 0.9f, 0}, {0, 1, 0}},
        {"sphere into sphere", true, true, {0, 0, -0.7f}, {0, 0, -1}},
        {"box into sphere", false, true, {-0.75f, 0, 0}, {-1, 0, 0}},
        {"sphere centre inside box", true, false, {0.3f, 0.1f, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject& wall = GameObject::Create("Wall");
        if (c.WallIsSphere)
            wall.AddComponent<SphereCollider>(0.5f);
        else
            wall.AddComponent<BoxCollider>(Vector3(1, 1, 1));
        Rigidbody& body = MakeHand(c.BodyAt);
        body.Velocity = -c.Normal * 2.0f;
        // The cast gives both arms a common type, as the two collider pointers do not convert to
        // each other.
        Collider* solid =
            c.BodyIsSphere ? static_cast<Collider*>(&body.GetGameObject().AddComponent<SphereCollider>(0.5f))
                           : &body.GetGameObject().AddComponent<BoxCollider>(Vector3(1, 1, 1));
        body.Drag = 0;
        // A step of zero length moves nothing by velocity, so any change of position comes from
        // the push alone.
        World->Simulate(0.0f);
        Contact contact;
        ASSERT_TRUE(FindContact(solid->GetWorldShape(), wall.GetComponent<Collider>()->GetWorldShape(), 0.01f,
                                contact))
            << c.Name;
        EXPECT_NEAR(contact.Depth, 0.0f, 1e-4f) << c.Name;
        EXPECT_NEAR(glm::dot(glm::normalize(body.GetPosition() - c.BodyAt), c.Normal), 1.0f, 1e-4f) << c.Name;
        // The speed into the wall is taken away.
        EXPECT_NEAR(glm::dot(body.Velocity, c.Normal), 0.0f, 1e-5f) << c.Name;
        // In the last case the hand's trigger ball also starts inside the wall. That no "enter
        // Wall" is logged means triggers are judged where the body stands after the push.
        EXPECT_EQ(HandNotices->Log, (Journal{"hit Wall"})) << c.Name;
        // Both objects go before the next case, whose shapes would otherwise meet the old ones
        // around the origin.
        DestroyImmediate(&wall);
        DestroyImmediate(&body.GetGameObject());
    }
}

TEST_F(PhysicsTest, TwoDynamicBodiesShareThePushByMass) {
    Rigidbody& light = MakeHand({0, 0, 0});
    light.GetGameObject().AddComponent<SphereCollider>(0.5f);
    GameObject& heavyObject = GameObject::Create("Heavy");
    heavyObject.GetTransform().SetPosition({0.6f, 0, 0});
    auto& heavy = heavyObject.AddComponent<Rigidbody>();
    heavy.UseGravity = false;
    heavy.Mass = 3;
    heavyObject.AddComponent<SphereCollider>(0.5f);
    World->Simulate(0.0f);
    // 0.4 of overlap: the light ball takes three quarters of it.
    EXPECT_NEAR(light.GetPosition().x, -0.3f, 1e-5f);
    // The heavy ball takes the remaining quarter, 0.1, which leaves the centres exactly 1 apart,
    // just touching.
    EXPECT_NEAR(heavy.GetPosition().x, 0.7f, 1e-5f);
    EXPECT_EQ(HandNotices->Log, (Journal{"hit Heavy"}));
}

} // namespace
