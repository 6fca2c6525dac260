// The reveal's side confetti, thrown in from either side of the canvas, seen by the step-two camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ConfettiChecks.hpp"
#include "PelloGameFixture.hpp"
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

    ConfettiChecks::Flight flight(std::tan(glm::radians(camera->FieldOfView) * 0.5f), SideConfettiScreen.y);
    // Sampled every sixth of a second for two seconds.
    for (int sample = 0; sample < 11; ++sample) {
        Runner->RunFrames(10);
        for (const Engine::ParticleSystem* system : systems)
            for (const Engine::Particle& particle : system->GetParticles()) {
                const Engine::Vector3 p = camera->WorldToScreenPoint(particle.Position, SideConfettiScreen);
                ASSERT_GT(p.z, camera->NearClipPlane + 2.0f) << "a piece climbed up to the camera";
                flight.Record(particle, p.z);
            }
        flight.EndSample();
    }
    flight.ExpectSmallPastelPiecesThatRiseAndFall();
}
