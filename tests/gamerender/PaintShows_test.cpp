// Paint picked up in step one is what the player sees: a finger drags the hand through one bucket only,
// its colour lands on the hand's paint layer and shows on the hand on screen, goes with the print, and
// after the lift shows on the canvas where the hand was laid.
#include <gtest/gtest.h>

#include "GameRenderFixture.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

// Channel tolerance for paint as stored, and for paint as drawn under the light (after scaling).
constexpr int StoredPaintTolerance = 8;
constexpr int LitPaintTolerance = 30;

class PaintShowsTest : public GameRenderTest {
protected:
    // Into the first bucket and straight back out toward the camera, clear of the other buckets.
    void DipInFirstBucket() {
        // The bot has seen the level set up; from here the scripted finger drags until the step-two button.
        ASSERT_TRUE(PlayUntil([this] { return Bot->CurrentStep() == AutoplayBot::Step::StepOne; }));
        PaintBucket* bucket = GameProbe::FirstBucket();
        ASSERT_NE(bucket, nullptr);
        Paint = bucket->GetActiveColor();
        const Engine::Collider* area = GameProbe::BucketPaint(*bucket);
        ASSERT_NE(area, nullptr);
        const Engine::Vector3 centre = area->GetBounds().Center;
        Start = GameProbe::HandPosition();
        const Engine::Vector3 belowBucket(centre.x, Start.y, Start.z);
        ASSERT_TRUE(DragHandTo(centre, [&] { return GameProbe::HandNear(centre, 0.2f); }));
        ASSERT_TRUE(DragHandTo(belowBucket, [&] { return GameProbe::HandNear(belowBucket, 0.2f); }));
    }

    // Along the front of the table to the step-two zone, where the finger waits for the button; then the
    // bot presses it and holds through the lay-down until the hand is lifted.
    void PrintTheHand() {
        Engine::GameObject* zoneObject = GameProbe::FindInGame({"StepTwoZone"});
        ASSERT_NE(zoneObject, nullptr);
        const Engine::Collider* zone = zoneObject->GetComponent<Engine::Collider>();
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(DragHandTo({zone->GetBounds().Center.x, Start.y, Start.z},
                               [&] { return GameProbe::HandOver(*zone); }));
        ASSERT_TRUE(Runner->RunUntil([] { return GameProbe::OnScreen("StepTwoButton"); }, StepFrames));
        LiftFinger();
        ASSERT_TRUE(PlayUntil(GameProbe::Lifted));
        Printed = GameProbe::FindInGame({"Canvas", "PrintedHand"});
        ASSERT_NE(Printed, nullptr);
    }

    // Pixels of the paint's colour drawn in a square around a world point, in a frame drawn now.
    int PaintDrawnAround(const Engine::Vector3& world, int halfSide) {
        const Engine::FrameImage frame = Draw();
        const std::optional<Engine::Vector2> point = FrameChecks::ScreenPoint(world, Width, Height);
        EXPECT_TRUE(point.has_value()) << "the point is behind the camera";
        if (!point.has_value())
            return 0;
        return FrameChecks::CountShadesOf(frame, FrameChecks::Around(frame, *point, halfSide), Paint,
                                          LitPaintTolerance);
    }

    Engine::Color Paint;
    // Where the hand started, world units.
    Engine::Vector3 Start{0.0f};
    Engine::GameObject* Printed = nullptr;
};

TEST_F(PaintShowsTest, PaintFromOneBucketLandsOnTheHandHangsFromItAndGoesWithThePrint) {
    ASSERT_NO_FATAL_FAILURE(DipInFirstBucket());
    Engine::PaintableTexture* layer = GameProbe::HandPaint();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(FrameChecks::CountTexels(layer->GetTexture(), Paint, StoredPaintTolerance), 2000)
        << "the hand's paint layer has no marks of the bucket's colour";
    // Just out of the bucket, the paint string still hangs from the hand to the paint.
    EXPECT_GT(PaintDrawnAround(GameProbe::HandPosition(), 40), 20)
        << "no paint of the bucket's colour shows at the hand on screen";

    ASSERT_NO_FATAL_FAILURE(PrintTheHand());
    Engine::MeshRenderer* print = Printed->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->IsVisible());
    const Engine::Material* look = print->GetRenderMaterial(0);
    ASSERT_TRUE(look != nullptr && look->GetMainTexture() != nullptr) << "the print got no painted texture";
    EXPECT_GT(FrameChecks::CountTexels(*look->GetMainTexture(), Paint, StoredPaintTolerance), 500)
        << "the print's texture has no marks of the bucket's colour";
}

// The paint layer is the hand's second material, drawn over the skin.
TEST_F(PaintShowsTest, TheHandShowsThePaintItPickedUp) {
    ASSERT_NO_FATAL_FAILURE(DipInFirstBucket());
    // Held still until the paint string has dripped away, so only the hand itself can show the colour.
    Runner->RunSeconds(2.5);
    EXPECT_GT(PaintDrawnAround(GameProbe::HandPosition(), 40), 300)
        << "the hand shows no paint of the bucket's colour on screen";
}

// The printed hand lies on the canvas sheet's top, not inside it, so its paint is seen there.
TEST_F(PaintShowsTest, ThePrintedHandShowsThePaintOnTheCanvas) {
    ASSERT_NO_FATAL_FAILURE(DipInFirstBucket());
    ASSERT_NO_FATAL_FAILURE(PrintTheHand());
    // The print hand has gone up and the animal is still faint over the print.
    PlaySeconds(0.6);
    EXPECT_GT(PaintDrawnAround(Printed->GetTransform().GetPosition(), 80), 500)
        << "the printed hand shows no paint of the bucket's colour on the canvas";
}

} // namespace
