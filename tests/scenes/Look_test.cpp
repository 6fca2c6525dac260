// What the player sees of the game's own scene data: the step-one camera's framing of the table, the
// reveal's confetti as seen by the camera over the canvas, and the finished step circles' tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ConfettiChecks.hpp"
#include "EngineFixture.hpp"
#include "PelloGameFixture.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/ConfettiManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Transform.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/CameraRig.hpp"
#include "scenes/GameHud.hpp"
#include "scenes/PrintStage.hpp"
#include "scenes/TableStage.hpp"

namespace {

// The reference portrait screen, pixels.
const Engine::Vector2 LookScreen(720.0f, 1280.0f);

// The on-screen rectangle of a world box, top-down pixels (0 at the top edge).
struct ScreenBox {
    float Left = 1e9f;
    float Right = -1e9f;
    float Top = 1e9f;
    float Bottom = -1e9f;
    bool InFront = true;

    float MiddleY() const { return (Top + Bottom) / 2.0f; }
    bool Inside() const {
        return InFront && Left >= 0 && Right <= LookScreen.x && Top >= 0 && Bottom <= LookScreen.y;
    }
    bool Outside() const {
        return !InFront || Right < 0 || Left > LookScreen.x || Bottom < 0 || Top > LookScreen.y;
    }
};

ScreenBox Project(const Engine::Camera& camera, const Engine::BoundingBox& bounds) {
    ScreenBox box;
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vector3 corners[] = {bounds.Min, bounds.Max};
        const Engine::Vector3 at(corners[corner & 1].x, corners[(corner >> 1) & 1].y, corners[corner >> 2].z);
        const Engine::Vector3 p = camera.WorldToScreenPoint(at, LookScreen);
        box.InFront = box.InFront && p.z > camera.NearClipPlane;
        box.Left = std::min(box.Left, p.x);
        box.Right = std::max(box.Right, p.x);
        box.Top = std::min(box.Top, LookScreen.y - p.y);
        box.Bottom = std::max(box.Bottom, LookScreen.y - p.y);
    }
    return box;
}

class StepOneFramingTest : public PelloGameTest {
protected:
    ScreenBox OnScreen(const std::vector<std::string>& path) {
        Engine::GameObject* object = FindInGame(path);
        EXPECT_NE(object, nullptr) << path.back();
        const auto* renderer = object != nullptr ? object->GetComponent<Engine::MeshRenderer>() : nullptr;
        EXPECT_NE(renderer, nullptr) << path.back();
        const Engine::Camera* camera = Engine::Camera::Main();
        return renderer != nullptr && camera != nullptr ? Project(*camera, renderer->GetWorldBounds())
                                                        : ScreenBox{};
    }
};

TEST_F(StepOneFramingTest,
       TheBucketRowSpansTheMiddleOfTheScreenWithTheHandBelowItClearOfTheHudAndTheTableReachesDown) {
    ASSERT_TRUE(RunUntilGameBegins());
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    // The HUD's level pill, step circles and day caption fill the top of the screen.
    const float hudBottom = LookScreen.y * 0.19f;
    float rowLeft = LookScreen.x;
    float rowRight = 0.0f;
    for (int i = 1; i <= Pello::TableStage::BucketCount; ++i) {
        const ScreenBox bucket = OnScreen({"PaintBucket" + std::to_string(i)});
        SCOPED_TRACE(i);
        EXPECT_TRUE(bucket.Inside());
        EXPECT_GT(bucket.Top, hudBottom);
        EXPECT_GT(bucket.MiddleY(), LookScreen.y * 0.35f);
        EXPECT_LT(bucket.MiddleY(), LookScreen.y * 0.65f);
        rowLeft = std::min(rowLeft, bucket.Left);
        rowRight = std::max(rowRight, bucket.Right);
    }
    // Across the screen: the row fills most of its width and leaves a margin at both ends.
    EXPECT_GT(rowRight - rowLeft, LookScreen.x * 0.8f);
    EXPECT_GT(rowLeft, LookScreen.x * 0.02f);
    EXPECT_LT(rowRight, LookScreen.x * 0.98f);
    const ScreenBox hand = OnScreen({"Hand", "Wrist", "HandModel"});
    EXPECT_TRUE(hand.Inside());
    EXPECT_GT(hand.MiddleY(), OnScreen({"PaintBucket3"}).Bottom) << "the hand starts below the row";
    EXPECT_GT(OnScreen({"Environment01", "Table"}).Bottom, LookScreen.y * 0.75f)
        << "the table reaches down into the lowest quarter";
}

// The canvas lies far beyond the table: seen from the step-one camera the table plane is in view only as
// far as z = 14.6 (and the print hand's height, 1.5 units up, as far as about z = 11.3).
TEST_F(StepOneFramingTest, StepTwosCanvasAndItsHandStayOutOfView) {
    ASSERT_TRUE(RunUntilGameBegins());
    EXPECT_TRUE(OnScreen({"Canvas"}).Outside());
    EXPECT_TRUE(OnScreen({"Canvas", "Frame"}).Outside());
    EXPECT_TRUE(
        OnScreen({"Canvas", "PrintHandMount", "HandRotator", "PrintHandUpright", "PrintHand"}).Outside());
}

