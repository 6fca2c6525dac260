/*
 * Pins down how a screen fades in and out: its alpha, canvas and input flags, the order of its
 * hooks, and its registration with the UI manager. Most tests build a RecordingMenu in a small
 * scene, start a transition, step simulated time through the runner and compare the look and the
 * recorded hooks at chosen moments. The remaining ones cover a screen created before the manager,
 * one without a canvas, and a HomeScreen, which must stay unregistered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BaseScreen_test.hpp"
#include "EngineFixture.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "ui/HomeScreen.hpp"

using ScreenTest::Hidden;
using ScreenTest::LookOf;
using ScreenTest::RecordingMenu;
using ScreenTest::Shown;
using ::testing::ElementsAre;
using Velto::UI::MenuScreenType;
using Velto::UI::UIManager;
using Velto::UI::UIStatus;

namespace {

class BaseScreenTest : public EngineTest {
protected:
    // The fields are set after the component is added but still inside the scene builder, so the
    // screen must not act on them before that. LoadTestScene loads at once, so the pointer is
    // filled in when it returns. The odd local position is there to show that the screen moves
    // itself to the origin.
    RecordingMenu& Build(UIStatus status, float transitionTime = 0.15f) {
        RecordingMenu* made = nullptr;
        LoadTestScene("screens", [&](Engine::Scene& scene) {
            ScreenTest::AddManager(scene);
            made = &ScreenTest::AddScreen<RecordingMenu>(scene, "Menu");
            made->MenuScreenType = MenuScreenType::Play;
            made->Status = status;
            made->SetTransitionTime(transitionTime);
            made->GetTransform().SetLocalPosition({40.0f, -25.0f, 3.0f});
        });
        return *made;
    }
};

TEST_F(BaseScreenTest, HiddenAtCreationIsOffAtOnceWithNoHookButTheAwakeOne) {
    RecordingMenu& screen = Build(UIStatus::Hide);

    EXPECT_EQ(LookOf(screen), Hidden);
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnScreenAwake"));
    // Registered before its own awake hook ran, and placed on its canvas's origin.
    EXPECT_EQ(UIManager::Instance().GetMenuScreen(MenuScreenType::Play), &screen);
    EXPECT_EQ(screen.GetTransform().GetLocalPosition(), Engine::Vector3(0.0f));
}

TEST_F(BaseScreenTest, ShownAtCreationFadesInFromZero) {
    RecordingMenu& screen = Build(UIStatus::Show);

    ScreenTest::Look start = LookOf(screen);
    EXPECT_FLOAT_EQ(start.Alpha, 0.0f);
    EXPECT_TRUE(start.CanvasOn);
    EXPECT_FALSE(start.Interactable);
    EXPECT_FALSE(start.Blocks);
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnScreenAwake", "OnWillShow"));

    // Half of the 0.15 s fade. At 60 frames a second this falls between frames 4 and 5, whose
    // alphas are 0.444 and 0.556, so the margin of 0.07 accepts either.
    Runner->RunSeconds(0.075);
    EXPECT_NEAR(LookOf(screen).Alpha, 0.5f, 0.07f);
    EXPECT_FALSE(LookOf(screen).Interactable);
    Runner->RunSeconds(0.1);
    EXPECT_EQ(LookOf(screen), Shown);
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnScreenAwake", "OnWillShow", "OnShown"));
}

TEST_F(BaseScreenTest, ShowThenHideRunsTheHooksInOrderWithTheLookEachExpects) {
    RecordingMenu& screen = Build(UIStatus::Hide);
    // Drops the awake hook, so the indices into Calls below start at the first transition.
    screen.Calls.clear();

    screen.TransitionIn();
    Runner->RunSeconds(0.2);
    screen.TransitionOut();
    // Mid fade-out the screen no longer reacts but still shields what lies behind it.
    Runner->RunSeconds(0.075);
    ScreenTest::Look fading = LookOf(screen);
    EXPECT_GT(fading.Alpha, 0.2f);
    EXPECT_LT(fading.Alpha, 0.8f);
    EXPECT_FALSE(fading.Interactable);
    EXPECT_TRUE(fading.Blocks);
    Runner->RunSeconds(0.1);

    // Must be an ASSERT, because the lines below index four recorded calls.
    ASSERT_THAT(screen.Hooks(), ElementsAre("OnWillShow", "OnShown", "OnWillHide", "OnHidden"));
    // Before the canvas is switched on; before the screen becomes interactable; from full view; after the
    // canvas is switched off.
    EXPECT_EQ(screen.Calls[0].Look, Hidden);
    EXPECT_TRUE(screen.Calls[1].Look.CanvasOn);
    EXPECT_FALSE(screen.Calls[1].Look.Interactable);
    EXPECT_FALSE(screen.Calls[1].Look.Blocks);
    EXPECT_EQ(screen.Calls[2].Look, Shown);
    EXPECT_EQ(screen.Calls[3].Look, Hidden);
    EXPECT_EQ(LookOf(screen), Hidden);
}

TEST_F(BaseScreenTest, FadeKeepsItsRealTimeLengthWhenTheGameIsSlowed) {
    RecordingMenu& screen = Build(UIStatus::Hide);
    // At a tenth of the speed, 0.15 s of real time moves the game clock by only 0.015 s, which the
    // last check holds under 0.02.
    Engine::Time::SetTimeScale(0.1f);
    const float gameStart = Engine::Time::GetTime();
    const float realStart = Engine::Time::GetUnscaledTime();

    screen.TransitionIn();
    // Frame by frame, so the end of the fade is pinned to the frame at which 0.15 s of real time has
    // passed, neither earlier nor later; on the slowed game clock it would barely have begun.
    int frames = 0;
    // The limit of 60 frames lets a fade that never ends fail the checks below instead of hanging
    // the test.
    while (LookOf(screen) != Shown && frames < 60) {
        Runner->StepFrame();
        ++frames;
        if (frames == 6) {
            EXPECT_NEAR(LookOf(screen).Alpha, 0.667f, 0.02f) << "two thirds of the way after 0.1 s";
        }
        // Until the full look is reached, OnShown must not have run.
        if (LookOf(screen) != Shown) {
            EXPECT_THAT(screen.Hooks(), ElementsAre("OnScreenAwake", "OnWillShow")) << "frame " << frames;
        }
    }
    const float realSpent = Engine::Time::GetUnscaledTime() - realStart;
    // Nine frames of 1/60 s make 0.15 s. The small allowance is for float rounding, and the upper
    // bound leaves no room for a whole extra frame.
    EXPECT_GE(realSpent, 0.15f - 1e-4f);
    EXPECT_LT(realSpent, 0.15f + static_cast<float>(Engine::HeadlessRunner::FrameSeconds));
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnScreenAwake", "OnWillShow", "OnShown"));
    EXPECT_LT(Engine::Time::GetTime() - gameStart, 0.02f);
}

TEST_F(BaseScreenTest, TransitionInOnAShownScreenVanishesAtOnceAndFadesInAgain) {
    RecordingMenu& screen = Build(UIStatus::Show);
    Runner->RunSeconds(0.2);
    ASSERT_EQ(LookOf(screen), Shown);
    screen.Calls.clear();

    // The fade does not carry on from the current alpha: it restarts at zero, and OnWillShow runs
    // again although the screen was already in view.
    screen.TransitionIn();
    EXPECT_FLOAT_EQ(LookOf(screen).Alpha, 0.0f);
    EXPECT_FALSE(LookOf(screen).Interactable);
    Runner->RunSeconds(0.075);
    EXPECT_NEAR(LookOf(screen).Alpha, 0.5f, 0.07f);
    Runner->RunSeconds(0.1);
    EXPECT_EQ(LookOf(screen), Shown);
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnWillShow", "OnShown"));
}

TEST_F(BaseScreenTest, TransitionOutOnAHiddenScreenAppearsAtOnceAndFadesOutAgain) {
    RecordingMenu& screen = Build(UIStatus::Hide);
    screen.Calls.clear();

    // The mirror case: the canvas comes on at full alpha for the fade-out to start from, but the
    // screen does not take input.
    screen.TransitionOut();
    ScreenTest::Look start = LookOf(screen);
    EXPECT_FLOAT_EQ(start.Alpha, 1.0f);
    EXPECT_TRUE(start.CanvasOn);
    EXPECT_FALSE(start.Interactable);
    Runner->RunSeconds(0.2);
    EXPECT_EQ(LookOf(screen), Hidden);
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnWillHide", "OnHidden"));
}

TEST_F(BaseScreenTest, OverlappingFadesEndInTheStateOfTheOneThatEndsLast) {
    RecordingMenu& screen = Build(UIStatus::Show);
    Runner->RunSeconds(0.2);
    // The fade-out runs from about 0.2 s to 0.35 s and the fade-in from 0.25 s to 0.4 s, so the
    // 0.3 s below outlasts both.
    screen.TransitionOut();
    Runner->RunSeconds(0.05);
    // The fade-in started later ends later, so the screen ends up shown despite the fade-out.
    screen.TransitionIn();
    Runner->RunSeconds(0.3);
    EXPECT_EQ(LookOf(screen), Shown);
    // OnHidden between OnWillShow and OnShown shows that the second transition does not cancel the
    // first, so hooks of two fades can interleave.
    EXPECT_THAT(screen.Hooks(), ElementsAre("OnScreenAwake", "OnWillShow", "OnShown", "OnWillHide",
                                            "OnWillShow", "OnHidden", "OnShown"));
}

// No time is run here: with a length of zero, the look and both hooks of a transition must be
// complete when the call returns.
TEST_F(BaseScreenTest, AScreenWithNoTransitionTimeSwitchesInTheStepItIsAskedTo) {
    RecordingMenu& screen = Build(UIStatus::Show, 0.0f);
    EXPECT_EQ(LookOf(screen), Shown);
    screen.TransitionOut();
    EXPECT_EQ(LookOf(screen), Hidden);
    EXPECT_THAT(screen.Hooks(),
                ElementsAre("OnScreenAwake", "OnWillShow", "OnShown", "OnWillHide", "OnHidden"));
}

TEST_F(BaseScreenTest, AScreenBuiltBeforeTheManagerStillRegisters) {
    RecordingMenu* screen = nullptr;
    // The manager is added last on purpose, so registration must not depend on creation order. The
    // check for zero warnings makes sure that this order is not reported as a problem either.
    LoadTestScene("screen first", [&](Engine::Scene& scene) {
        screen = &ScreenTest::AddScreen<RecordingMenu>(scene, "Menu");
        screen->MenuScreenType = MenuScreenType::Victory;
        ScreenTest::AddManager(scene);
    });
    EXPECT_EQ(UIManager::Instance().GetMenuScreen(MenuScreenType::Victory), screen);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(BaseScreenTest, AScreenWithoutItsCanvasSaysSoAndStillRunsItsHooks) {
    RecordingMenu* screen = nullptr;
    LoadTestScene("bare", [&](Engine::Scene& scene) {
        ScreenTest::AddManager(scene);
        // Created directly instead of through AddScreen, so the object has neither Canvas nor
        // CanvasGroup. The error must appear once, and the hooks must still follow in their usual
        // order.
        screen = &scene.CreateObject("Bare Menu", Engine::TransformKind::Rect).AddComponent<RecordingMenu>();
        screen->Status = UIStatus::Show;
    });
    EXPECT_EQ(
        Logs.Count(Engine::LogLevel::Error, "[SCREEN] Screen 'Bare Menu' needs a Canvas and a CanvasGroup"),
        1);
    Runner->RunSeconds(0.2);
    screen->TransitionOut();
    Runner->RunSeconds(0.2);
    EXPECT_THAT(screen->Hooks(),
                ElementsAre("OnScreenAwake", "OnWillShow", "OnShown", "OnWillHide", "OnHidden"));
}

TEST_F(BaseScreenTest, HomeScreenFadesButNeverRegisters) {
    Velto::UI::HomeScreen* home = nullptr;
    LoadTestScene("home", [&](Engine::Scene& scene) {
        ScreenTest::AddManager(scene);
        home = &ScreenTest::AddScreen<Velto::UI::HomeScreen>(scene, "Home");
        home->Status = UIStatus::Show;
    });
    Runner->RunSeconds(0.2);
    EXPECT_EQ(LookOf(*home), Shown);
    // Both lookups use the Unassigned type, where a screen that registered without a type of its
    // own would turn up.
    EXPECT_EQ(UIManager::Instance().GetMenuScreen(MenuScreenType::Unassigned), nullptr);
    EXPECT_EQ(UIManager::Instance().GetPopupScreen(Velto::UI::PopupScreenType::Unassigned), nullptr);
}

} // namespace
