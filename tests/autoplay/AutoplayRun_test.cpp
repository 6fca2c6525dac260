#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/Runtime.hpp"
#include "platform/services/SdkEventLog.hpp"
#include "player/Profile.hpp"

namespace {

// Whole runs of the game as a player starts it, in a data folder of their own (the SQLite store and the
// local SDKs' event log), played by the bot through touches. A run can be quit and started again on the
// same folder, as a player closing and reopening the game.
class AutoplayRunTest : public EngineTest {
protected:
    static constexpr uint64_t Seed = 7;

    // levelCount > 0 trims the configured level list to its first levelCount levels, for short cycles.
    void StartRun(int levelCount = 0, uint64_t seed = Seed) {
        _bot.reset();
        Runner.reset();
        Runtime.reset();
        Runtime = StartGame(seed, _folder.Path());
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        if (levelCount > 0) {
            // The configuration is read when the start-up scene is created; the first level comes after
            // the boot screen, so the trimmed list is the one every level is dealt from.
            Velto::Data::GameData data = Velto::Data::DataManager::Instance().Data();
            data.Level->Levels.resize(static_cast<size_t>(levelCount));
            Velto::Data::DataManager::Instance().SetData(std::move(data));
        }
        _bot = std::make_unique<AutoplayBot>(*Runtime);
    }

    std::vector<LevelReport> Play(int levels) {
        auto outcome = _bot->Play(levels);
        EXPECT_TRUE(outcome.Ok()) << outcome.Error();
        return outcome.Value();
    }

    // The player closes the game: the quit notice saves the profile.
    void Quit() {
        Runtime->Quit();
        _bot.reset();
        Runner.reset();
        Runtime.reset();
    }

    std::vector<nlohmann::json> SdkLines() const {
        Engine::Result<Engine::Sdk::SdkEventLog::Lines> read =
            Engine::Sdk::SdkEventLog::Read(_folder / Engine::Sdk::SdkEventLog::FileName);
        EXPECT_TRUE(read.Ok()) << read.Error();
        return read.Value();
    }
    static bool Is(const nlohmann::json& line, const char* sdk, const char* call, const char* name) {
        return line.value("sdk", "") == sdk && line.value("call", "") == call &&
               line.value("name", "") == name;
    }
    int Count(const char* sdk, const char* call, const char* name) const {
        std::vector<nlohmann::json> lines = SdkLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const nlohmann::json& line) {
            return Is(line, sdk, call, name);
        }));
    }

    ::Stats& SavedStats() const { return Velto::Player::Profile::Instance().State().Stats; }
    const std::vector<Velto::Currency::CurrencyState>& Wallet() const {
        return Velto::Player::Profile::Instance().State().WalletState.Currencies;
    }

    void ExpectNoErrors() const {
        for (const Engine::LogLine& line : Logs.Lines())
            EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
    }

    TempFolder _folder;
    std::unique_ptr<AutoplayBot> _bot;
};

TEST_F(AutoplayRunTest, AFreshProfilePlaysLevelsInOrderAndEveryCoinPaidReachesTheWallet) {
    StartRun();
    std::vector<LevelReport> played = Play(4);
    ASSERT_EQ(played.size(), 4u);

    // The initial grant made exactly the soft and the hard entry, and nothing added another.
    ASSERT_EQ(Wallet().size(), 2u);
    int32_t soft = 0;
    for (const Velto::Currency::CurrencyState& state : Wallet())
        if (state.Type == Velto::Currency::CurrencyType::Soft)
            soft = state.Amount;
    const int32_t initialSoft = played.front().Soft - played.front().Coins;
    int32_t balance = initialSoft;
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        // What step three counted plus the level's reward, multiplied on the first win where the bot
        // took the free multiply.
        const std::optional<int32_t> reward =
            data.GetVictoryReward(data.GetLevelData(played[i].Level)->VictoryRewardType);
        ASSERT_TRUE(reward.has_value());
        const int32_t multiplier = i == 0 ? data.RewardMultiplierValue : 1;
        EXPECT_GT(played[i].StepThreeCoins, 0);
        EXPECT_EQ(played[i].Coins, played[i].StepThreeCoins + *reward * multiplier);
        EXPECT_EQ(played[i].Level, static_cast<int32_t>(i));
        EXPECT_EQ(played[i].Day, static_cast<int32_t>(i) + 1);
        EXPECT_GT(played[i].Colours, 0);
        EXPECT_EQ(played[i].Dipped, played[i].Colours);
        EXPECT_GE(played[i].Likes, 2000);
        balance += played[i].Coins;
        EXPECT_EQ(played[i].Soft, balance);
    }
    EXPECT_EQ(soft, balance);

    // Each win advanced the saved level once and set the next level up once.
    EXPECT_EQ(SavedStats().AdditiveGameLevel, 4);
    EXPECT_EQ(SavedStats().CurrentGameLevel, 4);
    EXPECT_EQ(GameManager::Instance().GetAdditiveGameLevel(), 4);
    EXPECT_EQ(Count("social", "log_app_event", "Level Started"), 5);
    EXPECT_EQ(Count("social", "log_app_event", "Level Completed"), 4);

    // Interstitials start from the third completed level.
    int completed = 0;
    int interstitials = 0;
    for (const nlohmann::json& line : SdkLines()) {
        if (Is(line, "social", "log_app_event", "Level Completed"))
            ++completed;
        if (Is(line, "mediation", "show", "interstitial")) {
            ++interstitials;
            EXPECT_GE(completed, 3) << line.dump();
        }
    }
    EXPECT_GE(interstitials, 1);
    ExpectNoErrors();
}

