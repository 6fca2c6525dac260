/*
 * Plays the level flow with three popups in a small scene and checks how calls on GameManager
 * reach them. SetUp stores the configuration, builds the popups and starts the game. The tests
 * then call GameManager, let the Runner advance the simulated game and read the bars, the word and
 * the visible state of the screens. Since the effects unfold over time, the order of call, run and
 * check matters.
 */
#include <gtest/gtest.h>

#include "../ui/BaseScreen_test.hpp"
#include "GameFlowFixture.hpp"
#include "core/LevelAttempt.hpp"
#include "ui/LocationProgressBarPopup.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ProgressBarPopup.hpp"
#include "ui/TransitionPopup.hpp"

using Velto::UI::PopupScreenType;
using Velto::UI::ProgressBar;

namespace {

// The level flow's popups: the hold bar, the location bar and the transition word.
class GameManagerPopupsTest : public GameFlowTest {
protected:
    // The configuration is set before the scene is loaded, and both bars are put at 0 before
    // BeginGame so that the tests measure from a known start.
    void SetUp() override {
        Velto::Data::GameData data = EditConfig();
        data.Transitions.emplace();
        // One entry with one word lets a test name the exact text it expects. The file reader
        // would refuse a single word, but this data is handed over without being parsed.
        data.Transitions->Transitions = {{{"Perfect!"}, TransitionType::Perfect}};
        Velto::Data::DataManager::Instance().SetData(data);
        LoadTestScene("popups", [this](Engine::Scene& scene) {
            Hold = &ScreenTest::AddScreen<ProgressBarPopup>(scene, "Hold");
            Hold->PopupScreenType = PopupScreenType::ProgressBar;
            Hold->GetGameObject().AddComponent<ProgressBar>().SetType(ProgressBar::Type::ScaleH);
            Location = &ScreenTest::AddScreen<LocationProgressBarPopup>(scene, "Location");
            Location->PopupScreenType = PopupScreenType::LocationProgressBar;
            Location->GetGameObject().AddComponent<ProgressBar>().SetType(ProgressBar::Type::ScaleV);
            Transition = &ScreenTest::AddScreen<TransitionPopup>(scene, "Transition");
            Transition->PopupScreenType = PopupScreenType::Transition;
            Word = &Transition->GetGameObject()
                        .CreateChild("Word", Engine::TransformKind::Rect)
                        .AddComponent<Engine::Text>();
            Transition->SetWordLabel(Word.Get());
        });
        Hold->GetProgressBar()->SetDirectValue(0.0f);
        Location->GetProgressBar()->SetDirectValue(0.0f);
        BeginGame();
    }

    // Filled while the scene is being built in SetUp, so they can be used only after LoadTestScene
    // has run its callback.
    Engine::Ref<ProgressBarPopup> Hold;
    Engine::Ref<LocationProgressBarPopup> Location;
    Engine::Ref<TransitionPopup> Transition;
    Engine::Ref<Engine::Text> Word;
};

// The bar moves towards 0.5 over time, hence the lower bound of 0.4 after half a second. After the
// reset a single frame must be enough to reach 0.
TEST_F(GameManagerPopupsTest, ProgressFillsTheHoldBarAndTheLevelResetEmptiesIt) {
    GameManager::Instance().Progress(0.5f);
    Runner->RunSeconds(0.5);
    EXPECT_GT(Hold->GetProgressBar()->GetCurrentValue(), 0.4f);

    GameManager::Instance().Reset(true);
    Runner->StepFrame();
    EXPECT_FLOAT_EQ(Hold->GetProgressBar()->GetCurrentValue(), 0.0f);
}

// The call with false comes first, while the bar is still at 0; after a shown progress an
// unchanged bar could no longer be told apart.
TEST_F(GameManagerPopupsTest, LocationProgressActsOnlyWhenAskedToShow) {
    GameManager::Instance().LocationProgress(0.5f, false);
    Runner->RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Location->GetProgressBar()->GetCurrentValue(), 0.0f);
    EXPECT_EQ(ScreenTest::LookOf(*Location), ScreenTest::Hidden);

    GameManager::Instance().LocationProgress(0.5f, true);
    Runner->RunSeconds(1.5);
    EXPECT_GT(Location->GetProgressBar()->GetCurrentValue(), 0.4f);
    EXPECT_EQ(ScreenTest::LookOf(*Location), ScreenTest::Shown);
}

TEST_F(GameManagerPopupsTest, TheTransitionWordBelongsToTheLevelAndARestartTakesItAway) {
    LevelAttempt* attempt = LevelAttempt::Current();
    ASSERT_NE(attempt, nullptr);
    // The attempt may already be running other routines, so the word's routine is measured as a
    // difference from this count.
    const int before = attempt->RunningRoutineCount();
    GameManager::Instance().TransitionEvent(TransitionType::Perfect);
    EXPECT_EQ(Word->GetText(), "Perfect!");
    EXPECT_EQ(attempt->RunningRoutineCount(), before + 1);
    Runner->RunSeconds(3);
    EXPECT_EQ(attempt->RunningRoutineCount(), before) << "the word's routine ends on its own";
    EXPECT_EQ(ScreenTest::LookOf(*Transition), ScreenTest::Hidden);

    // A restart while the word is up: it goes, and the next level's word is not refused.
    GameManager::Instance().TransitionEvent(TransitionType::Perfect);
    // A tenth of a second leaves the word on screen, which the ASSERT confirms; otherwise the
    // reset would have nothing to take away.
    Runner->RunSeconds(0.1);
    ASSERT_TRUE(Transition->IsTransitioning());
    GameManager::Instance().Reset(false);
    // Checked without running a frame, so the reset itself has to end the transition.
    EXPECT_FALSE(Transition->IsTransitioning());
    Runner->RunSeconds(3);
    EXPECT_EQ(ScreenTest::LookOf(*Transition), ScreenTest::Hidden);
    GameManager::Instance().TransitionEvent(TransitionType::Perfect);
    EXPECT_TRUE(Transition->IsTransitioning());
}

} // namespace
