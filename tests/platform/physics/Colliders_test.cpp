/*
 * Checks the geometry and lookups that the physics tests build on: nearest points and bounds of
 * posed colliders, layers and tags found by name, and rays against a plane. Expected values are
 * worked out by hand from simple shapes. The scene helpers and the names of layers 8 to 10 come
 * from the PhysicsTest fixture, and the layer test also runs one physics step so that a trigger
 * handler does its lookups in real use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Ray.hpp"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(PhysicsTest, ClosestPointAndBoundsFollowTheObjectsPose) {
    // A 2 x 2 x 2 box (size 1, scale 2) at (10, 0, 0), turned 45 degrees about y.
    GameObject& crate = GameObject::Create("Crate");
    crate.GetTransform().SetPosition({10, 0, 0});
    crate.GetTransform().SetEulerAngles({0, 45, 0});
    crate.GetTransform().SetLocalScale({2, 2, 2});
    auto& box = crate.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    // The scaled box reaches 1 from its centre to each face; turned by 45 degrees, an upright edge
    // points along x at a distance of sqrt(2), about 1.414.
    const float corner = std::sqrt(2.0f);
    struct Case {
        const char* What;
        Vector3 Query;
        Vector3 Expected;
    };
    const Case cases[] = {
        {"inside is its own answer", {10.2f, 0.5f, 0.1f}, {10.2f, 0.5f, 0.1f}},
        {"beyond a corner along x", {20, 0, 0}, {10 + corner, 0, 0}},
        {"above a face", {10, 5, 0}, {10, 1, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(box.ClosestPoint(c.Query), c.Expected, c.What);
    Bounds bounds = box.GetBounds();
    // Bounds stay aligned to the world axes, so the turned box needs 1.414 in x and z but still 1
    // in y.
    ExpectNear(bounds.Extents, {corner, 1, corner}, "turned box bounds");
    ExpectNear(bounds.ClosestPoint({0, 0, 0}), {10 - corner, 0, 0}, "bounds closest point");

    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetLocalScale({1, 3, 1});
    auto& sphere = ball.AddComponent<SphereCollider>(0.5f);
    // Scale 3 in y lifts the centre to (0, 3, 0), and the radius becomes 0.5 * 3 = 1.5 in all
    // directions, so the ball stays round.
    sphere.Center = {0, 1, 0};
    // The radius grows with the largest scale axis; the centre offset is scaled like a local point.
    ExpectNear(sphere.ClosestPoint({0, 3, 10}), {0, 3, 1.5f}, "sphere closest point");
    ExpectNear(sphere.GetBounds().Extents, {1.5f, 1.5f, 1.5f}, "sphere bounds");
    ExpectNear(sphere.ClosestPoint({0.1f, 3, 0}), {0.1f, 3, 0}, "inside the sphere");
}

TEST_F(PhysicsTest, LayerNamesAndTagsAreFoundByName) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Paint"), 8);
    EXPECT_EQ(LayerMask::LayerToName(10), "SpeedReduction");
    // The unknown name adds no bit, leaving 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Paint", "Limit", "Missing"}), (1u << 8) | (1u << 9));

    EXPECT_EQ(LayerMask::NameToLayer("StepTwoTrigger"), -1);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "No layer is named 'StepTwoTrigger'"));
    // Naming is refused for layer 3, for 32, which has no bit in a 32-bit mask, and for the free
    // layer 11, because "Paint" already belongs to layer 8. The checks after these show that a
    // refusal changes nothing.
    EXPECT_FALSE(LayerMask::SetLayerName(3, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Mine"));
    EXPECT_FALSE(LayerMask::SetLayerName(11, "Paint"));
    EXPECT_EQ(LayerMask::NameToLayer("Paint"), 8);
    EXPECT_EQ(LayerMask::LayerToName(11), "");

    // A trigger handler reads the other object's layer and tag by name.
    struct Sorter : MonoBehaviour {
        void OnTriggerEnter(Collider& other) override {
            if (other.GetGameObject().Layer == LayerMask::NameToLayer("Paint"))
                ++Paint;
            if (other.GetGameObject().CompareTag("SpringPoint"))
                SpringPoint = other.GetTransform().GetPosition();
        }
        int Paint = 0;
        Vector3 SpringPoint{0, 0, 0};
    };
    MakeZone("Bucket", {0, 0, 0}, {1, 1, 1}, true, "Paint");
    // The zone starts at z = 0.05 and the hand's ball has a radius of 0.1, so they overlap
    // although their centres are apart. SpringPoint must then be the zone's position, not the
    // point of contact.
    GameObject& spring = MakeZone("Spring", {0.2f, 0, 0.3f}, {0.5f, 0.5f, 0.5f});
    spring.Tag = "SpringPoint";
    Rigidbody& hand = MakeHand({0, 0, 0});
    auto& sorter = hand.GetGameObject().AddComponent<Sorter>();
    World->Simulate(0.02f);
    EXPECT_EQ(sorter.Paint, 1);
    EXPECT_EQ(sorter.SpringPoint, Vector3(0.2f, 0, 0.3f));
}

TEST_F(PhysicsTest, PlaneRaycast) {
    Plane table = Plane::FromPointNormal({0, 2, 0}, {0, 3, 0});
    float enter = 0;
    // The ray drops 8 to the plane and so also travels 8 in z, ending at z = 9. Its direction has
    // length 1, so enter is the distance, 8 * sqrt(2). The plane's normal is given with length 3,
    // which must not alter the result.
    ASSERT_TRUE(table.Raycast({{1, 10, 1}, glm::normalize(Vector3(0, -1, 1))}, enter));
    ExpectNear(Ray{{1, 10, 1}, glm::normalize(Vector3(0, -1, 1))}.GetPoint(enter), {1, 2, 9}, "slanted ray");
    // A ray leading away from the plane and one parallel to it both miss.
    EXPECT_FALSE(table.Raycast({{0, 10, 0}, {0, 1, 0}}, enter));
    EXPECT_FALSE(table.Raycast({{0, 10, 0}, {1, 0, 0}}, enter));
}

} // namespace
