/*
 * Checks the string of paint that stretches from the hand when it leaves a paint volume, and the
 * drops that follow it. Each test builds the scene with a chosen line width, calls the trigger
 * handlers directly and then runs time to look at the line, the drops and the status flags. A
 * leave starts a routine that stretches for one second and drips for half a second more. Entering
 * paint, leaving again or switching the hand off interrupts that routine and resets the line.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintDripVFX.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {

// Red and blue differ in both the R and the B channel, so the tests can tell them apart by those
// two alone.
const Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const Engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};

// Tests call Build themselves because the line's width in the scene is an input they vary.
class PaintDripVFXTest : public EngineTest {
protected:
    // A hand at the origin carrying the effect, a line starting at the hand, drip particles switched off,
    // and two paint volumes: a bucket one and one with no bucket above it.
    void Build(float initialWidth) {
        LoadTestScene("drip", [&](Engine::Scene& scene) {
            Engine::GameObject& hand = scene.CreateObject("Hand");
            Engine::GameObject& lineObject = hand.CreateChild("String");
            Line = &lineObject.AddComponent<Engine::LineRenderer>();
            // In local space the line's points read as offsets from the hand, so a point at zero
            // means the string has collapsed onto it.
            Line->UseWorldSpace = false;
            Line->SetPositionCount(3);
            Line->WidthMultiplier = initialWidth;
            Engine::GameObject& dripObject = hand.CreateChild("Drops");
            Drops = &dripObject.AddComponent<Engine::ParticleSystem>();
            // The drops start inactive, so finding them active later shows that the effect
            // switched them on.
            dripObject.SetActive(false);

            Engine::GameObject& bucket = scene.CreateObject("Bucket");
            Bucket = &bucket.AddComponent<PaintBucket>();
            // The collider sits on a child while the bucket component is on its parent, so the
            // colour has to be found from the collider upward.
            Engine::GameObject& paint = bucket.CreateChild("Paint");
            paint.GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
            PaintVolume = &paint.AddComponent<Engine::BoxCollider>(Engine::Vector3(1.0f), true);

            Engine::GameObject& puddle = scene.CreateObject("Puddle");
            puddle.GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
            Puddle = &puddle.AddComponent<Engine::BoxCollider>(Engine::Vector3(1.0f), true);

            PaintDripVFX::Setup setup;
            setup.StretchDuration = 1.0f;
            setup.DripDuration = 0.5f;
            setup.LineRenderer = Line;
            setup.DripParticles = Drops;
            Drip = &hand.AddComponent<PaintDripVFX>(setup);
        });
        Bucket->SetColor(Red, nullptr);
    }

    Engine::LineRenderer* Line = nullptr;
    Engine::ParticleSystem* Drops = nullptr;
    PaintBucket* Bucket = nullptr;
    Engine::BoxCollider* PaintVolume = nullptr;
    Engine::BoxCollider* Puddle = nullptr;
    PaintDripVFX* Drip = nullptr;
};

TEST_F(PaintDripVFXTest, StayingCloseTheStringThinsOverTheStretchThenDripsAndRests) {
    Build(1.0f);
    Drip->OnTriggerExit(*PaintVolume);
    EXPECT_EQ(Line->StartColor.R, Red.R);
    EXPECT_EQ(Drops->StartColor.B, Red.B);

    // The box's nearest face to the hand is half a unit away: distance alone would leave 0.9.
    Runner->RunSeconds(0.5);
    // The paint's centre is at z = -1 and its box is one unit deep, so the near face is at -0.5.
    // The middle point lies half-way there, at -0.25.
    EXPECT_NEAR(Line->GetPosition(2).z, -0.5f, 1e-4f);
    EXPECT_NEAR(Line->GetPosition(1).z, -0.25f, 1e-4f);
    // Half of the one-second stretch has passed, so time leaves 0.5. Distance would take only 0.5
    // / 5 = 0.1 off the full width.
    EXPECT_NEAR(Line->WidthMultiplier, 0.5f, 0.05f);
    EXPECT_FALSE(Line->ForceRenderingOff);

    // Once time has thinned it to nothing it is hidden; then the drops fall for their duration.
    Runner->RunSeconds(0.55);
    EXPECT_TRUE(Line->ForceRenderingOff);
    EXPECT_FALSE(Drip->GetStretchingStatus());
    EXPECT_TRUE(Drops->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(Line->GetPosition(2), Engine::Vector3(0.0f));

    // This brings the total to 1.6 s, past the 1.0 s stretch and the 0.5 s drip, so the line must
    // be visible again at its starting width with no routine left.
    Runner->RunSeconds(0.55);
    EXPECT_FALSE(Drops->GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(Drip->GetAnimatingStatus());
    EXPECT_FALSE(Line->ForceRenderingOff);
    EXPECT_FLOAT_EQ(Line->WidthMultiplier, 1.0f);
    EXPECT_EQ(Drip->RunningRoutineCount(), 0);
}

TEST_F(PaintDripVFXTest, MovingFarFromTheLeavePointHidesTheStringAtOnce) {
    Build(1.0f);
    Drip->OnTriggerExit(*PaintVolume);
    Runner->RunFrames(2);
    EXPECT_FALSE(Line->ForceRenderingOff);

    // The hand moves away: five units or more from where it left the paint is nothing left.
    Line->GetGameObject().GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 4.6f));
    // The leave point is at z = -0.5, so the hand at 4.6 is 5.1 units away. Only a few frames have
    // passed, so time alone would still show an almost full string.
    Runner->StepFrame();
    EXPECT_FLOAT_EQ(Line->WidthMultiplier, 0.0f);
    EXPECT_TRUE(Line->ForceRenderingOff);
}

TEST_F(PaintDripVFXTest, AWideSceneLineIsDrawnAtMostAtFullWidthWhileStretching) {
    Build(3.0f);
    Drip->OnTriggerExit(*PaintVolume);
    Runner->StepFrame();
    EXPECT_LE(Line->WidthMultiplier, 1.0f);
    EXPECT_GT(Line->WidthMultiplier, 0.9f);
}

TEST_F(PaintDripVFXTest, ReenteringPaintResetsTheStringButLeavesTheDropsAsTheyAre) {
    Build(1.0f);
    // During the stretch.
    Drip->OnTriggerExit(*PaintVolume);
    Runner->RunSeconds(0.3);
    Drip->OnTriggerEnter(*PaintVolume);
    EXPECT_FLOAT_EQ(Line->WidthMultiplier, 1.0f);
    EXPECT_EQ(Line->GetPosition(2), Engine::Vector3(0.0f));
    EXPECT_FALSE(Drip->GetAnimatingStatus());
    EXPECT_EQ(Drip->RunningRoutineCount(), 0);
    // Running on proves that the old stretch has ended; a surviving routine would pull the end
    // point out again.
    Runner->RunSeconds(0.3);
    EXPECT_EQ(Line->GetPosition(2), Engine::Vector3(0.0f));

    // During the drip: the drops stay active.
    Drip->OnTriggerExit(*PaintVolume);
    // At 1.1 s the stretch is over and the half-second drip has just begun.
    Runner->RunSeconds(1.1);
    ASSERT_TRUE(Drops->GetGameObject().IsActiveInHierarchy());
    Drip->OnTriggerEnter(*PaintVolume);
    EXPECT_TRUE(Drops->GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(Drip->GetAnimatingStatus());
    // One second is longer than the drip lasts, so the drops staying active shows that the step
    // which would have hidden them was cancelled by the re-entry.
    Runner->RunSeconds(1.0);
    EXPECT_TRUE(Drops->GetGameObject().IsActiveInHierarchy());
}

TEST_F(PaintDripVFXTest, LeavingPaintWithNoBucketKeepsTheLastColourAndASecondLeaveRestarts) {
    Build(1.0f);
    Drip->OnTriggerExit(*PaintVolume);
    Runner->RunSeconds(0.5);
    // The bucket turns blue after the first leave, so red on the line afterwards can only be the
    // colour kept from that leave.
    Bucket->SetColor(Blue, nullptr);

    Drip->OnTriggerExit(*Puddle);
    EXPECT_EQ(Line->EndColor.R, Red.R);
    EXPECT_EQ(Line->EndColor.B, Red.B);
    // The second leave reset the first stretch: the string is at full width again and thins anew.
    EXPECT_FLOAT_EQ(Line->WidthMultiplier, 1.0f);
    EXPECT_EQ(Drip->RunningRoutineCount(), 1);
    // Counted from the first leave this would be a full second and the string would be nearly
    // gone; 0.5 shows that the clock restarted.
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(Line->WidthMultiplier, 0.5f, 0.05f);
}

TEST_F(PaintDripVFXTest, SwitchedOffMidStretchTheHandComesBackWithTheScenesFullWidth) {
    Build(0.8f);
    Drip->OnTriggerExit(*PaintVolume);
    Runner->RunSeconds(0.5);
    ASSERT_LT(Line->WidthMultiplier, 0.5f);
    Drip->GetGameObject().SetActive(false);
    Runner->StepFrame();
    Drip->GetGameObject().SetActive(true);
    // The thinned width must not be taken as the new full width: the line was below 0.5 when
    // switched off and returns at the scene's 0.8.
    EXPECT_FLOAT_EQ(Line->WidthMultiplier, 0.8f);
    EXPECT_FALSE(Drip->GetAnimatingStatus());

    Drip->OnTriggerExit(*PaintVolume);
    Runner->StepFrame();
    EXPECT_GT(Line->WidthMultiplier, 0.7f);
}

} // namespace
