/*
 * Drives the ad manager against a kit that records its calls, and checks which calls reach the
 * kit, what the log says and what the wallet gains. Set-up puts in a config with a known reward
 * and multiplier, loads a scene with a win screen, starts the game and only then clears the
 * recorder. A shown ad stays open until a test ends it with CompleteShow, and the watched flag,
 * the action and the payout follow from the outcome given there. Coins arrive through a count-up
 * over time, so tests run that count-up before they read the wallet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlowFixture.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "ui/WinScreen.hpp"

using Engine::Sdk::AdOutcome;

namespace {

class AdsManagerTest : public GameFlowTest {
protected:
    static constexpr int32_t Reward = 50;
    static constexpr int32_t Multiplier = 3;

    void SetUp() override {
        // The edits below are made on a local value and take effect only when SetData hands it
        // over.
        Velto::Data::GameData data = EditConfig();
        data.RewardMultiplierValue = Multiplier;
        // Gives the optional a fresh value before the arrow reaches into it; the single entry of
        // 50 is then the whole victory reward.
        data.VictoryReward.emplace();
        data.VictoryReward->Rewards = {{::VictoryRewardType::Small, Reward}};
        Velto::Data::DataManager::Instance().SetData(data);
        LoadTestScene("win", [this](Engine::Scene& scene) {
            Engine::GameObject& object = scene.CreateObject("WinScreen", Engine::TransformKind::Rect);
            object.AddComponent<Engine::Canvas>();
            object.AddComponent<Engine::CanvasGroup>();
            Win = &object.AddComponent<WinScreen>(WinScreen::Setup{});
        });
        BeginGame();
        Runner->StepFrame();
        // Level set-up already calls the kit, for one to create the banner, so the counts have to
        // start from here.
        Kit->Recorder.Clear();
    }

    // A wallet without currencies makes at() throw, which fails the test instead of reading past
    // the end.
    int32_t Coins() { return Wallet().Currencies.at(0).Amount; }
    bool Watched() { return Velto::UI::UIManager::Instance().GetWatchedRewardAdStatus(); }
    // Both the kind of call and the format are compared, because a load can carry the same format
    // name as a show.
    int Shows(const char* format) {
        int count = 0;
        for (const auto& call : Kit->Recorder.Calls())
            count += call.Call == "show" && call.Name == format;
        return count;
    }
    // Long enough for any count-up of the win screen to end and pay.
    void RunCountUp() { Runner->RunSeconds(1.0); }

    Engine::Ref<WinScreen> Win;
};

// Calls after levels 1 and 2 reach the kit with nothing; after levels 3 and 4 each gives one show
// and two loads.
TEST_F(AdsManagerTest, InterstitialsWaitForTheThirdCompletedLevelAndOnlyThenPreload) {
    for (int completed = 1; completed <= 4; ++completed) {
        SCOPED_TRACE(completed);
        WinLevel();
        // Drops whatever winning the level sent, leaving only the calls of the interstitial
        // request.
        Kit->Recorder.Clear();
        AdsManager::Instance().ShowInterstitialAd();
        const bool due = completed >= 3;
        EXPECT_EQ(Shows("interstitial"), due ? 1 : 0);
        EXPECT_EQ(Kit->Recorder.Count("load"), due ? 2 : 0);
    }
}

TEST_F(AdsManagerTest, TheLevelNumberSentWithAShowFollowsTheHudNumbering) {
    for (int i = 0; i < 6; ++i)
        WinLevel(); // five levels: index 1, the seventh level played
    // Both settings run on the same progress, so only the display flag can turn the sent level
    // from 1 into 6.
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "additive" : "index");
        Velto::Data::GameData data = EditConfig();
        data.DisplayAdditiveLevelNumbers = additive;
        Velto::Data::DataManager::Instance().SetData(data);
        Kit->Recorder.Clear();
        AdsManager::Instance().ShowInterstitialAd();
        AdsManager::Instance().ShowRewardedAd(false);
        // Without two recorded shows the loop below could pass having compared nothing.
        ASSERT_EQ(Shows("interstitial") + Shows("rewarded"), 2);
        for (const auto& call : Kit->Recorder.Calls())
            if (call.Call == "show") {
                EXPECT_EQ(call.Params["level"], additive ? 6 : 1) << call.Name;
            }
    }
}

TEST_F(AdsManagerTest, PreloadingLoadsOnlyConfiguredUnitsAndCreatesTheBannerOnce) {
    AdsManager::Instance().PreloadAds();
    AdsManager::Instance().PreloadAds();
    EXPECT_EQ(Kit->Recorder.Count("create_banner"), 0) << "the level set-up created it already";
    // Two loads for each of the two calls: a repeated preload loads again, while the banner is not
    // made again.
    EXPECT_EQ(Kit->Recorder.Count("load"), 4);

    Engine::Sdk::KitSettings onlyRewarded;
    onlyRewarded.AndroidAdUnits = {"", "rewarded-unit", ""};
    // The checks below read the returned reference, which is the newly installed kit with a
    // recorder of its own.
    auto& kit = Services().Install(std::make_unique<Engine::Sdk::RecordingPublisherKit>(onlyRewarded));
    AdsManager::Instance().PreloadAds();
    EXPECT_EQ(kit.Recorder.Sequence(), (std::vector<std::string>{"load"}));
    EXPECT_EQ(kit.Recorder.Calls()[0].Name, "rewarded");
}

TEST_F(AdsManagerTest, ARewardedAdLogsItsStepsAfterTheCallersOwnAndPaysOnlyWhenRewarded) {
    // Watched stands for both the flag and the caller's action, since a reward sets the one and
    // runs the other once.
    struct Case {
        AdOutcome Outcome;
        bool Watched;
        std::vector<std::string> Lines;
    };
    const std::string unit = "rewarded-unit";
    for (const Case& c : {
             Case{AdOutcome::Reward,
                  true,
                  {"Displayed Rewarded Ad :: Ad Unit ID = " + unit,
                   "Received Reward :: Reward= 1 Coins :: Ad CanvasScaler.Unit ID = " + unit,
                   "Closed Rewarded Ad :: Ad Unit ID = " + unit}},
             Case{AdOutcome::Closed,
                  false,
                  {"Displayed Rewarded Ad :: Ad Unit ID = " + unit,
                   "Closed Rewarded Ad :: Ad Unit ID = " + unit}},
             Case{AdOutcome::FailedToDisplay,
                  false,
                  {"Failed To DisplayAdManager.Rewarded Ad :: Error = -4 :: Ad CanvasScaler.Unit ID = " +
                   unit}},
         }) {
        SCOPED_TRACE(Engine::Sdk::NameOf(c.Outcome));
        // The Reward case leaves the flag raised, and the Closed case after it would then see a
        // stale true.
        Velto::UI::UIManager::Instance().WatchedRewardAd(false);
        std::vector<std::string> order;
        Engine::Sdk::ShowAdRequest request;
        // Two handlers on one event show that the manager keeps all the caller's handlers and
        // their order.
        request.Displayed += [&](const std::string&) { order.push_back("caller displayed"); };
        request.Displayed += [&](const std::string&) { order.push_back("caller displayed again"); };
        int actions = 0;
        const int32_t coins = Coins();
        Logs.Clear();
        // The request is moved away here, so its handlers are attached first; they refer to locals
        // that outlive the CompleteShow below.
        AdsManager::Instance().ShowRewardedAd(
            false, [&] { ++actions; }, std::move(request));
        ASSERT_TRUE(Kit->CompleteShow(c.Outcome));
        // No coins are expected, but a wrong payment would need this time to show up.
        RunCountUp();

        std::vector<std::string> lines;
        // Two patterns are needed: "Received Reward :: Reward= 1" does not contain "Rewarded Ad",
        // while the displayed, closed and failed lines do.
        for (const auto& line : Logs.Lines())
            if (line.Text.find("Rewarded Ad") != std::string::npos ||
                line.Text.find("Reward=") != std::string::npos)
                lines.push_back(line.Text);
        EXPECT_EQ(lines, c.Lines);
        EXPECT_EQ(Watched(), c.Watched);
        EXPECT_EQ(actions, c.Watched ? 1 : 0);
        EXPECT_EQ(Coins(), coins) << "a reward that is not coins pays nothing";
        if (c.Outcome != AdOutcome::FailedToDisplay) {
            EXPECT_EQ(order, (std::vector<std::string>{"caller displayed", "caller displayed again"}));
        }
    }
}

// Neither an action nor a request is passed, so the reward has nothing of the caller's to run.
TEST_F(AdsManagerTest, ARewardWithoutCoinsOrActionOnlyMarksTheAdWatched) {
    AdsManager::Instance().ShowRewardedAd(false);
    const int32_t coins = Coins();
    ASSERT_TRUE(Kit->CompleteShow(AdOutcome::Reward));
    RunCountUp();
    EXPECT_TRUE(Watched());
    EXPECT_EQ(Coins(), coins);
}

TEST_F(AdsManagerTest, TheFirstMultiplyIsFreeAndTheSecondGoesThroughARewardedAd) {
    const int32_t start = Coins();
    Win->ShowRewardAd();
    RunCountUp();
    EXPECT_EQ(Shows("rewarded"), 0) << "the free multiply shows no ad";
    // A multiply pays only what comes on top of the plain reward: 50 * (3 - 1) = 100 coins.
    EXPECT_EQ(Coins(), start + Reward * (Multiplier - 1));
    EXPECT_TRUE(SavedStats().ClaimedFreeCoins);

    // Lowered so that the true expected further down can come only from the ad.
    Velto::UI::UIManager::Instance().WatchedRewardAd(false);
    Win->ShowRewardAd();
    EXPECT_EQ(Shows("rewarded"), 1);
    // A full count-up with the ad still open would bring out a payment made too early.
    RunCountUp();
    EXPECT_EQ(Coins(), start + Reward * (Multiplier - 1)) << "nothing is paid before the ad pays out";

    ASSERT_TRUE(Kit->CompleteShow(AdOutcome::Reward));
    EXPECT_TRUE(Watched());
    RunCountUp();
    // The free multiply and the one paid by the ad add 100 each, 200 in all.
    EXPECT_EQ(Coins(), start + 2 * Reward * (Multiplier - 1));
    EXPECT_EQ(AdsManager::Instance().RunningRoutineCount(), 0)
        << "the count-up ran on the ad manager and ended";
}

TEST_F(AdsManagerTest, AFailedRewardedAdPaysNoMultipliedCoins) {
    // With the free multiply already used, the first press goes straight to the ad.
    SavedStats().ClaimedFreeCoins = true;
    const int32_t start = Coins();
    Win->ShowRewardAd();
    ASSERT_TRUE(Kit->CompleteShow(AdOutcome::FailedToDisplay));
    RunCountUp();
    EXPECT_EQ(Coins(), start);
    EXPECT_FALSE(Watched());
}

} // namespace
