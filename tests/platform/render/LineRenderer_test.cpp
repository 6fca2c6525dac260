/*
 * Tests the point list of a line renderer: resizing, reading points in local or world space,
 * rejecting bad indices, and hiding a line without disabling it. Each test adds the renderer to a
 * new object, whose name appears in the error log.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/LineRenderer.hpp"

using namespace Engine;

namespace {

using LineRendererTest = EngineTest;

TEST_F(LineRendererTest, PointsResizeAndReadBackInTheirSpace) {
    GameObject& object = GameObject::Create("drip");
    object.GetTransform().SetPosition({0, 1, 0});
    auto& line = object.AddComponent<LineRenderer>();
    line.UseWorldSpace = false;
    line.SetPositionCount(3);
    EXPECT_EQ(line.GetPosition(2), Vector3(0, 0, 0)) << "new points start at the origin";
    line.SetPosition(1, {0.5f, 0, 0});
    line.SetPosition(2, {1, 0, 0});
    EXPECT_EQ(line.GetPosition(1), Vector3(0.5f, 0, 0));
    // The object sits at (0, 1, 0), so the local point (1, 0, 0) becomes (1, 1, 0).
    EXPECT_EQ(line.GetWorldPosition(2), Vector3(1, 1, 0));
    // Switching the flag converts nothing: the stored numbers are now read as world positions.
    line.UseWorldSpace = true;
    EXPECT_EQ(line.GetWorldPosition(2), Vector3(1, 0, 0));

    line.SetPositionCount(2);
    EXPECT_EQ(line.GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {0.5f, 0, 0}}));
    // A negative count is treated as zero.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.GetPositionCount(), 0);
}

TEST_F(LineRendererTest, OutOfRangePointIsAnErrorAndChangesNothing) {
    auto& line = GameObject::Create("drip").AddComponent<LineRenderer>();
    line.SetPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    line.SetPosition(3, {9, 9, 9});
    EXPECT_EQ(line.GetPosition(-1), Vector3(0, 0, 0));
    // One error comes from the write at index 3, the other from the read at -1, which returns a
    // zero vector.
    EXPECT_EQ(Logs.Count(LogLevel::Error, "out of range on 'drip' (3 points)"), 2);
    EXPECT_EQ(line.GetPositions(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
}

TEST_F(LineRendererTest, ForcedOffHidesAnEnabledLine) {
    auto& line = GameObject::Create("drip").AddComponent<LineRenderer>();
    line.WidthMultiplier = 0.004f;
    line.ForceRenderingOff = true;
    EXPECT_TRUE(line.IsEnabled());
    EXPECT_FALSE(line.IsVisible());
    line.ForceRenderingOff = false;
    EXPECT_TRUE(line.IsVisible());
}

} // namespace
