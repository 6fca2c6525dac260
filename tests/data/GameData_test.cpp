/*
 * Builds small game configurations in memory and asks them for levels, colours, rewards,
 * currencies, words and clips. A test checks what a lookup returns and, where it matters, which
 * error lines reached the log captured by the engine fixture. Three rules run through the lookups:
 * the earlier of two matching entries wins, a failed lookup logs an error and returns an empty
 * result, and a draw from a list is uniform. The last two tests need no engine fixture, because
 * they look at default values and at plain currency records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EngineFixture.hpp"
#include "data/GameData.hpp"

using Engine::LogLevel;
using Velto::Currency::CurrencyType;
using Velto::Data::GameData;

namespace {

// The hand angle doubles as a mark: tests give each level a different one, so the returned angle
// tells which slot a lookup picked.
Velto::Data::Level MakeLevel(EnvironmentType environment, float angle) {
    Velto::Data::Level level;
    level.EnvironmentType = environment;
    level.CanvasHandAngle = angle;
    level.TutorialType = {TutorialType::Tap};
    return level;
}

// Every list holds two entries of the same type, so each lookup has to pick the earlier one.
GameData WithDuplicates() {
    GameData data;
    data.Colours.emplace();
    // Green stands in front of the two red entries, so a lookup that took the first element
    // without comparing types would fail too.
    data.Colours->Colours = {
        {PaintColorType::Green, Engine::MaterialHandle{1}, Engine::Color::FromHex("#3BB273")},
        {PaintColorType::Red, Engine::MaterialHandle{2}, Engine::Color::FromHex("#F25F5C")},
        {PaintColorType::Red, Engine::MaterialHandle{3}, Engine::Color::FromHex("#000000")}};
    data.VictoryReward.emplace();
    data.VictoryReward->Rewards = {{VictoryRewardType::Big, 200}, {VictoryRewardType::Big, 999}};
    // Coins play the same part here: the first hard currency is the second element, with a picture
    // and an amount that differ from the later one.
    data.Currencies = {{"Coins", Engine::PictureHandle{4}, CurrencyType::Soft, 100},
                       {"Gems", Engine::PictureHandle{5}, CurrencyType::Hard, 5},
                       {"Old gems", Engine::PictureHandle{6}, CurrencyType::Hard, 50}};
    data.Transitions.emplace();
    // Words sit in a list inside the entry. With one word per entry the random draw has a single
    // outcome, and the word itself tells which entry was used.
    data.Transitions->Transitions = {{{"Good!"}, TransitionType::Good}, {{"Never"}, TransitionType::Good}};
    data.Audio.emplace();
    data.Audio->Sounds = {{{Engine::AudioClipHandle{8}}, SoundType::PuzzleSuccess},
                          {{Engine::AudioClipHandle{9}}, SoundType::PuzzleSuccess}};
    return data;
}

} // namespace

class GameDataLookups : public EngineTest {};

// Goes through the four kinds of index: a filled slot, an empty slot, one past either end, and an
// empty slot whose fallback is empty as well.
TEST_F(GameDataLookups, AnEmptyLevelSlotFallsBackToTheFirstLevel) {
    GameData data;
    data.Level.emplace();
    data.Level->Levels = {MakeLevel(EnvironmentType::Environment01, 10),
                          MakeLevel(EnvironmentType::Environment02, 20), std::nullopt,
                          MakeLevel(EnvironmentType::Environment03, 40)};

    EXPECT_EQ(data.GetLevelData(1)->CanvasHandAngle, 20);
    // Compares pointers and not contents, so the fallback has to hand out the stored first level
    // itself.
    EXPECT_EQ(data.GetLevelData(2), data.GetLevelData(0));
    EXPECT_EQ(data.GetLevelData(3)->EnvironmentType, EnvironmentType::Environment03);
    // Falling back is not an error. This check must stay ahead of the lookups below, which do log
    // errors.
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);

    // Outside the list there is no level to fall back to.
    EXPECT_EQ(data.GetLevelData(4), nullptr);
    EXPECT_EQ(data.GetLevelData(-1), nullptr);
    // The empty slot counts towards the size: three filled levels and one empty one make 4, so
    // index 3 is the last valid one.
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "No level at index 4 (the level list holds 4)"));

    // Empties the slot that index 2 fell back to a moment ago, so the same call now has nothing
    // left to return.
    data.Level->Levels[0].reset();
    EXPECT_EQ(data.GetLevelData(2), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "Level 2 is empty and so is the first level"));
}

TEST_F(GameDataLookups, TheEarlierOfTwoEntriesOfOneTypeWins) {
    GameData data = WithDuplicates();

    // The later red is black, so picking the wrong entry would show up as a different colour here
    // and as material 3 below.
    EXPECT_EQ(data.GetPaintColor(PaintColorType::Red), Engine::Color::FromHex("#F25F5C"));
    EXPECT_EQ(data.GetPaintCylinderMaterial(PaintColorType::Red), Engine::MaterialHandle{2});
    EXPECT_EQ(data.GetVictoryReward(VictoryRewardType::Big), 200);
    EXPECT_EQ(data.GetCurrencyData(CurrencyType::Hard)->Name, "Gems");
    EXPECT_EQ(data.GetCurrencySprite(CurrencyType::Hard), Engine::PictureHandle{5});
    // The earlier lists hold a single entry, so any draw has to land on it.
    for (int i = 0; i < 20; ++i) {
        // Twenty rounds make a wrong pooling of both entries visible: with even odds, the later
        // one would stay unseen about once in a million runs (1 in 2 to the power 20).
        EXPECT_EQ(data.GetTransitionWord(TransitionType::Good), "Good!");
        EXPECT_EQ(data.GetAudioClip(SoundType::PuzzleSuccess), Engine::AudioClipHandle{8});
    }
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);
}

// Covers two ways to fail: no entry of the type, and an entry whose list is empty. The empty
// result depends on the lookup: an empty optional for colours, rewards and words, a none handle
// for assets, and a null pointer for records.
TEST_F(GameDataLookups, MissingEntriesLogAnErrorAndReturnNone) {
    GameData data = WithDuplicates();
    // These two entries match their type but offer nothing to draw from, so the lookup must check
    // the inner list before it picks an index.
    data.Audio->Sounds.push_back({{}, SoundType::VerticalSnap});
    data.Transitions->Transitions.push_back({{}, TransitionType::Fail});

    EXPECT_EQ(data.GetPaintColor(PaintColorType::Cyan), std::nullopt);
    EXPECT_TRUE(data.GetPaintCylinderMaterial(PaintColorType::Cyan).IsNone());
    EXPECT_EQ(data.GetVictoryReward(VictoryRewardType::Small), std::nullopt);
    EXPECT_EQ(data.GetCurrencyData(CurrencyType::Special), nullptr);
    EXPECT_TRUE(data.GetCurrencySprite(CurrencyType::Special).IsNone());
    EXPECT_EQ(data.GetTransitionWord(TransitionType::Perfect), std::nullopt);
    EXPECT_EQ(data.GetTransitionWord(TransitionType::Fail), std::nullopt) << "an empty word list";
    EXPECT_TRUE(data.GetAudioClip(SoundType::HorizontalSnap).IsNone());
    EXPECT_TRUE(data.GetAudioClip(SoundType::VerticalSnap).IsNone()) << "an empty clip list";
    EXPECT_EQ(data.GetSecretLevelData(), nullptr);

    // Ten lookups failed above, two of them for the same missing currency. The exact count also
    // catches a lookup that logs twice, for example by calling another one that has already
    // logged.
    EXPECT_EQ(Logs.Count(LogLevel::Error, "[GAME DATA]"), 10) << "one line per failed lookup";
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "No colour entry for Cyan"));
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "No currency entry for Special"));
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "No audio clips for VerticalSnap"));

    // A configuration without the sections at all behaves the same.
    GameData empty;
    // The optional sections are unset here, so a lookup has to test for the section before it
    // reads the list inside.
    EXPECT_EQ(empty.GetLevelData(0), nullptr);
    EXPECT_EQ(empty.GetPaintColor(PaintColorType::Red), std::nullopt);
    EXPECT_EQ(empty.GetTransitionWord(TransitionType::Good), std::nullopt);
    EXPECT_TRUE(empty.GetAudioClip(SoundType::PuzzleSuccess).IsNone());
}

TEST_F(GameDataLookups, DrawsAreUniformOverTheWholeList) {
    GameData data;
    data.Transitions.emplace();
    data.Transitions->Transitions = {{{"Nice!", "Great!", "Wow!"}, TransitionType::Perfect}};
    data.Audio.emplace();
    // Index 0 is used on purpose: a handle with that index is a real clip and must be drawn as
    // often as the other.
    data.Audio->Sounds = {
        {{Engine::AudioClipHandle{0}, Engine::AudioClipHandle{1}}, SoundType::PuzzleSuccess}};

    std::map<std::string, int> words;
    std::map<uint32_t, int> clips;
    constexpr int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        ++words[*data.GetTransitionWord(TransitionType::Perfect)];
        ++clips[data.GetAudioClip(SoundType::PuzzleSuccess).GetIndex()];
    }
    ASSERT_EQ(words.size(), 3u);
    // Each word is expected 1000 times, give or take 200. The standard deviation is about 26
    // draws, so a uniform draw practically never leaves the range from 800 to 1200.
    for (const auto& [word, count] : words)
        EXPECT_NEAR(count, draws / 3, draws / 15) << word;
    ASSERT_EQ(clips.size(), 2u);
    // One clip is enough to check: the two counts add up to 3000, so if the first lies within 200
    // of 1500, the second does as well.
    EXPECT_NEAR(clips[0], draws / 2, draws / 15);
}

// Pins the defaults of a configuration that nothing has filled in. Changing a default member value
// changes what code sees when it builds a GameData by hand, as the tests above do.
TEST(GameData, ANewConfigurationHasOnlyNotificationsSwitchedOn) {
    GameData data;
    EXPECT_TRUE(data.UseNotifications);
    EXPECT_FALSE(data.UseHandSpringMotion);
    EXPECT_FALSE(data.ShowInterstitialAds);
    EXPECT_FALSE(data.TutorialInEveryLevel);
    EXPECT_FALSE(data.CycleLevelsRandomly);
    EXPECT_FALSE(data.DisplayAdditiveLevelNumbers);
    EXPECT_EQ(data.RewardMultiplierValue, 0);
    EXPECT_EQ(data.LevelEndScreenDelay, 0.0f);
    EXPECT_TRUE(data.MultiplyIcon.IsNone());
    EXPECT_FALSE(data.Level.has_value());
    EXPECT_TRUE(data.Currencies.empty());
}

TEST(CurrencyData, EachInitialValueIsAFreshRecord) {
    Velto::Data::CurrencyData gems{"Gems", Engine::PictureHandle{1}, CurrencyType::Hard, 5};

    Velto::Currency::CurrencyState first = gems.GetInitialValue();
    Velto::Currency::CurrencyState second = gems.GetInitialValue();

    EXPECT_EQ(first, second);
    EXPECT_EQ(first.Type, CurrencyType::Hard);
    EXPECT_EQ(first.Name, "Gems");
    EXPECT_EQ(first.Amount, 5);
    // Changing one record must reach neither its sibling nor the configured amount, or a player's
    // spending would alter the starting balance.
    first.Amount += 10;
    EXPECT_EQ(second.Amount, 5);
    EXPECT_EQ(gems.GetInitialValue().Amount, 5) << "the configuration is not changed through a record";
}
