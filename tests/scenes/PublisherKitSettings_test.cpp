/*
 * Checks how the publisher kit's settings are read from JSON and how installing the game applies
 * them. The parse tests hand text straight to Parse and look at the settings or the errors it
 * returns. The install tests point PELLO_ASSETS_DIR at a temporary folder, write the settings file
 * or leave it out, call Install on a runtime and then look at the log and at the kit in the device
 * services. A second install within one test needs a new runtime, or it would meet the kit left by
 * the first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "EngineFixture.hpp"
#include "TempFolder.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "platform/storage/AssetFolder.hpp"
#include "scenes/PelloGame.hpp"
#include "scenes/PublisherKitSettings.hpp"

namespace {

using Pello::PublisherKitSettings;

// Shared by the parse test and the install test. The filled-in units all differ, so a value read
// from the wrong platform or field shows up as a mismatch.
const char* GoodKitSetting = R"({
  "SdkKey": "hidden-secret",
  "AndroidAdUnits": {"Interstitial": "a-int", "Rewarded": "a-rew", "Banner": ""},
  "IosAdUnits": {"Interstitial": "i-int", "Rewarded": "i-rew", "Banner": "i-ban"}
})";

TEST(PublisherKitSettingsTest, ReadsTheAdUnitsOfBothPlatformsAndTheKey) {
    auto result = PublisherKitSettings::Parse(GoodKitSetting, "publisher_kit.json");
    // The streamed text is evaluated only when the assertion fails, so the first error is not
    // asked for on a good result.
    ASSERT_TRUE(result.Ok()) << result.Errors().front().Text();
    const Engine::Sdk::KitSettings& settings = result.Value();
    EXPECT_EQ(settings.AndroidAdUnits.Interstitial, "a-int");
    EXPECT_EQ(settings.AndroidAdUnits.Rewarded, "a-rew");
    EXPECT_EQ(settings.AndroidAdUnits.Banner, "") << "an empty unit leaves the banner off";
    EXPECT_EQ(settings.IosAdUnits.Banner, "i-ban");
    EXPECT_EQ(settings.SdkKey, "hidden-secret");
    // What the file does not hold stays at the kit's own defaults.
    const Engine::Sdk::KitSettings defaults;
    // Compared with a default-built object instead of fixed numbers, so changing a default does
    // not break this test.
    EXPECT_EQ(settings.InterstitialSeconds, defaults.InterstitialSeconds);
    EXPECT_EQ(settings.AutoComplete, defaults.AutoComplete);
}

// Runs the parser over settings that are each wrong in one way. An error has to point at the
// field, yet the key must stay out of its text even when the key itself is the faulty value.
TEST(PublisherKitSettingsTest, EveryProblemNamesTheFileAndTheFieldAndNeverTheKey) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Path;
        // A fragment that the message must contain, not the whole message.
        const char* Message;
    };
    // A misspelt field is expected as a missing one: "Reward" is reported at
    // $.IosAdUnits.Rewarded. A wrong ad unit may be quoted in the message, as with 12, but a wrong
    // key is described only by the kind that was expected.
    const Case cases[] = {
        {"a missing platform", R"({"SdkKey": "hidden-secret", "IosAdUnits":
            {"Interstitial": "i", "Rewarded": "r", "Banner": "b"}})",
         "$.AndroidAdUnits", "missing"},
        {"a unit of the wrong kind", R"({"SdkKey": "hidden-secret",
            "AndroidAdUnits": {"Interstitial": 12, "Rewarded": "r", "Banner": "b"},
            "IosAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"}})",
         "$.AndroidAdUnits.Interstitial", "12"},
        {"a misspelt unit", R"({"SdkKey": "hidden-secret",
            "AndroidAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"},
            "IosAdUnits": {"Interstitial": "i", "Reward": "r", "Banner": "b"}})",
         "$.IosAdUnits.Rewarded", "missing"},
        {"a key of the wrong kind", R"({"SdkKey": ["hidden-secret"],
            "AndroidAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"},
            "IosAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"}})",
         "$.SdkKey", "expected a text"},
        {"a misspelt key", R"({"SdkKy": "hidden-secret",
            "AndroidAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"},
            "IosAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"}})",
         "$.SdkKey", "missing"},
        {"a platform that is not an object", R"({"SdkKey": "hidden-secret", "AndroidAdUnits": "a-int",
            "IosAdUnits": {"Interstitial": "i", "Rewarded": "r", "Banner": "b"}})",
         "$.AndroidAdUnits", "\"a-int\""},
        {"broken text", R"({"SdkKey": "hidden-secret",)", "$", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto result = PublisherKitSettings::Parse(c.Text, "publisher_kit.json");
        ASSERT_FALSE(result.Ok());
        ASSERT_FALSE(result.Errors().empty());
        // One error must match both the path and the fragment; further errors are allowed. The
        // file name and the absence of the key are checked on every error.
        bool named = false;
        for (const auto& error : result.Errors()) {
            EXPECT_EQ(error.File, "publisher_kit.json");
            EXPECT_EQ(error.Text().find("hidden-secret"), std::string::npos) << error.Text();
            named = named || (error.Path == c.Path && error.Message.find(c.Message) != std::string::npos);
        }
        EXPECT_TRUE(named) << result.Errors().front().Text();
    }
}

// The game's installation against an asset folder of the test's own.
class PublisherKitInstallTest : public EngineTest {
protected:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not stay valid after the variable changes.
    PublisherKitInstallTest() {
        if (const char* previous = std::getenv("PELLO_ASSETS_DIR"))
            _previousAssets = previous;
        std::filesystem::create_directories(_assets / "settings");
        setenv("PELLO_ASSETS_DIR", _assets.Path().c_str(), 1);
    }
    // The variable belongs to the whole process, so it is put back for later tests. A variable
    // that was not set before is removed again instead of being set to some text.
    ~PublisherKitInstallTest() override {
        if (_previousAssets)
            setenv("PELLO_ASSETS_DIR", _previousAssets->c_str(), 1);
        else
            unsetenv("PELLO_ASSETS_DIR");
    }
    // Serves both as the place to write the settings and as the path expected in the logged error.
    std::string SettingFile() const { return _assets / PublisherKitSettings::SettingPath; }

    TempFolder _assets;
    std::optional<std::string> _previousAssets;
};

TEST_F(PublisherKitInstallTest, ABrokenOrMissingSettingIsReportedAndTheKitRunsWithoutAdUnits) {
    struct Case {
        const char* Name;
        // No value means that no file is written for the case.
        std::optional<std::string> Text;
        const char* Fragment;
    };
    for (const Case& c : {Case{"no file", std::nullopt, "the file cannot be opened"},
                          Case{"a unit of the wrong kind",
                               std::string(R"({"SdkKey": "k", "AndroidAdUnits": {"Interstitial": 12,
                               "Rewarded": "r", "Banner": "b"}, "IosAdUnits": {"Interstitial": "i",
                               "Rewarded": "r", "Banner": "b"}})"),
                               "$.AndroidAdUnits.Interstitial: expected a text, found 12"}}) {
        SCOPED_TRACE(c.Name);
        // The runner was built on the runtime, so it goes first. Resetting both also ends the old
        // runtime before the new one is made; a plain assignment would build the new one while the
        // old one still lived.
        Runner.reset();
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Settings{});
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        // Cleared for each case, so the counts of exactly one below cannot include an error from
        // the case before.
        Logs.Clear();
        // Removing a file that does not exist is no error, so this also works in the first case.
        std::filesystem::remove(SettingFile());
        if (c.Text)
            TempFolder::WriteBytes(SettingFile(), *c.Text);

        Pello::PelloGame::Install(*Runtime);
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "[PELLO GAME] The publisher kit settings"), 1);
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, SettingFile() + ": "), 1);
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, c.Fragment), 1);
        // The kit is the plain local one: it runs, and its ads fail for want of a unit.
        Engine::Sdk::IPublisherKit& kit = Engine::DeviceServices::Current().Kit();
        EXPECT_NE(dynamic_cast<Engine::Sdk::LocalPublisherKit*>(&kit), nullptr);
        EXPECT_EQ(kit.InterstitialAdUnitId(), "");
        EXPECT_EQ(kit.RewardedAdUnitId(), "");
        // Bad settings must not stop the kit from starting up, so it is given a second of frames
        // to do so.
        Runner->RunSeconds(1.0);
        EXPECT_TRUE(kit.IsInitialized());
    }
}

// The first half shows the file's values arriving in the kit; the second sets up a kit before
// Install and shows that the file, still in place, changes nothing.
TEST_F(PublisherKitInstallTest, TheSettingReachesTheKitUnlessAKitWasSetUpBefore) {
    TempFolder::WriteBytes(SettingFile(), GoodKitSetting);
    Pello::PelloGame::Install(*Runtime);
    Engine::Sdk::IPublisherKit& kit = Engine::DeviceServices::Current().Kit();
    // Of the two platforms in the file, the Android units are the ones in use here; the iOS ones
    // begin with "i-".
    EXPECT_EQ(kit.InterstitialAdUnitId(), "a-int");
    EXPECT_EQ(kit.RewardedAdUnitId(), "a-rew");
    EXPECT_EQ(kit.BannerAdUnitId(), "");

    Runner.reset();
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Settings{});
    Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
    Engine::Sdk::KitSettings own;
    // Only this unit is set. If Install mixed the file into the kit, the rewarded unit would turn
    // up as "a-rew".
    own.AndroidAdUnits.Interstitial = "the-test's-own";
    Engine::Sdk::LocalPublisherKit& configured = Engine::DeviceServices::Current().ConfigureKit(own);
    Pello::PelloGame::Install(*Runtime);
    // Comparing addresses shows that the very same kit object was kept, not replaced by one with
    // equal settings.
    EXPECT_EQ(&Engine::DeviceServices::Current().Kit(), &configured);
    EXPECT_EQ(configured.InterstitialAdUnitId(), "the-test's-own");
    EXPECT_EQ(configured.RewardedAdUnitId(), "");
}

} // namespace
