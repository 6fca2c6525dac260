// The reveal's side confetti, thrown in from either side of the canvas, seen by the step-two camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ConfettiChecks.hpp"
#include "PelloGameFixture.hpp"
#include "art/Palette.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {

// Pixels of the portrait reference screen.
const Engine::Vector2 SideConfettiScreen{720.0f, 1280.0f};

} // namespace

TEST_F(PelloGameTest, TheSideConfettiThrowsSmallPastelPiecesThatFallBackWellShortOfTheCamera) {
    ASSERT_TRUE(RunUntilGameBegins());
    CameraAndLightManager::Instance().SetCameraAndLight(2);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    Engine::GameObject* side = FindInGame({"Canvas", "SideConfetti"});
    ASSERT_NE(side, nullptr);
    std::vector<const Engine::ParticleSystem*> systems;
    ConfettiChecks::CollectSystems(*side, systems);
    ASSERT_FALSE(systems.empty());
    side->SetActive(true);

    const auto& palette = Velto::Art::Palette::Confetti;
    const float slope = std::tan(glm::radians(camera->FieldOfView) * 0.5f);
    std::set<size_t> colours;
    float largestPiece = 0.0f;
    std::vector<float> meanHeights;
    // Sampled every sixth of a second for two seconds.
    for (int sample = 0; sample < 11; ++sample) {
        Runner->RunFrames(10);
        float height = 0.0f;
        int pieces = 0;
        for (const Engine::ParticleSystem* system : systems)
            for (const Engine::Particle& particle : system->GetParticles()) {
                const std::optional<size_t> colour = ConfettiChecks::ColourIndex(particle.Tint);
                EXPECT_TRUE(colour.has_value()) << "a piece in a colour outside the confetti colours";
                if (colour.has_value())
                    colours.insert(*colour);
                const Engine::Vector3 p = camera->WorldToScreenPoint(particle.Position, SideConfettiScreen);
                ASSERT_GT(p.z, camera->NearClipPlane + 2.0f) << "a piece climbed up to the camera";
                largestPiece =
                    std::max(largestPiece, particle.Size / (2.0f * p.z * slope) * SideConfettiScreen.y);
                height += particle.Position.y;
                ++pieces;
            }
        if (pieces > 0)
            meanHeights.push_back(height / static_cast<float>(pieces));
    }
    EXPECT_EQ(colours.size(), palette.size()) << "every confetti colour is thrown";
    EXPECT_LT(largestPiece, SideConfettiScreen.y * 0.03f) << "pieces stay small paper pieces";
    ASSERT_GE(meanHeights.size(), 8u);
    const auto peak = std::max_element(meanHeights.begin(), meanHeights.end());
    EXPECT_GT(*peak, meanHeights.front());
    EXPECT_LT(meanHeights[7], *peak - 0.3f) << "the pieces fall back towards the paper";
}
