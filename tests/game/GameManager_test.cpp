/*
 * Plays levels through the game manager and checks what reaches the saved profile, the HUD labels,
 * the event recorders and the log. A test that needs its own level count or order calls StartRun
 * first, changes the configuration if it has to, and then calls BeginGame, which sets up the first
 * level. Levels are then won, lost or restarted, and PlayedLevels collects the order they came in.
 * Tests of persistence save, quit and start a second run on the same profile, sometimes after
 * writing unusual values straight into SavedStats().
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameFlowFixture.hpp"
#include "data/DataManager.hpp"
#include "platform/Application.hpp"
#include "platform/services/LocalJavaBridge.hpp"

using Velto::Currency::CurrencyType;

namespace {

class GameManagerTest : public GameFlowTest {
protected:
    // The level set up after each of count victories, starting with the one on screen.
    std::vector<int32_t> PlayedLevels(int count) {
        // The level on screen goes in before any win, so the result has count + 1 entries:
        // PlayedLevels(7) returns eight.
        std::vector<int32_t> levels{GameManager::Instance().GetCurrentGameLevel()};
        for (int i = 0; i < count; ++i) {
            WinLevel();
            levels.push_back(GameManager::Instance().GetCurrentGameLevel());
        }
        return levels;
    }
};

TEST_F(GameManagerTest, ANewProfileGetsTheTwoConfiguredBalancesOnceAndLaterStartsAddNothing) {
    BeginGame();
    // An assertion, not an expectation, because the next lines index both entries.
    ASSERT_EQ(Wallet().Currencies.size(), 2u);
    EXPECT_EQ(Wallet().Currencies[0],
              (Velto::Currency::CurrencyState{"Coins", CurrencyType::Soft, SoftStart}));
    EXPECT_EQ(Wallet().Currencies[1],
              (Velto::Currency::CurrencyState{"Gems", CurrencyType::Hard, HardStart}));
    EXPECT_TRUE(SavedStats().SetInitialCurrency);

    BeginGame();
    EXPECT_EQ(Wallet().Currencies.size(), 2u) << "a second call does nothing";

    // The amount is a change and not a new balance: 40 ends up on top of SoftStart.
    GameManager::Instance().SetCurrency(CurrencyType::Soft, 40);
    EXPECT_EQ(Wallet().Currencies[0].Amount, SoftStart + 40);

    // The changed soft balance tells a loaded wallet from a newly granted one, which would be back
    // at SoftStart.
    SaveAndQuit();
    StartRun();
    BeginGame();
    ASSERT_EQ(Wallet().Currencies.size(), 2u) << "a returning profile is not granted again";
    EXPECT_EQ(Wallet().Currencies[0].Amount, SoftStart + 40);
    EXPECT_EQ(Wallet().Currencies[1].Amount, HardStart);
}

TEST_F(GameManagerTest, SequentialModeStartsAgainAtTheFirstLevelAndTheCountKeepsRising) {
    BeginGame();
    // Seven wins over the five levels: after index 4 the order wraps to 0, and the last entry is 7
    // % 5 = 2. The count checked below does not wrap with it.
    EXPECT_EQ(PlayedLevels(7), (std::vector<int32_t>{0, 1, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(SavedStats().AdditiveGameLevel, 7);
    EXPECT_EQ(GameManager::Instance().GetAdditiveGameLevel(), 7);
    EXPECT_EQ(GameManager::Instance().GetLevelsCompleted(), 7);
    EXPECT_FALSE(SavedStats().ShuffleLevels);
}

// A stored count at the top of its range stays there; it never wraps to a negative day.
TEST_F(GameManagerTest, TheLevelCountSaturatesAtTheTopOfItsRange) {
    BeginGame();
    // One below the maximum, so the first win lands exactly on the limit and the second one tries
    // to pass it.
    SavedStats().AdditiveGameLevel = std::numeric_limits<int32_t>::max() - 1;
    WinLevel();
    EXPECT_EQ(SavedStats().AdditiveGameLevel, std::numeric_limits<int32_t>::max());
    WinLevel();
    EXPECT_EQ(SavedStats().AdditiveGameLevel, std::numeric_limits<int32_t>::max());
    // The day is the count plus one. 2147483647 + 1 does not fit in 32 signed bits, so the label
    // needs a wider sum even though the count itself stays put.
    EXPECT_EQ(DayLabel->GetText(), "DAY 2147483648");
}

// The result of every won level is on disk before the next level begins.
TEST_F(GameManagerTest, EveryWonLevelIsSavedTheMomentItIsFinal) {
    // With two levels, four wins reach the end of the list twice, so the save is also checked
    // where the order wraps or a new shuffle begins.
    for (bool cycleRandomly : {false, true}) {
        SCOPED_TRACE(cycleRandomly ? "shuffled" : "in order");
        // Without this the second pass would continue the first one's count, and won would no
        // longer match it.
        ForgetSavedProfile();
        StartRun(2, cycleRandomly);
        BeginGame();
        for (int won = 1; won <= 4; ++won) {
            // Victory alone leaves the won level on screen, so the store is read before the next
            // level is set up.
            GameManager::Instance().Victory();
            // A reshuffle may take a few frames to avoid repeating the level just won.
            Runner->RunFrames(20);
            // A missing entry becomes an empty string, so the searches below fail with a message
            // and no exception is thrown.
            const std::string saved = Store().GetSaved(Velto::Player::Profile::DataKey).value_or("");
            EXPECT_NE(saved.find("\"AdditiveGameLevel\":" + std::to_string(won)), std::string::npos) << saved;
            EXPECT_NE(saved.find("\"CurrentGameLevel\":" + std::to_string(SavedStats().CurrentGameLevel)),
                      std::string::npos)
                << "the level to play next is saved, after any shuffle";
            // Runs past the delay, so the next level is set up before the loop wins again.
            Runner->RunSeconds(LevelEndDelay * 1.5);
        }
    }
}

TEST_F(GameManagerTest, TheHudNumbersFollowTheSettingAndTheDayAlwaysFollowsTheCount) {
    struct Case {
        bool Additive;
        const char* LevelText;
    };
    for (const Case& c : {Case{false, "3"}, Case{true, "8"}}) {
        SCOPED_TRACE(c.Additive ? "additive numbers" : "level index numbers");
        ForgetSavedProfile();
        StartRun(5);
        // The setting is changed between StartRun and BeginGame, so it already holds when the
        // first level is set up. The edited data is a local value and has to be handed back
        // through SetData.
        Velto::Data::GameData data = EditConfig();
        data.DisplayAdditiveLevelNumbers = c.Additive;
        Velto::Data::DataManager::Instance().SetData(data);
        BeginGame();
        for (int i = 0; i < 7; ++i)
            WinLevel();
        // Seven wins over five levels: level index 2, the eighth level played; both shown from 1.
        EXPECT_EQ(LevelLabel->GetText(), c.LevelText);
        EXPECT_EQ(DayLabel->GetText(), "DAY 8");
    }
}

TEST_F(GameManagerTest, RandomCyclesPlayEveryLevelOnceAndNeverRepeatAcrossABoundary) {
    constexpr int levels = 4;
    constexpr int cycles = 6;
    StartRun(levels, true);
    BeginGame();
    // 3 + 4 * 6 = 27 wins give 28 entries: the ordered pass of four, then six shuffled cycles of
    // four.
    std::vector<int32_t> played = PlayedLevels(levels - 1 + levels * cycles);
    EXPECT_EQ(std::vector<int32_t>(played.begin(), played.begin() + levels),
              (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(SavedStats().ShuffleLevels);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // Skips the ordered pass: cycle 0 covers entries 4 to 7 and cycle 5 covers 24 to 27, the
        // last ones. The set drops duplicates, so a size of four means that no level came twice.
        auto first = played.begin() + levels + cycle * levels;
        std::set<int32_t> seen(first, first + levels);
        EXPECT_EQ(seen.size(), static_cast<size_t>(levels)) << "cycle " << cycle;
    }
    // Comparing all neighbours also covers the step from one cycle to the next, which the sets
    // above cannot see.
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i], played[i - 1]) << "levels " << i - 1 << " and " << i;
    // The head of the saved bag is the level on screen.
    ASSERT_FALSE(SavedStats().RandomLevels.empty());
    EXPECT_EQ(SavedStats().RandomLevels.front(), GameManager::Instance().GetCurrentGameLevel());
}

TEST_F(GameManagerTest, ARestartInTheFrameOfAWinAtACycleBoundarySetsUpTheLevelTheShufflePicks) {
    constexpr int levels = 4;
    StartRun(levels, true);
    BeginGame();
    PlayedLevels(levels - 1); // the last level of the ordered pass is on screen
    // The shuffle is random, so a single boundary could avoid the won level by luck; six in a row
    // make that unlikely.
    for (int boundary = 0; boundary < 6; ++boundary) {
        SCOPED_TRACE("boundary " + std::to_string(boundary));
        const int32_t won = GameManager::Instance().GetCurrentGameLevel();
        // Won, and retry pressed in the same frame: the new bag is still being shuffled.
        GameManager::Instance().Victory();
        Velto::UI::UIManager::Instance().RestartLevel();
        // No frame has run since Victory, so the restart itself has to settle which level comes
        // next.
        const int32_t setUp = GameManager::Instance().GetCurrentGameLevel();
        EXPECT_NE(setUp, won) << "the won level does not come again";
        EXPECT_EQ(SavedStats().CurrentGameLevel, setUp);
        ASSERT_EQ(SavedStats().RandomLevels.size(), static_cast<size_t>(levels)) << "a full new bag";
        EXPECT_EQ(SavedStats().RandomLevels.front(), setUp);
        // Long enough for the delayed set-up that Victory starts; if it still went ahead after the
        // restart, the level would change here.
        Runner->RunSeconds(LevelEndDelay + 1.0);
        EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), setUp) << "set up once, not again";
        EXPECT_EQ(SavedStats().CurrentGameLevel, setUp) << "the profile stays on the level on screen";
        // The rest of the cycle follows the bag; its last level is the next boundary.
        const std::vector<int32_t> bag = SavedStats().RandomLevels;
        // Three wins list four levels, from the one just set up to the last in the bag, so the
        // next pass starts at a boundary again. The bag was copied first because winning takes
        // levels out of it.
        const std::vector<int32_t> rest = PlayedLevels(levels - 1);
        EXPECT_EQ(rest, bag);
    }
}

TEST_F(GameManagerTest, ARestartInTheMiddleOfACycleContinuesTheSavedBag) {
    StartRun(5, true);
    BeginGame();
    PlayedLevels(4 + 2); // the sequential pass, then two levels into the first shuffled cycle
    const std::vector<int32_t> bag = SavedStats().RandomLevels;
    // Four wins reach index 4, the fifth opens the shuffled cycle and the sixth takes its first
    // level out: 5 - 1 = 4 remain, headed by the level on screen.
    ASSERT_EQ(bag.size(), 4u) << "the first level of the cycle has left the bag";
    const int32_t onScreen = GameManager::Instance().GetCurrentGameLevel();

    SaveAndQuit();
    StartRun(5, true);
    BeginGame();
    EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), onScreen);
    // The level on screen plus three wins makes four entries, the same length as the saved bag.
    std::vector<int32_t> rest = PlayedLevels(3);
    EXPECT_EQ(rest, bag) << "the rest of the cycle comes in the saved order";
}

TEST_F(GameManagerTest, AShortenedLevelListFallsBackToTheFirstLevelAndTrimsTheBag) {
    StartRun(5, true);
    BeginGame();
    // A profile as five levels would leave it: the current level heads the bag. With three levels
    // configured, indices 3 and 4 no longer exist, so both the level and the bag need correcting.
    SavedStats().CurrentGameLevel = 4;
    SavedStats().ShuffleLevels = true;
    SavedStats().RandomLevels = {4, 1, 3, 0, 2};
    SaveAndQuit();

    StartRun(3, true);
    Logs.Clear();
    BeginGame();
    EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), 0);
    EXPECT_EQ(SavedStats().CurrentGameLevel, 0);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning, "outside the 3 configured levels"), 1);

    WinLevel();
    for (int32_t index : SavedStats().RandomLevels)
        EXPECT_LT(index, 3);
    // One warning is expected for the whole bag, although two of its entries are out of range.
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning, "no longer configured"), 1);
    EXPECT_LT(GameManager::Instance().GetCurrentGameLevel(), 3);
}

TEST_F(GameManagerTest, DefeatAndRestartSetUpTheSameLevelAndLeaveTheCountAlone) {
    BeginGame();
    WinLevel();
    ASSERT_EQ(GameManager::Instance().GetCurrentGameLevel(), 1);
    // Drops the events of the first level and the win, so the counts below start at the defeat.
    Kit->Recorder.Clear();

    GameManager::Instance().Defeat();
    Runner->RunSeconds(LevelEndDelay + 0.1);
    GameManager::Instance().Reset(false);

    EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), 1);
    EXPECT_EQ(SavedStats().AdditiveGameLevel, 1);
    EXPECT_EQ(Kit->Recorder.Count("level_failed"), 1);
    EXPECT_EQ(Kit->Recorder.Count("level_started"), 2) << "the reset after the delay and the direct one";
}

TEST_F(GameManagerTest, TheNextLevelWaitsForTheLevelEndDelayInGameTime) {
    BeginGame();
    GameManager::Instance().Victory();
    // The saved level is the one to play next, while GetCurrentGameLevel() is the one on screen;
    // between a win and the next set-up they differ.
    EXPECT_EQ(SavedStats().CurrentGameLevel, 1) << "the profile advances at once";
    Runner->RunSeconds(LevelEndDelay * 0.8);
    EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), 0) << "the won level stays on screen";
    // 0.8 + 0.4 = 1.2 delays since the win, so the set-up has now happened.
    Runner->RunSeconds(LevelEndDelay * 0.4);
    EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), 1);
}

TEST_F(GameManagerTest, TheLastHintMarksTheTutorialCompleteUnlessItRunsInEveryLevel) {
    for (bool everyLevel : {false, true}) {
        SCOPED_TRACE(everyLevel ? "tutorial in every level" : "tutorial once");
        ForgetSavedProfile();
        StartRun();
        Velto::Data::GameData data = EditConfig();
        data.TutorialInEveryLevel = everyLevel;
        Velto::Data::DataManager::Instance().SetData(data);
        BeginGame();
        EXPECT_TRUE(Hint->IsActiveSelf()) << "the first level opens with its hint";
        Kit->Recorder.Clear();
        GameManager::Instance().TutorialCompletion();
        EXPECT_FALSE(Hint->IsActiveSelf());
        // With the tutorial in every level the profile must not record it as complete.
        EXPECT_EQ(SavedStats().TutorialComplete, !everyLevel);
        EXPECT_EQ(Kit->Recorder.Count("tutorial_completed"), 1);
        Logs.Clear();
        // The only hint, index 0, is done, so this call asks for index 1. It must log a warning
        // and record no second completion.
        GameManager::Instance().TutorialCompletion();
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning, "no tutorial hint 1"), 1)
            << "a second touch is refused";
        EXPECT_EQ(Kit->Recorder.Count("tutorial_completed"), 1);

        WinLevel();
        EXPECT_EQ(Hint->IsActiveSelf(), everyLevel) << "the next level's opening hint";
    }
}

TEST_F(GameManagerTest, OnStartItAsksForSixtyFramesAndForwardsHapticsToTheDevice) {
    EXPECT_EQ(Engine::Application::GetTargetFrameRate(), 60);
    auto& bridge = static_cast<Engine::LocalJavaBridge&>(Services().JavaBridge());
    // Compared as a difference, so vibrations from before this point do not matter.
    const size_t before = bridge.Vibrations().size();
    GameManager::Instance().HapticFeedback(HapticFeedbackType::ImpactHeavy);
    EXPECT_EQ(bridge.Vibrations().size(), before + 1);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "[HAPTICS]"), 0) << "the haptics driver was ready";
}

TEST_F(GameManagerTest, ComingBackToTheForegroundActivatesTheSocialSdkOrStartsItFirst) {
    Runtime->SendApplicationPause(true);
    EXPECT_TRUE(Social->Recorder.Calls().empty()) << "going to the background does nothing here";

    // The SDK is not initialised yet, so the first return only starts it; activation follows once
    // initialisation completes. Later returns activate it directly.
    Runtime->SendApplicationPause(false);
    EXPECT_EQ(Social->Recorder.Sequence(), (std::vector<std::string>{"initialize"}));
    Social->CompleteInitialize();
    EXPECT_EQ(Social->Recorder.Sequence(), (std::vector<std::string>{"initialize", "activate_app"}));

    Social->Recorder.Clear();
    Runtime->SendApplicationPause(false);
    EXPECT_EQ(Social->Recorder.Sequence(), (std::vector<std::string>{"activate_app"}));
}

TEST_F(GameManagerTest, SettingUpALevelShowsItsSceneryAndCanvasMaterialAndPreloadsAds) {
    BeginGame();
    EXPECT_EQ(SceneryShown(), (std::vector<bool>{true, false, false}));
    ASSERT_NE(Canvas->GetSharedMaterial(), nullptr);
    EXPECT_EQ(Canvas->GetSharedMaterial()->GetName(), "canvas_0");
    EXPECT_EQ(Kit->Recorder.Count("create_banner"), 1);

    WinLevel();
    EXPECT_EQ(SceneryShown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Canvas->GetSharedMaterial()->GetName(), "canvas_1");
    EXPECT_EQ(Kit->Recorder.Count("create_banner"), 1) << "the banner is created once per run";
    // Two set-ups so far, the opening level and the one after the win, with two loads each.
    EXPECT_EQ(Kit->Recorder.Count("load"), 4) << "an interstitial and a rewarded ad per level set-up";
}

} // namespace
