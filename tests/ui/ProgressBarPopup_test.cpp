/*
 * Checks two popups that each drive a progress bar on their own object, one quick and one slow,
 * and the animation of the first. SetUp builds both in one scene with a manager and empties their
 * bars; the tests then add progress, let time run and read the bar back. The animation test uses a
 * small controller whose fill state runs at a speed set by a float parameter.
 */
#include <gtest/gtest.h>

#include "BaseScreen_test.hpp"
#include "EngineFixture.hpp"
#include "platform/animation/Animator.hpp"
#include "ui/LocationProgressBarPopup.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ProgressBarPopup.hpp"

using Velto::UI::PopupScreenType;
using Velto::UI::ProgressBar;
using Velto::UI::UIManager;

namespace {

// Two states without transitions: Idle is the default, and the two-second fill state is entered
// only when it is played. Its speed follows SpeedMultiplier, which starts at 1.
Engine::AnimatorController BarController() {
    Engine::AnimatorController controller;
    Engine::AnimatorState idle;
    idle.Name = "Idle";
    Engine::AnimatorState fill;
    fill.Name = "ProgressBar";
    fill.Clip.Length = 2.0f;
    fill.SpeedParameter = "SpeedMultiplier";
    controller.States = {idle, fill};
    controller.DefaultState = "Idle";
    controller.Floats = {{"SpeedMultiplier", 1.0f}};
    return controller;
}

class ProgressBarPopupTest : public EngineTest {
protected:
    void SetUp() override {
        LoadTestScene("popups", [&](Engine::Scene& scene) {
            ScreenTest::AddManager(scene);
            Popup = &ScreenTest::AddScreen<ProgressBarPopup>(scene, "Hold");
            // Set inside the builder, before the screen's creation step runs, so the manager can
            // find the popup by this type.
            Popup->PopupScreenType = PopupScreenType::ProgressBar;
            Popup->GetGameObject().AddComponent<Engine::Animator>(BarController());
            Popup->GetGameObject().AddComponent<ProgressBar>().SetType(ProgressBar::Type::ScaleH);
            Location = &ScreenTest::AddScreen<LocationProgressBarPopup>(scene, "Location");
            Location->PopupScreenType = PopupScreenType::LocationProgressBar;
            Location->GetGameObject().AddComponent<ProgressBar>().SetType(ProgressBar::Type::ScaleV);
        });
        // Both bars draw through the scale of their object, so they are emptied here to give each
        // test a known start.
        Popup->GetProgressBar()->SetDirectValue(0.0f);
        Location->GetProgressBar()->SetDirectValue(0.0f);
    }

    ProgressBarPopup* Popup = nullptr;
    LocationProgressBarPopup* Location = nullptr;
};

TEST_F(ProgressBarPopupTest, TheHoldBarTopsUpQuicklyAndTheLocationBarSlowly) {
    // Each popup found its own bar when it was created, and is found by its type.
    ASSERT_NE(Popup->GetProgressBar(), nullptr);
    EXPECT_EQ(UIManager::Instance().GetPopupScreen(PopupScreenType::ProgressBar), Popup);
    EXPECT_EQ(UIManager::Instance().GetPopupScreen(PopupScreenType::LocationProgressBar), Location);

    Popup->AddProgress(1.0f);
    Location->AddProgress(0.5f);
    // In 0.2 s the first bar finishes a full unit while the second has not finished half a unit;
    // after 0.6 s in all the second is done too.
    Runner->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Popup->GetProgressBar()->GetCurrentValue(), 1.0f);
    EXPECT_LT(Location->GetProgressBar()->GetCurrentValue(), 0.5f);
    Runner->RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Location->GetProgressBar()->GetCurrentValue(), 0.5f);

    // Setting takes effect at once and, unlike a clamped change, may go past 1.
    Location->SetProgress(1.3f);
    EXPECT_FLOAT_EQ(Location->GetProgressBar()->GetCurrentValue(), 1.3f);
}

TEST_F(ProgressBarPopupTest, ResetEmptiesTheBarAndDropsWhatWasQueued) {
    Popup->AddProgress(0.6f);
    Popup->AddProgress(0.3f);
    Location->AddProgress(0.4f);
    // One frame lets the first additions start, so the reset meets a running change as well as a
    // waiting one.
    Runner->StepFrame();

    Popup->Reset();
    Location->Reset();
    // Time enough for a leftover change to move a bar again.
    Runner->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(Popup->GetProgressBar()->GetCurrentValue(), 0.0f);
    EXPECT_FLOAT_EQ(Location->GetProgressBar()->GetCurrentValue(), 0.0f);
}

TEST_F(ProgressBarPopupTest, ResetAnimationReturnsToTheDefaultStateAtFullSpeedWithTheNewMultiplier) {
    Engine::Animator& animator = *Popup->GetAnimator();
    // At half speed, one second plays half a second of the two-second state, which is 0.25 of it.
    Popup->SetAnimationSpeedMultiplier(0.5f);
    Popup->PlayAnimation();
    Runner->RunSeconds(1.0);
    EXPECT_TRUE(animator.IsInState("ProgressBar"));
    // Half speed: a quarter of the two-second state after one second.
    EXPECT_NEAR(animator.GetNormalizedTime(), 0.25f, 0.02f);

    // This stops the animator as a whole; the multiplier is a separate value and keeps its 0.5.
    Popup->SetAnimationSpeed(0.0f);
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(animator.GetNormalizedTime(), 0.25f, 0.02f);
    // Playing again starts the state over.
    Popup->PlayAnimation();
    EXPECT_NEAR(animator.GetNormalizedTime(), 0.0f, 1e-6f);

    Popup->ResetAnimation(3.0f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The speed was 0 from the pause above, so the reset has to restore it.
    EXPECT_EQ(animator.Speed, 1.0f);
    // Set after the rebind, which would otherwise put it back to its default.
    EXPECT_EQ(animator.GetFloat("SpeedMultiplier"), 3.0f);
}

} // namespace
