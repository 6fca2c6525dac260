/*
 * Checks that a faulty SDK setting is reported by file and field, that start-up passes a good
 * setting's values to the SDKs, and that an unreadable one leaves them unstarted. The two start-up
 * tests write or remove the setting in a temporary folder, point PELLO_ASSETS_DIR at it, install
 * the recording doubles and only then run the start-up code, so its calls land in recorders the
 * test can read. The last test uses no override and reads the setting from the regular asset
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "SdkFixture.hpp"
#include "core/GameIdentity.hpp"
#include "sdk/MarroImplementation.hpp"

namespace {

// Points the asset folder at a test's own folder for the test's length.
class AssetFolderOverride {
public:
    explicit AssetFolderOverride(const std::string& folder) {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned.
        if (const char* previous = std::getenv("PELLO_ASSETS_DIR"))
            _previous = previous;
        setenv("PELLO_ASSETS_DIR", folder.c_str(), 1);
    }
    ~AssetFolderOverride() {
        if (_previous)
            setenv("PELLO_ASSETS_DIR", _previous->c_str(), 1);
        else
            unsetenv("PELLO_ASSETS_DIR");
    }

private:
    // Empty when the variable was not set at all, so the destructor removes it instead of leaving
    // an empty value behind.
    std::optional<std::string> _previous;
};

// The Android keys are 32 and 40 hex digits and the app id 15 digits, the same shapes the last
// test expects.
const char* GoodSetting = R"({
  "GameAnalyticsIosGameKey": "ios-key",
  "GameAnalyticsIosSecretGameKey": "ios-secret",
  "GameAnalyticsAndroidGameKey": "0123456789abcdef0123456789abcdef",
  "GameAnalyticsAndroidSecretGameKey": "0123456789abcdef0123456789abcdef01234567",
  "FacebookAppId": "123456789012345",
  "FacebookClientToken": "token-word"
})";

} // namespace

class SdkDefaultsTest : public SdkTest {
protected:
    void WriteSetting(const std::string& text) {
        std::filesystem::create_directories(_assets / "settings");
        TempFolder::WriteBytes(_assets / SdkDefaults::SettingPath, text);
    }
    // Separate from the fixture's data folder, so removing the settings between cases leaves the
    // event log alone.
    TempFolder _assets;
};

TEST_F(SdkDefaultsTest, ProblemsNameTheFileAndFieldButNeverAValue) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Path;
    };
    // The misspelt case has all six fields plus an unknown one, so the extra field alone must fail
    // it. The broken text lacks its closing brace, so no field can be blamed and the path is the
    // root, "$".
    const Case cases[] = {
        {"missing field", R"({"GameAnalyticsIosGameKey": "k", "GameAnalyticsIosSecretGameKey": "s",
            "GameAnalyticsAndroidGameKey": "k", "GameAnalyticsAndroidSecretGameKey": "s",
            "FacebookAppId": "1"})",
         "$.FacebookClientToken"},
        {"wrong kind", R"({"GameAnalyticsIosGameKey": 12, "GameAnalyticsIosSecretGameKey": "s",
            "GameAnalyticsAndroidGameKey": "k", "GameAnalyticsAndroidSecretGameKey": "s",
            "FacebookAppId": "1", "FacebookClientToken": "t"})",
         "$.GameAnalyticsIosGameKey"},
        {"misspelt field", R"({"GameAnalyticsIosGameKey": "k", "GameAnalyticsIosSecretGameKey": "s",
            "GameAnalyticsAndroidGameKey": "k", "GameAnalyticsAndroidSecretGameKey": "s",
            "FacebookAppId": "1", "FacebookClientToken": "t", "FacebookClientTokn": "hidden-secret"})",
         "$.FacebookClientTokn"},
        {"broken text", R"({"FacebookClientToken": "hidden-secret")", "$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto result = SdkDefaults::Parse(c.Text, "sdk_defaults.json");
        ASSERT_FALSE(result.Ok());
        // Errors()[0] is read next, so an empty list has to end the test here.
        ASSERT_FALSE(result.Errors().empty());
        EXPECT_EQ(result.Errors()[0].File, "sdk_defaults.json");
        EXPECT_EQ(result.Errors()[0].Path, c.Path);
        // Every error is searched, not just the first, since a later one could also quote the
        // value.
        for (const auto& error : result.Errors())
            EXPECT_EQ(error.Text().find("hidden-secret"), std::string::npos) << error.Text();
    }
}

TEST_F(SdkDefaultsTest, TheHookReadsTheBuildSettingAndWritesItsValues) {
    WriteSetting(GoodSetting);
    AssetFolderOverride assets(_assets.Path());
    Doubles sdks = InstallDoubles();
    MarroImplementation::RegisterStartupHook(*Runtime);
    // An empty scene is enough to boot; the values checked below come from the hook.
    Runtime->Scenes().RegisterBuilder("startup", [](Engine::Scene&) {});
    Runtime->Boot("startup");

    EXPECT_EQ(sdks.GameAnalytics.Platforms[0].GameKey, "ios-key");
    EXPECT_EQ(sdks.GameAnalytics.Platforms[1].SecretKey, "0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(sdks.Social.AppIds, std::vector<std::string>{"123456789012345"});
    EXPECT_EQ(sdks.Social.ClientTokens, std::vector<std::string>{"token-word"});
    EXPECT_EQ(sdks.Kit.InitializedSubscribers(), 1);
    // The kit has its subscriber but has not reported yet, so initialization is still pending.
    EXPECT_FALSE(MarroImplementation::IsInitialized());
}

TEST_F(SdkDefaultsTest, AnUnreadableSettingFailsTheStartUpBlockWithoutStartingAnything) {
    struct Case {
        const char* Name;
        // nullopt means no file is written, unlike a file with bad content.
        std::optional<std::string> Text;
        const char* Reason;
    };
    for (const Case& c : {Case{"no setting file", std::nullopt, "sdk_defaults.json"},
                          Case{"a secret of the wrong kind", std::string(R"({"FacebookClientToken": 7})"),
                               "$.FacebookClientToken"}}) {
        SCOPED_TRACE(c.Name);
        // Each case needs its own run, as the previous one has already gone through OnGameStart.
        PrepareRun();
        Logs.Clear();
        std::filesystem::remove_all(_assets / "settings");
        if (c.Text)
            WriteSetting(*c.Text);
        else
            std::filesystem::create_directories(_assets / "data");
        // Lives for one pass of the loop, so the old value is back before the next case.
        AssetFolderOverride assets(_assets.Path());
        Doubles sdks = InstallDoubles();

        MarroImplementation::OnGameStart();
        EXPECT_TRUE(MarroImplementation::IsInitialized()) << "the boot screen must not wait";
        EXPECT_EQ(sdks.Kit.InitializedSubscribers(), 0);
        EXPECT_TRUE(sdks.Social.AppIds.empty());
        EXPECT_EQ(sdks.GameAnalytics.Recorder.Count("set_platform_keys"), 0);
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "[MarroImp] OnGameStart failed"), 1);
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, c.Reason), 1);

        // Even a late report from the kit must start nothing, because the failed start never
        // subscribed.
        sdks.Kit.ReportInitialized();
        EXPECT_FALSE(sdks.Attribution.IsStarted());
        EXPECT_FALSE(Logs.Contains(Engine::LogLevel::Info, "OnInitialized"));
    }
}

TEST(SdkDefaultsSetting, TheShippedSettingLoadsWithTheShapesOfRealIdentifiers) {
    auto result = SdkDefaults::Load(Velto::Core::GameIdentity::AssetPath("settings/sdk_defaults.json"));
    ASSERT_TRUE(result.Ok()) << (result.Errors().empty() ? "" : result.Errors()[0].Message);
    // An empty string passes too, so the size checks beside it are needed.
    auto isHex = [](const std::string& text) {
        return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    };
    EXPECT_EQ(result.Value().GameAnalyticsAndroidGameKey.size(), 32u);
    EXPECT_TRUE(isHex(result.Value().GameAnalyticsAndroidGameKey));
    EXPECT_EQ(result.Value().GameAnalyticsAndroidSecretGameKey.size(), 40u);
    EXPECT_TRUE(isHex(result.Value().GameAnalyticsAndroidSecretGameKey));
    EXPECT_EQ(result.Value().FacebookAppId.size(), 15u);
    EXPECT_EQ(result.Value().FacebookAppId.find_first_not_of("0123456789"), std::string::npos);
}