TEST_F(AutoplayRunTest, TheFirstMultiplyIsFreeAndTheNextOneOpensARewardedAd) {
    StartRun();
    std::vector<LevelReport> first = Play(1);
    EXPECT_TRUE(SavedStats().ClaimedFreeCoins);
    EXPECT_EQ(Count("mediation", "show", "rewarded"), 0);
    Quit();

    // A new run takes the multiply again: the profile remembers the free one was used.
    StartRun();
    std::vector<LevelReport> second = Play(1);
    EXPECT_EQ(Count("mediation", "show", "rewarded"), 1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second.front().Day, 2);
    EXPECT_EQ(second.front().Soft, first.front().Soft + second.front().Coins);
}

TEST_F(AutoplayRunTest, AfterTheOrderedPassLevelsFollowTheShuffleBagAcrossARestart) {
    constexpr int levels = 3;
    StartRun(levels);
    std::vector<LevelReport> played = Play(levels + 1);
    // Mid-cycle: the bag the profile saved names what comes next.
    const std::vector<int32_t> savedBag = SavedStats().RandomLevels;
    const int32_t savedNext = SavedStats().CurrentGameLevel;
    Quit();

    StartRun(levels);
    for (const LevelReport& report : Play(2 * levels - 1))
        played.push_back(report);
    ASSERT_EQ(played.size(), static_cast<size_t>(3 * levels));

    for (int i = 0; i < levels; ++i)
        EXPECT_EQ(played[i].Level, i);
    EXPECT_EQ(played[levels + 1].Level, savedNext);
    EXPECT_FALSE(savedBag.empty());
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i].Level, played[i - 1].Level) << "level " << i << " repeats the one before";
    // Every shuffled cycle deals each level once.
    for (size_t cycle = levels; cycle + levels <= played.size(); cycle += levels) {
        std::set<int32_t> dealt;
        for (size_t i = cycle; i < cycle + levels; ++i)
            dealt.insert(played[i].Level);
        EXPECT_EQ(dealt.size(), static_cast<size_t>(levels)) << "cycle from level " << cycle;
    }
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(played[i].Day, static_cast<int32_t>(i) + 1);
}

TEST_F(AutoplayRunTest, TheRetryControlSetsTheSameLevelUpAgain) {
    StartRun();
    Play(1);
    const int32_t level = GameManager::Instance().GetCurrentGameLevel();
    const int startedBefore = Count("social", "log_app_event", "Level Started");

    ASSERT_TRUE(Runner->RunUntil(
        [] { return AutoplayBot::ControlPoint(AutoplayBot::ControlNames{}.RetryButton).has_value(); }, 600));
    ASSERT_TRUE(_bot->Tap(AutoplayBot::ControlNames{}.RetryButton));
    Runner->RunSeconds(3.0);

    EXPECT_EQ(Count("social", "log_app_event", "Level Started"), startedBefore + 1);
    EXPECT_EQ(GameManager::Instance().GetCurrentGameLevel(), level);
    EXPECT_EQ(GameManager::Instance().GetAdditiveGameLevel(), 1);
    // The level set up again is still playable to its end.
    std::vector<LevelReport> replayed = Play(1);
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(replayed.front().Level, level);
    EXPECT_EQ(replayed.front().Day, 2);
}

TEST_F(AutoplayRunTest, TheSameSeedPlaysTheSameRun) {
    StartRun(0, 11);
    std::vector<LevelReport> first = Play(1);
    Quit();
    std::filesystem::remove_all(_folder.Path());
    std::filesystem::create_directories(_folder.Path());
    StartRun(0, 11);
    EXPECT_EQ(Play(1), first);
}

} // namespace
