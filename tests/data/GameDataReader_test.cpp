/*
 * Checks how GameDataReader turns configuration text into GameData or into errors that carry a
 * file, a path and a message. Broken input is mostly made by damaging a fresh copy of the default
 * tree, dumping it back to text through ParseTree and searching the result with HasError. A
 * parameterised table holds the single faults, while separate tests cover several faults at once,
 * repeated members, permitted gaps, hostile text, data built in code and a missing file. Trees and
 * registries are built anew inside the tests, so damage from one case cannot reach another. Many
 * paths and indices depend on the order of entries in the default asset file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "ConfigTestData.hpp"
#include "data/GameDataReader.hpp"

using ConfigTestData::HasError;
using ConfigTestData::Lines;
using nlohmann::json;
using Velto::Data::GameDataReader;

namespace {

// Dumps the tree to text so that a test goes through parsing as well as validation, with a
// registry made for this one call. The file name passed here is the one the errors report in File.
Engine::ErrorsOr<Velto::Data::GameData, Velto::Data::ConfigError> ParseTree(const json& tree) {
    Engine::AssetRegistry registry = ConfigTestData::DefaultRegistry();
    return GameDataReader::Parse(tree.dump(), "game_data.json", registry);
}

// Returns a reference into the caller's tree, so an assignment through it edits the configuration
// under test. Call it while the level list is still filled: operator[] on a mutable json adds what
// is missing, so on an emptied list it would append a null level instead of failing.
json& FirstLevel(json& tree) {
    return tree["Level"]["Levels"][0];
}

} // namespace

// Asks more of the default file than the reader does. The reader accepts a null level slot and a
// level with one colour, while this test wants the slots filled and at least two colours in each.
// An edit to the asset can therefore load and still fail here.
TEST(GameDataReader, TheDefaultConfigurationLoadsWithTheContentTheGameNeeds) {
    auto result = ParseTree(ConfigTestData::DefaultGameData());
    // Stops the test here on a failed load, because Value() below is only meaningful when the
    // result is Ok; the printed errors then tell what is wrong in the file.
    ASSERT_TRUE(result.Ok()) << Lines(result.Errors());
    const Velto::Data::GameData& data = result.Value();

    ASSERT_TRUE(data.Level.has_value());
    const auto& levels = data.Level->Levels;
    EXPECT_GE(levels.size(), 10u);
    // The sets keep distinct values, so their sizes measure variety and not the number of levels:
    // ten levels that share one environment would give a size of 1 and fail the check for 3.
    std::set<EnvironmentType> environments;
    std::set<VictoryRewardType> rewards;
    std::set<float> angles;
    for (const auto& level : levels) {
        // The lines below dereference the slot, so an empty one has to end the test and not merely
        // be recorded as a failure.
        ASSERT_TRUE(level.has_value());
        EXPECT_GE(level->PaintColors.size(), 2u);
        EXPECT_LE(level->PaintColors.size(), 5u);
        EXPECT_FALSE(level->AnimalSprite.IsNone());
        EXPECT_FALSE(level->ColouredGoalHand.IsNone());
        EXPECT_FALSE(level->CanvasMaterial.IsNone());
        environments.insert(level->EnvironmentType);
        rewards.insert(level->VictoryRewardType);
        angles.insert(level->CanvasHandAngle);
    }
    EXPECT_EQ(environments.size(), 3u);
    EXPECT_EQ(rewards.size(), 3u);
    EXPECT_GE(angles.size(), 3u);
    // front() needs a non-empty list. The reader guarantees that for a parsed level, since it
    // refuses an empty hint list, as the "empty hint list" case shows.
    EXPECT_NE(levels[0]->TutorialType.front(), TutorialType::Unassigned)
        << "the first level teaches the drag";

    EXPECT_EQ(data.GetCurrencyData(Velto::Currency::CurrencyType::Soft)->Name, "Coins");
    EXPECT_GT(data.GetCurrencyData(Velto::Currency::CurrencyType::Hard)->InitialAmount, 0);
    EXPECT_TRUE(data.UseNotifications);
    // Comparing vectors checks the order of the days as well as their values. The outer
    // parentheses keep the commas of the braced list from being taken as separators of macro
    // arguments.
    EXPECT_EQ(data.Notifications->DailyMessagesRate, (std::vector<int32_t>{1, 3, 7}));
    EXPECT_EQ(data.GetPaintColor(PaintColorType::Blue), Engine::Color::FromHex("#3A86FF"));
}

// The three faults an author most often makes, in one file: all of them are reported at once.
TEST(GameDataReader, ReportsEveryProblemOfABrokenCopyAtOnce) {
    json tree = ConfigTestData::DefaultGameData();
    // Emptying the list is the first fault, and it also removes the colour references of the
    // ordinary levels. The missing red entry can then only be noticed through the secret levels,
    // which keeps the number of errors predictable.
    tree["Level"]["Levels"] = json::array();
    // The secret level keeps using red after the red entry is gone.
    tree["SecretLevel"]["Levels"][0]["PaintColors"] = {"Red", "Blue"};
    json& colours = tree["Colours"]["Colours"];
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i]["PaintColorType"] == "Red")
            colours.erase(i);
    tree["FreeIcon"] = "icon_free_typo";
    // Random cycling needs at least two levels, so leaving it on with the emptied list would add a
    // fourth error at $.CycleLevelsRandomly and upset the count below.
    tree["CycleLevelsRandomly"] = false;

    auto result = ParseTree(tree);

    EXPECT_FALSE(result.Ok());
    // The exact count catches follow-on errors that HasError would overlook: one for the empty
    // list, one for the colour without an entry and one for the unknown picture.
    EXPECT_EQ(result.Errors().size(), 3u) << Lines(result.Errors());
    EXPECT_TRUE(HasError(result.Errors(), "$.Level.Levels", "the level list is empty"))
        << Lines(result.Errors());
    EXPECT_TRUE(HasError(result.Errors(), "$.SecretLevel.Levels[0].PaintColors[0]", "\"Red\" has no entry"))
        << Lines(result.Errors());
    EXPECT_TRUE(HasError(result.Errors(), "$.FreeIcon", "unknown picture \"icon_free_typo\""))
        << Lines(result.Errors());
    for (const auto& error : result.Errors())
        EXPECT_EQ(error.File, "game_data.json");
}

// One row of the fault table. Break edits a copy of the default tree in place, and Path and
// Message say where the error must sit and what it must contain. Problem is turned into the test's
// name, so it has to stay unique within the table, also after its spaces and punctuation have
// become underscores.
struct BrokenCase {
    const char* Problem;
    std::function<void(json&)> Break;
    const char* Path;
    const char* Message;
};

// Carries nothing but the parameter; TEST_P needs a fixture class of this kind to reach it through
// GetParam().
class BrokenGameData : public ::testing::TestWithParam<BrokenCase> {};

// Looks for the expected error but does not count errors, because one fault may be reported in
// several places. A removed reward entry, for example, can be missed by more than one level.
TEST_P(BrokenGameData, NamesThePathAndTheValue) {
    const BrokenCase& broken = GetParam();
    json tree = ConfigTestData::DefaultGameData();
    broken.Break(tree);

    auto result = ParseTree(tree);

    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(HasError(result.Errors(), broken.Path, broken.Message))
        << "expected " << broken.Path << ": ..." << broken.Message << "...\nbut got:\n"
        << Lines(result.Errors());
}

// Several rows sit just past a limit: 1000001 against 1000000, 366 days against 365, 31 reminders
// against 30, a multiplier of 0 or 11 against 1 to 10. Others aim at number types: 3000000000 is
// above the signed 32-bit maximum of 2147483647, 1e300 is above the float maximum of about 3.4e38,
// and 100000000 days would be 2400000000 hours, again too many for 32 bits. Fixed indices such as
// Rewards[0] or Levels[4] refer to the default file, so reordering its lists changes what a row
// breaks.
INSTANTIATE_TEST_SUITE_P(
    Configuration, BrokenGameData,
    ::testing::Values(
        BrokenCase{"level colour without entry",
                   [](json& t) {
                       // The first level must use the colour as well as the list lack it, since
                       // the error is reported at the place of use. The index erased next has to
                       // be that of the White entry, so it must follow the order of the default
                       // colour list.
                       FirstLevel(t)["PaintColors"][1] = "White";
                       t["Colours"]["Colours"].erase(7);
                   },
                   "$.Level.Levels[0].PaintColors[1]", "\"White\" has no entry in $.Colours.Colours"},
        BrokenCase{"reward without entry", [](json& t) { t["VictoryReward"]["Rewards"].erase(0); },
                   "$.Level.Levels[0].VictoryRewardType", "\"Small\" has no entry"},
        BrokenCase{"no soft currency", [](json& t) { t["Currencies"].erase(0); }, "$.Currencies",
                   "no entry for \"Soft\""},
        BrokenCase{"hard currency typed as special", [](json& t) { t["Currencies"][1]["Type"] = "Special"; },
                   "$.Currencies", "no entry for \"Hard\""},
        BrokenCase{"empty clip list", [](json& t) { t["Audio"]["Sounds"][1]["AudioClips"] = json::array(); },
                   "$.Audio.Sounds[1].AudioClips", "clip list of \"HorizontalSnap\" is empty"},
        BrokenCase{"no success sound", [](json& t) { t["Audio"]["Sounds"].erase(0); }, "$.Audio.Sounds",
                   "no entry for \"PuzzleSuccess\""},
        BrokenCase{"one distinct word",
                   [](json& t) {
                       // The braces build a JSON array of two strings. Both are the same text, so
                       // the list has two entries but only one different word, which shows that
                       // repeats are not counted. Index 2 must be the Perfect entry, because the
                       // message names that type.
                       t["Transitions"]["Transitions"][2]["Transitions"] = {"Perfect!", "Perfect!"};
                   },
                   "$.Transitions.Transitions[2].Transitions", "\"Perfect\" hold 1 different word"},
        BrokenCase{"transition type without words", [](json& t) { t["Transitions"]["Transitions"].erase(3); },
                   "$.Transitions.Transitions", "no entry for \"Fail\""},
        BrokenCase{"days without messages",
                   [](json& t) { t["Notifications"]["DailyMessages"] = json::array(); },
                   "$.Notifications.DailyMessages", "empty while DailyMessagesRate lists days"},
        BrokenCase{"day count that overflows the hours",
                   [](json& t) { t["Notifications"]["DailyMessagesRate"][1] = 100000000; },
                   "$.Notifications.DailyMessagesRate[1]", "100000000 days is outside 0 to 365"},
        BrokenCase{"random cycling with one level",
                   [](json& t) { t["Level"]["Levels"] = json::array({FirstLevel(t)}); },
                   "$.CycleLevelsRandomly", "needs at least two"},
        BrokenCase{"empty first level", [](json& t) { FirstLevel(t) = nullptr; }, "$.Level.Levels[0]",
                   "the first level is empty"},
        BrokenCase{"empty hint list",
                   [](json& t) { t["Level"]["Levels"][4]["TutorialType"] = json::array(); },
                   "$.Level.Levels[4].TutorialType", "the hint list is empty"},
        BrokenCase{"empty secret level list", [](json& t) { t["SecretLevel"]["Levels"] = json::array(); },
                   "$.SecretLevel.Levels", "no first level"},
        BrokenCase{"unknown goal hand picture",
                   [](json& t) { FirstLevel(t)["ColouredGoalHand"] = "goal_hand_99"; },
                   "$.Level.Levels[0].ColouredGoalHand", "unknown picture \"goal_hand_99\""},
        BrokenCase{"unknown canvas material",
                   [](json& t) { FirstLevel(t)["CanvasMaterial"] = "canvas_velvet"; },
                   "$.Level.Levels[0].CanvasMaterial", "unknown material \"canvas_velvet\""},
        BrokenCase{"a picture where a template belongs",
                   [](json& t) { FirstLevel(t)["AnimalSprite"] = "icon_coin"; },
                   "$.Level.Levels[0].AnimalSprite", "unknown object template \"icon_coin\""},
        BrokenCase{"unknown clip", [](json& t) { t["Audio"]["Sounds"][0]["AudioClips"][2] = "boing"; },
                   "$.Audio.Sounds[0].AudioClips[2]", "unknown audio clip \"boing\""},
        BrokenCase{"unknown colour name", [](json& t) { FirstLevel(t)["PaintColors"][0] = "Purple"; },
                   "$.Level.Levels[0].PaintColors[0]", "unknown PaintColorType \"Purple\" (one of Red, Blue"},
        BrokenCase{"enumeration written as a number", [](json& t) { FirstLevel(t)["EnvironmentType"] = 1; },
                   "$.Level.Levels[0].EnvironmentType", "expected a EnvironmentType name, found 1"},
        BrokenCase{"switch written as text", [](json& t) { t["ShowInterstitialAds"] = "yes"; },
                   "$.ShowInterstitialAds", "expected true or false, found \"yes\""},
        BrokenCase{"fraction where a whole number belongs", [](json& t) { t["RewardMultiplierValue"] = 2.5; },
                   "$.RewardMultiplierValue", "expected a whole number, found 2.5"},
        BrokenCase{"whole number beyond 32 bits",
                   [](json& t) { t["VictoryReward"]["Rewards"][2]["CoinReward"] = 3000000000u; },
                   "$.VictoryReward.Rewards[2].CoinReward", "3000000000 is out of range"},
        BrokenCase{"negative whole number beyond 32 bits",
                   [](json& t) { t["Currencies"][0]["InitialAmount"] = -3000000000LL; },
                   "$.Currencies[0].InitialAmount", "-3000000000 is out of range"},
        BrokenCase{"angle beyond float range", [](json& t) { FirstLevel(t)["CanvasHandAngle"] = 1e300; },
                   "$.Level.Levels[0].CanvasHandAngle", "is out of range"},
        BrokenCase{"negative level end delay", [](json& t) { t["LevelEndScreenDelay"] = -1.0; },
                   "$.LevelEndScreenDelay", "-1 seconds is outside 0 to 10"},
        BrokenCase{"level end delay that stalls the game", [](json& t) { t["LevelEndScreenDelay"] = 1e6; },
                   "$.LevelEndScreenDelay", "1000000 seconds is outside 0 to 10"},
        BrokenCase{"more colours than buckets",
                   [](json& t) {
                       // Six names against the limit of five; the error belongs to the list as a
                       // whole, so its path ends without an index.
                       FirstLevel(t)["PaintColors"] = {"Red", "Blue", "Green", "Yellow", "Magenta", "Orange"};
                   },
                   "$.Level.Levels[0].PaintColors", "6 colours; a level has 1 to 5"},
        BrokenCase{"no colour", [](json& t) { FirstLevel(t)["PaintColors"] = json::array(); },
                   "$.Level.Levels[0].PaintColors", "0 colours; a level has 1 to 5"},
        BrokenCase{"negative starting amount", [](json& t) { t["Currencies"][1]["InitialAmount"] = -5; },
                   "$.Currencies[1].InitialAmount", "-5 is outside 0 to 1000000"},
        BrokenCase{"starting amount past the range",
                   [](json& t) { t["Currencies"][0]["InitialAmount"] = 1000001; },
                   "$.Currencies[0].InitialAmount", "1000001 is outside 0 to 1000000"},
        BrokenCase{"negative coin reward",
                   [](json& t) { t["VictoryReward"]["Rewards"][0]["CoinReward"] = -1; },
                   "$.VictoryReward.Rewards[0].CoinReward", "-1 coins is outside 0 to 100000"},
        BrokenCase{"reward multiplier of zero", [](json& t) { t["RewardMultiplierValue"] = 0; },
                   "$.RewardMultiplierValue", "0 is outside 1 to 10"},
        BrokenCase{"reward multiplier past the range", [](json& t) { t["RewardMultiplierValue"] = 11; },
                   "$.RewardMultiplierValue", "11 is outside 1 to 10"},
        BrokenCase{"negative banner level", [](json& t) { t["BannerAdsLevelStart"] = -1; },
                   "$.BannerAdsLevelStart", "-1 is outside 0 to 100000"},
        BrokenCase{"hand angle past a whole turn", [](json& t) { FirstLevel(t)["CanvasHandAngle"] = -400.0; },
                   "$.Level.Levels[0].CanvasHandAngle", "-400 degrees is outside -360 to 360"},
        BrokenCase{"more reminders than are scheduled at a time",
                   [](json& t) { t["Notifications"]["DailyMessagesRate"] = json(std::vector<int>(31, 1)); },
                   "$.Notifications.DailyMessagesRate", "31 reminders; at most 30"},
        BrokenCase{"reminder more than a year ahead",
                   [](json& t) { t["Notifications"]["DailyMessagesRate"][0] = 366; },
                   "$.Notifications.DailyMessagesRate[0]", "366 days is outside 0 to 365"},
        BrokenCase{"malformed colour", [](json& t) { t["Colours"]["Colours"][0]["PaintColor"] = "#F25F5"; },
                   "$.Colours.Colours[0].PaintColor",
                   "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#F25F5\""},
        BrokenCase{"misspelt field", [](json& t) { t["UseHandSpringMotoin"] = true; },
                   "$.UseHandSpringMotoin", "unknown field (true)"},
        BrokenCase{"missing field", [](json& t) { FirstLevel(t).erase("CanvasHandAngle"); },
                   "$.Level.Levels[0].CanvasHandAngle", "missing"},
        BrokenCase{"null section", [](json& t) { t["Colours"] = nullptr; }, "$.Colours", "missing (null)"},
        BrokenCase{"list where an object belongs", [](json& t) { t["Audio"] = json::array(); }, "$.Audio",
                   "expected an object, found an array"},
        BrokenCase{"object where a list belongs",
                   [](json& t) { FirstLevel(t)["PaintColors"] = json::object(); },
                   "$.Level.Levels[0].PaintColors", "expected a list, found an object"},
        BrokenCase{"document that is not an object", [](json& t) { t = json::array(); }, "$",
                   "expected an object, found an array"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest allows only letters, digits and underscores in the name of a parameterised
        // test, so other characters are replaced: "no soft currency" becomes "no_soft_currency".
        // The cast to unsigned char matters because isalnum is undefined for negative values other
        // than EOF.
        std::string name;
        for (const char* c = info.param.Problem; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A member given twice would leave only the last one in force, whatever an author meant.
TEST(GameDataReader, AMemberGivenTwiceIsRefusedWhereverItIs) {
    // A json tree holds one value for a key, so a repeated member cannot be made by editing the
    // tree. The test inserts it into the dumped text and calls Parse directly instead of going
    // through ParseTree.
    Engine::AssetRegistry registry = ConfigTestData::DefaultRegistry();
    std::string text = ConfigTestData::DefaultGameData().dump(1);
    struct Case {
        const char* Where;
        std::string Anchor, Extra, Path;
    };
    // dump(1) indents by one space for each depth, so a line break, one space and the quoted name
    // match a member at the top only. The second anchor has no such prefix and finds the first
    // CanvasHandAngle in the text. The json type writes its keys in sorted order, so Level comes
    // before SecretLevel and the match falls in the first ordinary level. Each Extra ends with a
    // comma because it is placed in front of the original member.
    const Case cases[] = {
        {"at the top", "\n \"LevelEndScreenDelay\"", "\n \"LevelEndScreenDelay\": 1000000,",
         "$.LevelEndScreenDelay"},
        {"in a level", "\"CanvasHandAngle\"", "\"CanvasHandAngle\": 1,", "$.Level.Levels[0].CanvasHandAngle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        std::string doubled = text;
        size_t at = doubled.find(c.Anchor);
        // Without a match the position would be npos, and insert would throw std::out_of_range
        // instead of giving a clear failure.
        ASSERT_NE(at, std::string::npos);
        doubled.insert(at, c.Extra);
        auto result = GameDataReader::Parse(doubled, "game_data.json", registry);
        EXPECT_FALSE(result.Ok());
        EXPECT_TRUE(HasError(result.Errors(), c.Path, "appears more than once")) << Lines(result.Errors());
    }
}

// The counterpart of the fault table, showing which gaps are legal: a null level slot after the
// first, a null secret level section, absent notifications while they are switched off, and a
// level without LevelPrefab.
TEST(GameDataReader, AcceptsEmptyLevelSlotsAndLeavingOutWhatNothingReads) {
    json tree = ConfigTestData::DefaultGameData();
    tree["Level"]["Levels"][2] = nullptr;
    tree["SecretLevel"] = nullptr;
    tree["UseNotifications"] = false;
    tree.erase("Notifications");
    FirstLevel(tree).erase("LevelPrefab");

    auto result = ParseTree(tree);

    ASSERT_TRUE(result.Ok()) << Lines(result.Errors());
    EXPECT_FALSE(result.Value().Level->Levels[2].has_value());
    // Asking for the empty slot gives the same result as asking for slot 0. The first level stands
    // in for it, so slot 0 itself has to be filled, and the table has a row that refuses a null
    // there.
    EXPECT_EQ(result.Value().GetLevelData(2), result.Value().GetLevelData(0));
    EXPECT_FALSE(result.Value().Notifications.has_value());
    EXPECT_FALSE(result.Value().SecretLevel.has_value());
}

// The default file has UseNotifications set to true, so removing the section alone is enough to
// cause the error. With the switch off, the same removal is accepted in the test above.
TEST(GameDataReader, NotificationsAreRequiredWhileSwitchedOn) {
    json tree = ConfigTestData::DefaultGameData();
    tree.erase("Notifications");
    auto result = ParseTree(tree);
    EXPECT_TRUE(HasError(result.Errors(), "$.Notifications", "missing")) << Lines(result.Errors());
}

// A raw text to parse, kept as a string because some of the texts are generated and no json tree
// could hold them. The error is expected at "$", as such a text has no usable member to point to.
struct HostileText {
    const char* Problem;
    std::string Text;
    const char* Message;
};

// Texts built to hurt a reader end with an error at the document, never with a crash or a hang.
TEST(GameDataReader, HostileTextsEndWithAnError) {
    const std::string giant(300000, 'x');
    // In the first text the closing brace after "2," is the 17th character, which is the column
    // the message must name. The nesting texts go far past the limit of 32, once with arrays and
    // once with objects. The oversized text is 2 << 20, or 2097152, spaces; the 300000-character
    // strings used further down must stay under that size limit, or they would be refused before
    // reaching the checks meant for them.
    const HostileText cases[] = {
        {"not JSON", "{\"Level\": [1, 2,}", "not JSON: parse error at line 1, column 17"},
        {"truncated", "{\"Level\": {\"Levels\": [", "not JSON"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nest deeper than 32"},
        {"deep nesting in objects",
         [] {
             // Builds 5000 nested objects around the number 1. The text is balanced and valid
             // JSON, so the depth is the only thing to refuse.
             std::string text;
             for (int i = 0; i < 5000; ++i)
                 text += "{\"a\":";
             return text + "1" + std::string(5000, '}');
         }(),
         "nest deeper than 32"},
        {"huge number", "{\"LevelEndScreenDelay\": 1e999999}", "not JSON"},
        {"too large", std::string(2 << 20, ' '), "more than the"},
        {"empty", "", "not JSON"},
    };
    Engine::AssetRegistry registry = ConfigTestData::DefaultRegistry();
    for (const HostileText& hostile : cases) {
        auto result = GameDataReader::Parse(hostile.Text, "game_data.json", registry);
        EXPECT_FALSE(result.Ok()) << hostile.Problem;
        EXPECT_TRUE(HasError(result.Errors(), "$", hostile.Message)) << hostile.Problem << "\n"
                                                                     << Lines(result.Errors());
    }

    // The parser quotes the string it was reading when it met a bad byte; only the end of it is shown.
    auto badByte = GameDataReader::Parse("{\"FreeIcon\": \"" + giant + "\xFF\"}", "game_data.json", registry);
    // An ASSERT, because front() below needs at least one error. The failure text is cut to 500
    // characters so that a message which did quote the giant string would not flood the test
    // output. The byte 0xFF cannot occur in valid UTF-8.
    ASSERT_TRUE(HasError(badByte.Errors(), "$", "ill-formed UTF-8"))
        << Lines(badByte.Errors()).substr(0, 500);
    // The string is 300000 characters long, so a bound of 400 can only hold if the quotation was
    // shortened.
    EXPECT_LT(badByte.Errors().front().Text().size(), 400u) << Lines(badByte.Errors()).substr(0, 500);

    // A giant string is shown cut short, with its length.
    json tree = ConfigTestData::DefaultGameData();
    // This text is valid JSON, so the long value gets past the parser and is reported by the
    // picture lookup at its own path, not at "$".
    tree["FreeIcon"] = giant;
    auto result = ParseTree(tree);
    ASSERT_TRUE(HasError(result.Errors(), "$.FreeIcon", "(300000 characters)"))
        << Lines(result.Errors()).substr(0, 500);
    // The bound applies to each error and not just the one for FreeIcon, so the giant value may
    // not turn up whole in a second message either.
    for (const auto& error : result.Errors())
        EXPECT_LT(error.Text().size(), 300u);
}

// Runs the rule checks alone, without any JSON. The paths are the same as for a parsed file, so a
// configuration put together in code gets the same kind of report.
TEST(GameDataReader, ValidateChecksAConfigurationBuiltInCode) {
    Velto::Data::GameData data;
    // An engaged but empty level section leads to the error about the list. With cycling switched
    // on, the same emptiness also breaks the rule of at least two levels.
    data.Level.emplace();
    data.CycleLevelsRandomly = true;
    // Validate returns nothing to check here and adds its findings to this collector, which is
    // read through List() afterwards. The text names the source in place of a file.
    Velto::Data::ConfigErrors errors("built in code");

    GameDataReader::Validate(data, errors);

    EXPECT_TRUE(HasError(errors.List(), "$.Level.Levels", "empty")) << Lines(errors.List());
    EXPECT_TRUE(HasError(errors.List(), "$.Currencies", "\"Soft\"")) << Lines(errors.List());
    EXPECT_TRUE(HasError(errors.List(), "$.Currencies", "\"Hard\"")) << Lines(errors.List());
    EXPECT_TRUE(HasError(errors.List(), "$.CycleLevelsRandomly", "at least two")) << Lines(errors.List());
}

// Load reports a file it cannot open in the same form as a content error, at the document path
// "$". File holds the whole path it was given, not just the last part of it.
TEST(GameDataReader, LoadNamesAMissingFile) {
    Engine::AssetRegistry registry = ConfigTestData::DefaultRegistry();
    auto result = GameDataReader::Load("/nonexistent/game_data.json", registry);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(HasError(result.Errors(), "$", "cannot be opened"));
    EXPECT_EQ(result.Errors().at(0).File, "/nonexistent/game_data.json");
}
