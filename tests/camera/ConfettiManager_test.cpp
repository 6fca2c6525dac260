/*
 * Launches confetti effects and checks which object is shown and for how long. The manager picks
 * an effect from its list by the configured type, activates it and hides it again after two
 * seconds of game time. Tests build a scene with hidden effects, launch, and sample the active
 * flags shortly before and after the expected end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "camera/ConfettiManager.hpp"
#include "platform/Time.hpp"

using Engine::GameObject;

namespace {

// Three confetti effects, all hidden, and the manager configured for one of them.
class ConfettiManagerTest : public EngineTest {
protected:
    // The effects' order matters, because the type selects by position: BlastRainbowConfetti the
    // first, ConfettiFxPro the second, QuenzaConfetti the third.
    void Build(ConfettiType type) {
        LoadTestScene("confetti", [&](Engine::Scene& scene) {
            std::vector<Engine::Ref<GameObject>> effects;
            for (const char* name : {"Rainbow", "FxPro", "Quenza"}) {
                GameObject& effect = scene.CreateObject(name);
                effect.SetActive(false);
                effects.emplace_back(effect);
            }
            Effects = effects;
            Manager = &scene.CreateObject("Confetti")
                           .AddComponent<ConfettiManager>(ConfettiManager::Setup{type, effects});
        });
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& effect : Effects)
            shown.push_back(effect->IsActiveSelf());
        return shown;
    }

    std::vector<Engine::Ref<GameObject>> Effects;
    ConfettiManager* Manager = nullptr;
};

TEST_F(ConfettiManagerTest, LaunchShowsTheConfiguredEffectForTwoSecondsOfGameTime) {
    Build(ConfettiType::ConfettiFxPro);
    ASSERT_EQ(ConfettiManager::Instance(), Manager);
    Manager->LaunchConfetti();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    Runner->RunSeconds(1.9);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // Brings the total to 2.05 s, just past the two-second wait.
    Runner->RunSeconds(0.15);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(ConfettiManagerTest, TheWaitRunsOnScaledTime) {
    Build(ConfettiType::QuenzaConfetti);
    Engine::Time::SetTimeScale(0.5f);
    Manager->LaunchConfetti();
    // At half speed 3.9 s of running are 1.95 s of game time; the next 0.2 s bring it to 2.05 s.
    Runner->RunSeconds(3.9);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    Runner->RunSeconds(0.2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(ConfettiManagerTest, FirstDeactivationEndsAnOverlappingSecondLaunch) {
    Build(ConfettiType::BlastRainbowConfetti);
    Manager->LaunchConfetti();
    Runner->RunSeconds(1.0);
    Manager->LaunchConfetti();
    // The first launch's wait ends at 2.0 s and hides the effect, though the second launch came at
    // 1.0 s. The later check at 3.05 s lies past the second wait, which finds the effect already
    // hidden.
    Runner->RunSeconds(1.05);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    Runner->RunSeconds(1.0);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(ConfettiManagerTest, UnknownTypeShowsNothingAndLaterHidesTheFirstEffect) {
    Build(static_cast<ConfettiType>(7));
    // Shown by hand, since type 7 matches no effect; this makes the hiding of the first effect
    // after the wait visible.
    Effects[0]->SetActive(true);
    Manager->LaunchConfetti();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    Runner->RunSeconds(2.05);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(ConfettiManagerTest, MissingEffectObjectIsReported) {
    LoadTestScene("confetti", [&](Engine::Scene& scene) {
        // Built without Build because the effect list has to be empty.
        Manager =
            &scene.CreateObject("Confetti")
                 .AddComponent<ConfettiManager>(ConfettiManager::Setup{ConfettiType::QuenzaConfetti, {}});
    });
    Manager->LaunchConfetti();
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "No confetti effect object for type 2"), 1);
    // Runs past the two-second wait so that the hiding step is also exercised without an effect
    // object.
    Runner->RunSeconds(2.1);
}

TEST_F(ConfettiManagerTest, SecondManagerRemovesItsOwnObject) {
    Build(ConfettiType::ConfettiFxPro);
    GameObject& second = GameObject::Create("Second");
    // Destruction is only marked at once and carried out during the next step, so a Ref is needed
    // to see the object disappear.
    Engine::Ref<GameObject> secondRef(second);
    second.AddComponent<ConfettiManager>();
    EXPECT_TRUE(second.IsMarkedForDestroy());
    Runner->StepFrame();
    EXPECT_TRUE(secondRef.IsAbsent());
    EXPECT_EQ(ConfettiManager::Instance(), Manager);
    Manager->LaunchConfetti();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

} // namespace