// The step-one view's bottom edge meets the table plane at about z = -5: the table top must reach that far,
// or the floor shows under it.
TEST_F(StepOneFramingTest, TheTableFillsTheBottom) {
    ASSERT_TRUE(RunUntilGameBegins());
    EXPECT_GT(OnScreen({"Environment01", "Table"}).Bottom, LookScreen.y * 0.92f);
}

TEST_F(PelloGameTest, AFinishedStepCircleShowsTheTickPictureAndNoLetter) {
    ASSERT_TRUE(RunUntilGameBegins());
    const auto& registry = Runtime->Service<Engine::AssetRegistry>();
    EXPECT_FALSE(registry.TryFind<Engine::PictureAsset>("icon_tick").IsNone());
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        Engine::GameObject* completed =
            FindInGame({Pello::GameHud::CanvasName, "LevelCanvas", "StepIndicator",
                        "Step" + std::to_string(step) + "Circle", "Completed"});
        ASSERT_NE(completed, nullptr);
        const auto* tick = completed->GetComponent<Engine::Image>();
        ASSERT_NE(tick, nullptr);
        EXPECT_EQ(tick->SpriteName, "icon_tick");
        EXPECT_EQ(completed->GetComponentInChildren<Engine::Text>(), nullptr);
    }
}

// The reveal's confetti seen by the step-two camera straight over the canvas.
class RevealConfettiTest : public EngineTest {
protected:
    void SetUp() override {
        LoadTestScene("look", [](Engine::Scene& scene) { Pello::CameraRig::Build(scene); });
        CameraAndLightManager::Instance().SetCameraAndLight(2);
        Camera = Engine::Camera::Main();
        ASSERT_NE(Camera, nullptr);
        ASSERT_NE(ConfettiManager::Instance(), nullptr);
        Effect =
            Runtime->Scenes().GetActiveScene()->Find("ConfettiManager")->FindChild("BlastRainbowConfetti");
        ASSERT_NE(Effect, nullptr);
    }

    std::vector<const Engine::ParticleSystem*> Systems() const {
        std::vector<const Engine::ParticleSystem*> systems;
        ConfettiChecks::CollectSystems(*Effect, systems);
        return systems;
    }

    Engine::Camera* Camera = nullptr;
    Engine::GameObject* Effect = nullptr;
};

TEST_F(RevealConfettiTest, APastelBurstFromTheEdgesThatFallsAndLeavesTheScreenAndItsCaptionsVisible) {
    ConfettiManager::Instance()->LaunchConfetti();
    ConfettiChecks::Flight flight(std::tan(glm::radians(Camera->FieldOfView) * 0.5f), LookScreen.y);
    float mostCovered = 0.0f;
    float highestCaptionShare = 0.0f;
    // Sampled every sixth of a second for the effect's two seconds.
    for (int sample = 0; sample < 11; ++sample) {
        Runner->RunFrames(10);
        float covered = 0.0f;
        int overCaption = 0;
        int inView = 0;
        for (const Engine::ParticleSystem* system : Systems()) {
            for (const Engine::Particle& particle : system->GetParticles()) {
                const Engine::Vector3 p = Camera->WorldToScreenPoint(particle.Position, LookScreen);
                ASSERT_GT(p.z, Camera->NearClipPlane) << "a piece flew past the camera";
                const float side = flight.Record(particle, p.z);
                // A piece that has fallen through the paper is hidden by it.
                const bool visible = p.x >= 0 && p.x <= LookScreen.x && p.y >= 0 && p.y <= LookScreen.y &&
                                     particle.Position.y > Pello::PrintStage::CanvasCentre().y;
                inView += visible;
                if (visible)
                    covered += side * side;
                // The tap caption and the step-three post sit in the lowest third.
                overCaption += visible && p.y < LookScreen.y / 3.0f;
            }
        }
        mostCovered = std::max(mostCovered, covered / (LookScreen.x * LookScreen.y));
        const int pieces = flight.Pieces();
        if (pieces > 0)
            highestCaptionShare =
                std::max(highestCaptionShare, static_cast<float>(overCaption) / static_cast<float>(pieces));
        if (sample == 2) {
            EXPECT_GT(inView, pieces / 2) << "the burst is on screen";
        }
        flight.EndSample();
    }
    flight.ExpectSmallPastelPiecesThatRiseAndFall();
    EXPECT_LT(mostCovered, 0.12f) << "the picture stays visible through the confetti";
    EXPECT_LT(highestCaptionShare, 0.15f) << "the captions at the bottom stay clear";
    // Two seconds on, the effect is put away and nothing of it is left.
    Runner->RunFrames(15);
    EXPECT_FALSE(Effect->IsActiveSelf());
    for (const Engine::ParticleSystem* system : Systems())
        EXPECT_EQ(system->GetParticleCount(), 0);
}

} // namespace
