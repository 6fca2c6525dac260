/*
 * Tests the particle system's emission, lifetime, gravity, particle cap and repeatability. A
 * shared helper builds an inactive object, and activating it starts the system. Some tests then
 * advance time through the frame runner, others by calling Simulate with exact steps, which makes
 * counts and velocities predictable. Emission and life are separate states throughout: a system
 * can have stopped playing while its particles are still alive.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace Engine;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // An inactive confetti object with one burst and no steady rate, ready to be switched on.
    ParticleSystem& MakeConfetti(int count, float lifetime) {
        GameObject& object = GameObject::Create("confetti");
        // Deactivated before the system is added, so the burst cannot fire while the fields below
        // are still being set.
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.Looping = false;
        system.Duration = 1.0f;
        system.RateOverTime = 0;
        system.Bursts = {ParticleBurst{0.0f, count}};
        system.StartLifetime = lifetime;
        system.StartSpeed = 4.0f;
        system.StartColor = Color::FromHex("#FF6F91");
        return system;
    }
};

TEST_F(ParticleSystemTest, ActivationBurstsOnceAndParticlesDieAfterTheirLifetime) {
    ParticleSystem& system = MakeConfetti(30, 1.5f);
    Runner->RunFrames(3);
    EXPECT_EQ(system.GetParticleCount(), 0) << "nothing before activation";

    system.GetGameObject().SetActive(true);
    Runner->StepFrame();
    ASSERT_EQ(system.GetParticleCount(), 30);
    for (const Particle& particle : system.GetParticles()) {
        EXPECT_EQ(particle.Tint, Color::FromHex("#FF6F91"));
        EXPECT_NEAR(glm::length(particle.Velocity), 4.0f, 1e-3f);
    }
    // Passes the 1 s duration but not the 1.5 s lifetime, so a second burst would show up as 60
    // particles.
    Runner->RunSeconds(1.0);
    EXPECT_EQ(system.GetParticleCount(), 30) << "the burst fires once per cycle";
    EXPECT_TRUE(system.IsAlive());
    // About 1.6 s have now passed since the burst, beyond the 1.5 s lifetime.
    Runner->RunSeconds(0.6);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ReactivationBurstsAgainAndDeactivationClears) {
    ParticleSystem& system = MakeConfetti(12, 5.0f);
    GameObject& object = system.GetGameObject();
    object.SetActive(true);
    Runner->StepFrame();
    object.SetActive(false);
    // The particles go at once, without a frame, and their 5 s lifetime rules out a natural death.
    EXPECT_EQ(system.GetParticleCount(), 0);
    object.SetActive(true);
    Runner->StepFrame();
    EXPECT_EQ(system.GetParticleCount(), 12);
}

TEST_F(ParticleSystemTest, LoopingBurstsEveryCycleAndRateEmitsSteadily) {
    ParticleSystem& system = MakeConfetti(5, 10.0f);
    system.Looping = true;
    // Starts at 0.5 s with 2 particles and fires 2 times, 0.125 s apart, in each cycle.
    system.Bursts.push_back(ParticleBurst{0.5f, 2, 2, 0.125f});
    system.RateOverTime = 10;
    system.Simulate(0.0f);
    system.Play();
    // Steps of 1/64 s add up exactly, so the expected counts do not depend on rounding.
    for (int i = 0; i < 160; ++i)
        system.Simulate(1.0f / 64.0f);
    // 2.5 cycles: bursts at 0, 1, 2 (5 each) and at 0.5/0.625, 1.5/1.625 (2 each); 25 from the rate.
    EXPECT_EQ(system.GetParticleCount(), 15 + 8 + 25);
    system.Stop();
    system.Simulate(1.0f);
    EXPECT_EQ(system.GetParticleCount(), 48) << "stopping ends emission only";
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    // Passing true also removes the living particles, which the plain Stop above left in place.
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndTheCapHolds) {
    ParticleSystem& system = MakeConfetti(50, 10.0f);
    system.MaxParticles = 20;
    system.GravityModifier = 1.0f;
    system.ConeAngle = 0;
    system.StartSpeed = 0;
    system.GetGameObject().SetActive(true);
    system.Simulate(0.01f);
    // The burst asks for 50 and the cap of 20 cuts it short.
    ASSERT_EQ(system.GetParticleCount(), 20);
    system.Simulate(1.0f);
    // Only the 1 s step adds speed. Had the 0.01 s step that spawned the particle pulled it too,
    // the value would be about -9.91 and miss the tolerance.
    EXPECT_NEAR(system.GetParticles().front().Velocity.y, -9.81f, 1e-3f);
    // The step moves the particle by its already updated velocity, about -9.81 in one go; exact
    // integration would give only about -4.9.
    EXPECT_LT(system.GetParticles().front().Position.y, -9.0f);
}

TEST_F(ParticleSystemTest, SameSceneGivesTheSameParticles) {
    auto run = [this]() {
        ParticleSystem& system = MakeConfetti(8, 3.0f);
        system.RandomSeed = 77;
        system.ConeAngle = 60;
        system.StartSpeed = FloatRange(1.0f, 6.0f);
        system.GetGameObject().SetActive(true);
        system.Simulate(0.25f);
        // A copy, because the system and its list are destroyed before the lambda returns.
        std::vector<Particle> particles = system.GetParticles();
        DestroyImmediate(&system.GetGameObject());
        return particles;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].Position, second[i].Position);
    // Guards the comparison above, which would prove little if all particles of a run were
    // identical.
    EXPECT_NE(first[0].Velocity, first[1].Velocity);
}

} // namespace
