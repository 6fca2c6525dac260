/*
 * Drives the in-game HUD through its public operations and checks what the player would see, feel
 * or be shown: labels, step indicators, hints, vibrations, menus and interstitials. The
 * constructor prepares the configuration, loads a startup scene and then the game scene with the
 * HUD built by BuildHud. Tests act through UIManager and compare the objects kept in Setup, Hints,
 * CameraSetUps and Bar, or the calls recorded by the services. Those that need a level in progress
 * call BeginGame first; the others work on the HUD as loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlowFixture.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/DoMoveCamera.hpp"
#include "paint/InputManager.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/LocalJavaBridge.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UILayout.hpp"
#include "ui/CurrencyDisplay.hpp"
#include "ui/PopupScreen.hpp"
#include "ui/Tutorial.hpp"
#include "ui/WinScreen.hpp"

using Engine::GameObject;
using Engine::Ref;
using Velto::Currency::CurrencyType;
using Velto::UI::UIManager;

namespace {

using Flags = std::vector<bool>;

// The whole HUD on a canvas in the game scene, the Victory menu with its win screen, the press-and-hold
// popup, and the camera director whose step-one camera flies over when step two begins.
class HudTest : public GameFlowTest {
protected:
    static constexpr Engine::Vector3 GoalEnd{120.0f, 0.0f, 0.0f};

    HudTest() {
        PrepareRun();
        Velto::Data::GameData data = EditConfig();
        Engine::AssetRegistry& registry = Runtime->Service<Engine::AssetRegistry>();
        // Every level gets a picture with its own name, so the sprite on the goal image tells
        // which level was set up: goal_hand_0 for the first, goal_hand_1 for the second.
        for (size_t i = 0; i < data.Level->Levels.size(); ++i)
            data.Level->Levels[i]->ColouredGoalHand =
                registry.Add(Engine::PictureAsset{"goal_hand_" + std::to_string(i), "goal", 64, 64});
        data.ShowInterstitialAds = true;
        Velto::Data::DataManager::Instance().SetData(std::move(data));
        LoadTestScene("startup", [](Engine::Scene& scene) { BuildStartupScene(scene); });
        LoadTestScene(GameScene, [this](Engine::Scene& scene) { BuildHud(scene); });
        Runner->StepFrame();
        // Lowers the level gate to 0 so that interstitials are possible from the first level on,
        // and the tests decide by configuration and reward state alone.
        AdsManager::Instance().SetMinLevelToShowIntAds(0);
    }

    void BuildHud(Engine::Scene& scene) {
        GameObject& hud = scene.CreateObject("HUD", Engine::TransformKind::Rect);
        hud.AddComponent<Engine::Canvas>();
        auto child = [&hud](const std::string& name) -> GameObject& {
            return hud.CreateChild(name, Engine::TransformKind::Rect);
        };
        UIManager::HudSetup setup;
        // The order matters: the first display receives the soft currency and the second receives
        // the others.
        for (const char* name : {"Coins", "Gems"}) {
            GameObject& display = child(name);
            Engine::Text& amount =
                display.CreateChild("Amount", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
            setup.CurrencyDisplays.emplace_back(display.AddComponent<Velto::Currency::CurrencyDisplay>(
                Velto::Currency::CurrencyDisplay::Setup{amount}));
            DisplayLabels.emplace_back(amount);
        }
        setup.LevelNumber = child("Level").AddComponent<Engine::Text>();
        setup.DayNumberText = child("Day").AddComponent<Engine::Text>();
        setup.RetryButtonObject = child("Retry");
        setup.LevelCanvas = child("Progression").AddComponent<Engine::CanvasGroup>();
        GameObject& stepTwoButton = child("StepTwoButton");
        // Hidden from the start, so that its appearance after the delay can be observed.
        stepTwoButton.SetActive(false);
        setup.StepTwoButtonGameObject = stepTwoButton;
        setup.Step2ButttonAnimation = stepTwoButton.AddComponent<Engine::TweenAnimation>();
        // The three lists are filled in step with each other: index 0 in each belongs to step 1.
        for (int step = 1; step <= 3; ++step) {
            setup.Steps.emplace_back(child("Step" + std::to_string(step)));
            setup.SelectedCircles.emplace_back(child("Selected" + std::to_string(step)));
            setup.CompletedCircles.emplace_back(child("Completed" + std::to_string(step)));
        }
        GameObject& goal = child("GoalHand");
        setup.HandColorGoal = goal.AddComponent<Engine::Image>();
        Engine::TweenAnimationSetup slide;
        slide.Kind = Engine::TweenAnimationKind::LocalMove;
        slide.EndValue = GoalEnd;
        slide.Duration = 0.5f;
        // Whether the goal slides or stands still is decided when a level is set up, so the tween
        // must not start by itself.
        slide.AutoPlay = false;
        setup.GoalAnimation = goal.AddComponent<Engine::TweenAnimation>();
        setup.GoalAnimation->Setup(slide);
        setup.TapToReveal = child("TapToReveal").AddComponent<Engine::Text>();
        setup.TapAndHold = child("TapArea").AddComponent<TapAndHold>();
        setup.Onboarding = child("Onboarding");
        // The order fixes the indexes used in the flags below: 0 loop, 1 horizontal drag, 2 and 3
        // tap. The second tap hint is there to show that operations on a type reach the first
        // match and leave the other alone.
        for (::TutorialType type : {::TutorialType::InfiniteLoop, ::TutorialType::HorizontalDrag,
                                    ::TutorialType::Tap, ::TutorialType::Tap}) {
            GameObject& hint = child("Hint");
            hint.AddComponent<Tutorial>(type);
            // Hidden before UIManager is added, so the hints are found only if inactive objects
            // are searched too.
            hint.SetActive(false);
            Hints.emplace_back(hint);
        }
        // Holds references to the same objects that UIManager receives, so the tests see its
        // changes directly.
        Setup = setup;
        hud.AddComponent<UIManager>(setup);

        GameObject& victory = scene.CreateObject("Victory", Engine::TransformKind::Rect);
        victory.AddComponent<Engine::Canvas>();
        victory.AddComponent<Engine::CanvasGroup>();
        WinScreen::Setup win;
        win.ContinueButton = victory.CreateChild("Continue", Engine::TransformKind::Rect);
        win.MultiplyButton = victory.CreateChild("Multiply", Engine::TransformKind::Rect);
        Win = win;
        victory.AddComponent<WinScreen>(win);

        GameObject& bar = scene.CreateObject("Bar", Engine::TransformKind::Rect);
        bar.AddComponent<Engine::Canvas>();
        Bar = bar.AddComponent<Engine::CanvasGroup>();
        // The HUD shows and hides this bar as a popup, so its visibility is read from the alpha of
        // its group.
        bar.AddComponent<Velto::UI::PopupScreen>().PopupScreenType = Velto::UI::PopupScreenType::ProgressBar;

        GameObject& director = scene.CreateObject("Director");
        std::vector<Ref<GameObject>> setUps;
        for (const char* name : {"StepOne", "StepTwo", "StepThree"})
            setUps.emplace_back(director.CreateChild(name));
        GameObject& camera = setUps[0]->CreateChild("Camera");
        // Camera::Main finds the camera by this tag. It sits under the first set-up, the one the
        // step-two flight starts from.
        camera.Tag = Engine::Camera::MainCameraTag;
        camera.AddComponent<Engine::Camera>();
        camera.AddComponent<DoMoveCamera>(DoMoveCamera::Setup{director.GetTransform()});
        director.AddComponent<CameraAndLightManager>(CameraAndLightManager::Setup{setUps});
        CameraSetUps = setUps;
    }

    UIManager& Hud() { return UIManager::Instance(); }
    Engine::LocalJavaBridge& Bridge() {
        return static_cast<Engine::LocalJavaBridge&>(Services().JavaBridge());
    }
    int Vibrations(int64_t milliseconds) {
        const auto& sent = Bridge().Vibrations();
        return static_cast<int>(std::count(sent.begin(), sent.end(), milliseconds));
    }
    int Interstitials() const {
        int shown = 0;
        // Each comparison yields a bool that is added as 0 or 1, so the sum counts the recorded
        // calls that both show and concern an interstitial.
        for (const auto& call : Kit->Recorder.Calls())
            shown += call.Call == "show" && call.Name == "interstitial";
        return shown;
    }
    static Flags ActiveFlags(const std::vector<Ref<GameObject>>& objects) {
        Flags flags;
        for (const auto& object : objects)
            flags.push_back(object->IsActiveSelf());
        return flags;
    }
    Flags HintsShown() const { return ActiveFlags(Hints); }

    UIManager::HudSetup Setup;
    WinScreen::Setup Win;
    std::vector<Ref<Engine::Text>> DisplayLabels;
    std::vector<Ref<GameObject>> Hints;
    std::vector<Ref<GameObject>> CameraSetUps;
    Ref<Engine::CanvasGroup> Bar;
};

TEST_F(HudTest, NumbersAreShownCountedFromOne) {
    // Pairs an operation with the label it writes to, both as pointers to members, so one loop can
    // check different operations. The argument counts from zero and the text from one:
    // SetLevelNumber(4) shows "5".
    struct Case {
        void (UIManager::*Operation)(int32_t);
        int32_t Argument;
        Ref<Engine::Text> UIManager::HudSetup::*Label;
        const char* Shown;
    };
    const Case cases[] = {
        {&UIManager::SetLevelNumber, 4, &UIManager::HudSetup::LevelNumber, "5"},
        {&UIManager::SetLevelNumber, 0, &UIManager::HudSetup::LevelNumber, "1"},
        {&UIManager::SetDayNumber, 0, &UIManager::HudSetup::DayNumberText, "DAY 1"},
        {&UIManager::SetDayNumber, 41, &UIManager::HudSetup::DayNumberText, "DAY 42"},
    };
    for (const Case& c : cases) {
        (Hud().*c.Operation)(c.Argument);
        EXPECT_EQ((Setup.*c.Label)->GetText(), c.Shown);
    }
}

TEST_F(HudTest, SoftCurrencyGoesToTheFirstDisplayAndEveryOtherToTheSecond) {
    Hud().SetCurrency(CurrencyType::Soft, 250);
    Hud().SetCurrency(CurrencyType::Hard, 7);
    EXPECT_EQ(DisplayLabels[0]->GetText(), "250");
    EXPECT_EQ(DisplayLabels[1]->GetText(), "7");
    // Special has no display of its own: it overwrites the 7 of the hard currency and leaves the
    // soft 250 alone.
    Hud().SetCurrency(CurrencyType::Special, 3);
    EXPECT_EQ(DisplayLabels[0]->GetText(), "250");
    EXPECT_EQ(DisplayLabels[1]->GetText(), "3");
}

TEST_F(HudTest, StepTwoButtonShowsOnceTwoSecondsAfterTheFirstRequest) {
    GameObject& button = *Setup.StepTwoButtonGameObject;
    Hud().EnableStepTwoButton(true);
    Runner->RunSeconds(1.0);
    Hud().EnableStepTwoButton(true);
    // The second request neither started another wait nor restarted the first, as the times below
    // confirm.
    EXPECT_EQ(Hud().RunningRoutineCount(), 1);
    // A hide request while the button is on its way is ignored.
    Hud().EnableStepTwoButton(false);
    // 1.9 s after the first request the button is still hidden; at 2.05 s it is up. Had the second
    // request restarted the wait, it would appear at 3 s.
    Runner->RunSeconds(0.9);
    EXPECT_FALSE(button.IsActiveSelf());
    Runner->RunSeconds(0.15);
    EXPECT_TRUE(button.IsActiveSelf());
    Hud().EnableStepTwoButton(false);
    EXPECT_TRUE(button.IsActiveSelf());
    // Longer than the 2 s delay, so a further wait set off by the last call would show up as a
    // change or a running routine.
    Runner->RunSeconds(2.5);
    EXPECT_TRUE(button.IsActiveSelf());
    EXPECT_EQ(Hud().RunningRoutineCount(), 0);
}

TEST_F(HudTest, SwitchingToStepTwoFliesTheCameraAndBringsUpTheTapHintBarAndSecondStep) {
    // As a level reset leaves them.
    CameraAndLightManager::Instance().SetCameraAndLight(1);
    Hud().SwitchStepsUI(1);
    Hud().EnableStepTwoButton(true);
    // Lets the 2 s delay pass so that the button is up, as it would be when the player presses it.
    Runner->RunSeconds(2.1);
    // Keeps earlier vibrations out of the count, so the single one of 50 ms belongs to the switch.
    Bridge().ClearCalls();

    Hud().SwitchToStepTwo();
    EXPECT_FALSE(Setup.StepTwoButtonGameObject->IsActiveSelf());
    EXPECT_FALSE(Hud().GetEnabledNextButtonStatus());
    EXPECT_FALSE(InputManager::Instance().GetSpringStatus());
    EXPECT_EQ(Vibrations(50), 1);
    // The first set-up stays active for now because the flying camera is its child; switching it
    // off at once would end the flight.
    EXPECT_EQ(ActiveFlags(CameraSetUps), (Flags{true, false, false}));

    Runner->RunSeconds(2.3);
    EXPECT_EQ(ActiveFlags(CameraSetUps), (Flags{false, true, false}));
    // Index 2 is the first tap hint; the second one stays hidden.
    EXPECT_EQ(HintsShown(), (Flags{false, false, true, false}));
    EXPECT_FLOAT_EQ(Bar->GetAlpha(), 1.0f);
    EXPECT_EQ(ActiveFlags(Setup.Steps), (Flags{false, true, false}));
    EXPECT_EQ(ActiveFlags(Setup.CompletedCircles), (Flags{true, false, false}));

    // A new request in the same level starts the delayed button again.
    Hud().EnableStepTwoButton(true);
    Runner->RunSeconds(2.1);
    EXPECT_TRUE(Setup.StepTwoButtonGameObject->IsActiveSelf());
}

TEST_F(HudTest, StepIndicatorsFollowTheStep) {
    struct Case {
        int Step;
        Flags Panels;
        Flags Completed;
    };
    // One HUD goes through all cases in order, so the table also covers stepping back, as from 3
    // to 1, where panels and completed marks must be undone. The panel of step n shows when n
    // equals the current step, and its completed mark when n is below it: step 3 gives marks for 1
    // and 2.
    const Case cases[] = {
        // Starting as a level reset leaves the indicators.
        {1, {true, false, false}, {false, false, false}},
        {3, {false, false, true}, {true, true, false}},
        {1, {true, false, false}, {false, false, false}},
        {2, {false, true, false}, {true, false, false}},
        // Beyond the last step: every panel hidden, every step completed.
        {4, {false, false, false}, {true, true, true}},
        {1, {true, false, false}, {false, false, false}},
    };
    for (const Case& c : cases) {
        Hud().SwitchStepsUI(c.Step);
        EXPECT_EQ(ActiveFlags(Setup.Steps), c.Panels) << c.Step;
        EXPECT_EQ(ActiveFlags(Setup.SelectedCircles), c.Panels) << c.Step;
        EXPECT_EQ(ActiveFlags(Setup.CompletedCircles), c.Completed) << c.Step;
    }
}

TEST_F(HudTest, HintsAreCollectedInactiveOnesIncludedAndSwitchedByTheirFirstOfAType) {
    ASSERT_EQ(Hud().GetTutorials().size(), 4u);
    BeginGame();
    // The level set-up showed the first level's drag hint.
    EXPECT_EQ(HintsShown(), (Flags{false, true, false, false}));
    // Two hints have this type, yet just the one at index 2 appears.
    Hud().ToggleTutorial(true, ::TutorialType::Tap);
    Hud().ToggleTutorial(true, ::TutorialType::InfiniteLoop);
    EXPECT_EQ(HintsShown(), (Flags{true, true, true, false}));
    // Neither an unassigned type, a value outside the enumeration nor a type without a hint may
    // match anything. They are asked to hide while three hints are up, so a wrong match on one of
    // those would be noticed.
    for (::TutorialType other : {::TutorialType::Unassigned, static_cast<::TutorialType>(9)})
        Hud().ToggleTutorial(false, other);
    Hud().ToggleTutorial(false, ::TutorialType::VerticalDrag);
    EXPECT_EQ(HintsShown(), (Flags{true, true, true, false}));
}

TEST_F(HudTest, TheTapHintIsDismissedOncePerLevelUntilThePaintingResets) {
    Hud().ToggleTutorial(true, ::TutorialType::Tap);
    Hud().TutorialStepTwo(false);
    EXPECT_FALSE(Hints[2]->IsActiveSelf());
    // The status records that the hint was already dismissed in this level, which is why the next
    // dismissal has no effect.
    EXPECT_TRUE(Hud().GetTutorialStepTwoStatus());
    // Shown again in the same level, a second revealing tap leaves it.
    Hud().ToggleTutorial(true, ::TutorialType::Tap);
    Hud().TutorialStepTwo(false);
    EXPECT_TRUE(Hints[2]->IsActiveSelf());
    // The argument true marks a reset of the painting: it hides the hint whatever the status was
    // and clears the status for the next level.
    Hud().TutorialStepTwo(true);
    EXPECT_FALSE(Hints[2]->IsActiveSelf());
    EXPECT_FALSE(Hud().GetTutorialStepTwoStatus());
}

TEST_F(HudTest, CallLevelEndGivesOneHapticAndOneVictoryPerLevel) {
    BeginGame();
    Bridge().ClearCalls();
    Hud().CallLevelEnd();
    // Comes before the next level is set up, so it must be swallowed: one vibration of 100 ms, one
    // completed level, and a saved level index of 1 instead of 2.
    Hud().CallLevelEnd();
    EXPECT_EQ(Vibrations(100), 1);
    EXPECT_EQ(GameManager::Instance().GetLevelsCompleted(), 1);
    EXPECT_EQ(SavedStats().CurrentGameLevel, 1);
    EXPECT_FALSE(Setup.RetryButtonObject->IsActiveSelf());

    // The next level is set up after the level-end delay and may be ended again.
    Runner->RunSeconds(LevelEndDelay + 0.1);
    EXPECT_FALSE(Hud().GetCalledLevelEndStatus());
    EXPECT_TRUE(Setup.RetryButtonObject->IsActiveSelf());
    Hud().CallLevelEnd();
    EXPECT_EQ(Vibrations(100), 2);
    EXPECT_EQ(SavedStats().CurrentGameLevel, 2);
}

TEST_F(HudTest, LevelEndAfterAMultipliedRewardSkipsOneInterstitial) {
    BeginGame();
    Hud().ShowMenu(Velto::UI::MenuScreenType::Victory);
    // The two buttons are put in the opposite of the state expected later, so the check after
    // LevelEnd proves that they were reset.
    Win.ContinueButton->SetActive(true);
    Win.MultiplyButton->SetActive(false);
    Hud().WatchedRewardAd(true);
    // The win screen asks for one of its own as it fades in.
    const int before = Interstitials();

    Hud().LevelEnd(true);
    EXPECT_EQ(Interstitials(), before);
    EXPECT_FALSE(Hud().GetWatchedRewardAdStatus());
    EXPECT_EQ(Hud().GetCurrentMenu(), nullptr);
    // Ready for the next win: continue hidden, multiply offered.
    EXPECT_FALSE(Win.ContinueButton->IsActiveSelf());
    EXPECT_TRUE(Win.MultiplyButton->IsActiveSelf());

    // The first call used up the watched status, so this one shows an interstitial again: the
    // reward skips a single one.
    Hud().LevelEnd(true);
    EXPECT_EQ(Interstitials(), before + 1);
}

TEST_F(HudTest, LevelEndShowsNoInterstitialWhenTheConfigurationSwitchesThemOff) {
    Velto::Data::GameData data = EditConfig();
    // The fixture switched interstitials on; this replaces the configuration before the level
    // begins.
    data.ShowInterstitialAds = false;
    Velto::Data::DataManager::Instance().SetData(std::move(data));
    BeginGame();
    Hud().LevelEnd(false);
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(HudTest, RestartHidesTheCurrentMenuAndSetsTheSameLevelUpAgain) {
    BeginGame();
    // Switched off beforehand, so that finding it active below shows the restart set the level up
    // again.
    Hud().ToggleOnboarding(false);
    Hud().ShowMenu(Velto::UI::MenuScreenType::Victory);
    Hud().RestartLevel();
    EXPECT_EQ(Hud().GetCurrentMenu(), nullptr);
    EXPECT_TRUE(Setup.Onboarding->IsActiveSelf());
    // Level index and completed count stay at 0, because a restart must not count as a win.
    EXPECT_EQ(SavedStats().CurrentGameLevel, 0);
    EXPECT_EQ(GameManager::Instance().GetLevelsCompleted(), 0);
}

TEST_F(HudTest, GoalHandStandsStillOnTheFirstLevelAndSlidesInOnLaterOnes) {
    Engine::Transform& goal = Setup.HandColorGoal->GetTransform();
    BeginGame();
    EXPECT_EQ(Setup.HandColorGoal->SpriteName, "goal_hand_0");
    // No time has passed since the level began, so the hand was placed at the end position
    // directly instead of sliding there.
    EXPECT_NEAR(glm::distance(goal.GetLocalPosition(), GoalEnd), 0.0f, 1e-4f);

    WinLevel();
    EXPECT_EQ(Setup.HandColorGoal->SpriteName, "goal_hand_1");
    // 0.1 s into a 0.5 s slide, so x lies strictly between 0 and 120. The wait of 0.5 s further
    // down brings the total to 0.6 s, past the end.
    Runner->RunSeconds(0.1);
    float partWay = goal.GetLocalPosition().x;
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, GoalEnd.x);
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(glm::distance(goal.GetLocalPosition(), GoalEnd), 0.0f, 1e-4f);
}

TEST_F(HudTest, HidingTheProgressionFadesItsGroupAndTheBar) {
    // Brings the bar up first, so that its alpha of 0 later is the result of hiding and not its
    // starting state.
    Hud().HideLevelNumberAndProgression(false);
    Runner->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Bar->GetAlpha(), 1.0f);
    Hud().HideLevelNumberAndProgression(true);
    // The group changes within the call, whereas the bar fades as a popup and needs the 0.2 s that
    // follow.
    EXPECT_FLOAT_EQ(Setup.LevelCanvas->GetAlpha(), 0.0f);
    Runner->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Bar->GetAlpha(), 0.0f);
    Hud().HideLevelNumberAndProgression(false);
    EXPECT_FLOAT_EQ(Setup.LevelCanvas->GetAlpha(), 1.0f);
}

TEST_F(HudTest, TapHintIsPlacedOverTheWorldPointTheMainCameraSees) {
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 point{1.0f, -0.5f, 6.0f};
    Hud().RepositionTapTutorialHand(point);
    Engine::Vector2 screen(static_cast<float>(Engine::Input::ScreenWidth()),
                           static_cast<float>(Engine::Input::ScreenHeight()));
    // The expected place is worked out separately, by projecting the same world point through the
    // main camera at the current screen size, and is then compared with where the hint's pivot
    // lands on screen.
    Engine::Vector3 expected = camera->WorldToScreenPoint(point, screen);
    std::optional<Engine::Vector2> pivot = Engine::UILayout::PivotScreenPoint(*Hints[2]);
    ASSERT_TRUE(pivot.has_value());
    EXPECT_NEAR(pivot->x, expected.x, 0.01f);
    EXPECT_NEAR(pivot->y, expected.y, 0.01f);
    // Only the first tap hint moves.
    EXPECT_EQ(Hints[3]->GetRectTransform()->AnchoredPosition, Engine::Vector2(0.0f, 0.0f));
}

TEST_F(HudTest, WristAnimationArmsTheTapAreaHaptics) {
    // Checked first, so that the status seen afterwards is known to come from the trigger.
    EXPECT_FALSE(Setup.TapAndHold->GetHapticStatus());
    Hud().TriggerWristAnimationHaptic();
    EXPECT_TRUE(Setup.TapAndHold->GetHapticStatus());
}

} // namespace
