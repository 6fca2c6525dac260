#include <gtest/gtest.h>

#include "PaintRig.hpp"
#include "platform/input/Input.hpp"

namespace {

const Engine::Vector2 Table{300.0f, 400.0f};

class InputManagerTest : public PaintRig {
protected:
    // The level set-up: hints shown, the hand idling, the flags written as a new level starts.
    void StartLevel(bool springMotion) {
        Build(springMotion);
        DragHint->GetGameObject().SetActive(true);
        TapHint->GetGameObject().SetActive(true);
        Painting->SetIdleAnimation(true);
        InputManager::Instance().TutorialState(false);
        InputManager::Instance().ToggleSpring(true);
    }
    static Engine::InputDevice& Device() { return Engine::Input::Device(); }
    void Frame() { Runner->StepFrame(); }
    bool Springing() const { return TheHand->GetSpringMovementStatus(); }
};

TEST_F(InputManagerTest, TheFirstTouchOfALevelEndsTheOnboardingOnce) {
    StartLevel(false);
    ASSERT_TRUE(HandIdle->IsInState("IdleHand"));
    Device().Press(0, Table);
    Frame();
    EXPECT_TRUE(InputManager::Instance().GetTutorialStatus());
    EXPECT_TRUE(HandIdle->GetBool("StopMoving"));
    // The first of the level's two hints is dismissed, the onboarding hidden.
    EXPECT_FALSE(DragHint->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(TapHint->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Onboarding->IsActiveSelf());

    // Later touches of the level complete nothing more: the second hint stays and the tutorial is open.
    Device().Release(0);
    Frame();
    Device().Press(0, Table);
    Frame();
    Device().Release(0);
    Frame();
    EXPECT_TRUE(TapHint->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Velto::Player::Profile::Instance().State().Stats.TutorialComplete);
}

struct SpringCase {
    const char* Name;
    bool Configured;
    bool CanSpring;
    bool SpringsOnRelease;
};

TEST_F(InputManagerTest, LiftingTheFingerSpringsTheHandBackOnlyWhenConfiguredAndAllowed) {
    for (const SpringCase& c :
         {SpringCase{"step one, configured", true, true, true}, SpringCase{"step two", true, false, false},
          SpringCase{"not configured", false, true, false}}) {
        SCOPED_TRACE(c.Name);
        StartLevel(c.Configured);
        InputManager::Instance().ToggleSpring(c.CanSpring);
        Device().Press(0, Table);
        Frame();
        Device().Release(0);
        Frame();
        EXPECT_EQ(Springing(), c.SpringsOnRelease);
        // Touching again stops a running spring-back.
        Device().Press(0, Table);
        Frame();
        EXPECT_FALSE(Springing());
        Device().Release(0);
        Frame();
        TheHand->ToggleSpringMovement(false);
        Runner->RunFrames(2);
        TearDownRun();
    }
}

TEST_F(InputManagerTest, OnlyTheFirstFingerCounts) {
    StartLevel(true);
    Device().Press(0, Table);
    Frame();
    Device().Press(1, Table + Engine::Vector2(100.0f, 0.0f));
    Frame();
    // The second finger lifts while the first stays down: no spring-back.
    Device().Release(1);
    Frame();
    EXPECT_FALSE(Springing());
    Device().Release(0);
    Frame();
    EXPECT_TRUE(Springing());
    EXPECT_EQ(static_cast<int>(InputManager::Instance().touches.size()), Engine::Input::TouchCount());
    TheHand->ToggleSpringMovement(false);
    Runner->RunFrames(2);
}

} // namespace
