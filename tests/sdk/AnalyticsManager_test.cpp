/*
 * Checks what the analytics manager sends to the social, game analytics and publisher kit SDKs,
 * and in which order. Some tests use the local SDKs, whose calls are read back as JSON lines from
 * one shared log, which shows the order across SDKs; others use doubles, each with a recorder of
 * its own. Levels go in counted from zero and come out as a text label one higher, the same for
 * all receivers. Only the social event depends on its SDK being ready, so tests that expect one
 * make that SDK ready first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "SdkFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/services/LocalSocialSdk.hpp"
#include "player/Profile.hpp"
#include "sdk/AnalyticsManager.hpp"
#include "sdk/MarroImplementation.hpp"

using namespace Engine::Sdk;

class AnalyticsManagerTest : public SdkTest {
protected:
    // The local SDKs, ready: the social SDK started and the game analytics SDK keyed and initialised.
    void ReadyLocalSdks() {
        Services().Kit();
        Services().Social().SetAppId(0, "100000000000001");
        Services().Social().Initialize({});
        // Platform 1 is the slot that the start-up tests compare with the Android keys; the two
        // keys are 32 and 40 characters long.
        Services().GameAnalytics().SetPlatformKeys(1, std::string(32, 'a'), std::string(40, 'b'));
        Services().GameAnalytics().Initialize();
        // Gives the social SDK a frame to finish starting; until it is ready the manager leaves
        // out the social events these tests look for.
        Runner->StepFrame();
        ASSERT_TRUE(Services().Social().IsInitialized());
        // Set after all the start-up work, so that a test reads back only the lines of its own
        // calls.
        MarkLog();
    }
    AnalyticsManager& Manager() { return AnalyticsManager::Instance(); }
};

TEST_F(AnalyticsManagerTest, LevelLabelIsTheNextLevelWithAtLeastThreeDigits) {
    struct Case {
        // Wider than 32 bits because the label adds one: 2147483647 has to become 2147483648 and
        // not wrap round.
        int64_t AdditiveGameLevel;
        const char* Label;
    };
    // Three digits are a minimum, so 1233 gives "1234" uncut. The sign does not count as a digit:
    // -6 + 1 = -5 gives "-005", and -1 gives "000".
    for (Case c : {Case{0, "001"}, Case{11, "012"}, Case{98, "099"}, Case{99, "100"}, Case{1233, "1234"},
                   Case{-1, "000"}, Case{-6, "-005"}, Case{INT32_MAX, "2147483648"}}) {
        SCOPED_TRACE(c.AdditiveGameLevel);
        EXPECT_EQ(AnalyticsManager::LevelLabel(c.AdditiveGameLevel), c.Label);
    }
}

TEST_F(AnalyticsManagerTest, EachOperationSendsSocialThenProgressionThenKitWithOneLabel) {
    ReadyLocalSdks();
    // The levels are passed in, so this test needs no profile: 0, 11 and 99 become 001, 012 and
    // 100.
    Manager().LevelStarted(0);
    Manager().LevelCompleted(11);
    Manager().LevelFailed(99);
    Manager().TutorialCompleted();

    EXPECT_EQ(LogSequence(), (std::vector<std::string>{
                                 "social log_app_event Level Started",
                                 "game_analytics progression_event 001",
                                 "kit level_started 001",
                                 "social log_app_event Level Completed",
                                 "game_analytics progression_event 012",
                                 "kit level_completed 012",
                                 "social log_app_event Level Failed",
                                 "game_analytics progression_event 100",
                                 "kit level_failed 100",
                                 "social log_app_event fb_mobile_tutorial_completion",
                                 "kit tutorial_completed",
                             }));
    std::vector<nlohmann::json> lines = NewLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"LevelName", "001"}}));
    // An event without a sum has no such key in the local log, whereas the social double records
    // it as null.
    EXPECT_FALSE(lines[0].contains("value_to_sum"));
    EXPECT_FALSE(lines[0].contains("refused"));
    EXPECT_EQ(lines[1]["params"]["status"], "Start");
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"level", "001"}}));
    EXPECT_EQ(lines[4]["params"]["status"], "Complete");
    EXPECT_EQ(lines[6]["params"], (nlohmann::json{{"LevelName", "100"}}));
    EXPECT_EQ(lines[7]["params"]["status"], "Fail");
    EXPECT_FALSE(lines[7].contains("refused"));
    EXPECT_EQ(lines[8]["params"], (nlohmann::json{{"level", "100"}}));
    EXPECT_EQ(lines[9]["params"],
              (nlohmann::json{{"fb_content_id", "Tutorial Completed"}, {"fb_success", 1}}));
    // The JSON comparison above treats 1 and 1.0 as equal, so the integer type needs a check of
    // its own.
    EXPECT_TRUE(lines[9]["params"]["fb_success"].is_number_integer());
    EXPECT_EQ(lines[10]["params"], nlohmann::json::object()) << "no tutorial step is sent";
}

TEST_F(AnalyticsManagerTest, TheParameterlessOperationsReadTheLevelFromTheProfileAtEachCall) {
    ReadyLocalSdks();
    Velto::Player::Profile::Setup setup;
    setup.InitialState.Stats.AdditiveGameLevel = 99;
    LoadTestScene("startup", [&](Engine::Scene& scene) {
        scene.CreateObject("Profile").AddComponent<Velto::Player::Profile>(setup);
    });
    Manager().LevelStarted();
    // Changed in the live state between calls, so a level remembered from the first call would
    // show: 99 was sent as "100", and now 100 must be sent as "101".
    Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel = 100;
    Manager().LevelCompleted();
    Manager().LevelFailed();

    auto progression = NewLines("game_analytics", "progression_event");
    ASSERT_EQ(progression.size(), 3u);
    EXPECT_EQ(progression[0]["name"], "100");
    EXPECT_EQ(progression[1]["name"], "101");
    EXPECT_EQ(progression[2]["name"], "101");
    EXPECT_EQ(NewLines("kit", "level_completed").at(0)["name"], "101");
    EXPECT_EQ(NewLines("social", "log_app_event").at(0)["params"]["LevelName"], "100");
}

TEST_F(AnalyticsManagerTest, EveryOperationSkipsOnlyTheSocialEventWhileThatSdkIsNotReady) {
    struct Case {
        const char* Operation;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*Call)(AnalyticsManager&);
        const char* SocialEvent;
        const char* KitCall;
        // False for the tutorial, which has no level: it sends no progression event and its label
        // checks are skipped.
        bool Progression;
    };
    const Case cases[] = {
        {"LevelStarted", [](AnalyticsManager& m) { m.LevelStarted(4); }, "Level Started", "level_started",
         true},
        {"LevelCompleted", [](AnalyticsManager& m) { m.LevelCompleted(4); }, "Level Completed",
         "level_completed", true},
        {"LevelFailed", [](AnalyticsManager& m) { m.LevelFailed(4); }, "Level Failed", "level_failed", true},
        {"TutorialCompleted", [](AnalyticsManager& m) { m.TutorialCompleted(); },
         "fb_mobile_tutorial_completion", "tutorial_completed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Operation);
        // Each case gets a new run and new doubles, so its counts start at zero and its social SDK
        // starts out not ready.
        PrepareRun();
        Doubles sdks = InstallDoubles();
        c.Call(Manager());
        EXPECT_EQ(sdks.Social.Recorder.Count("log_app_event"), 0);
        EXPECT_EQ(sdks.GameAnalytics.Recorder.Count("progression_event"), c.Progression ? 1 : 0);
        ASSERT_EQ(sdks.Kit.Recorder.Count(c.KitCall), 1);

        // The same operation is repeated with only the readiness changed, so the social event that
        // now appears is due to that alone.
        sdks.Social.SetInitialized(true);
        c.Call(Manager());
        const RecordedCall* social = sdks.Social.Recorder.Last("log_app_event");
        ASSERT_NE(social, nullptr);
        EXPECT_EQ(social->Name, c.SocialEvent);
        EXPECT_TRUE(social->Params["value_to_sum"].is_null());
        if (c.Progression) {
            // Level 4 was passed in, and all three SDKs must get the label "005".
            EXPECT_EQ(social->Params["parameters"], (nlohmann::json{{"LevelName", "005"}}));
            EXPECT_EQ(sdks.GameAnalytics.Recorder.Last("progression_event")->Name, "005");
            EXPECT_EQ(sdks.Kit.Recorder.Last(c.KitCall)->Params, (nlohmann::json{{"level", "005"}}));
        }
        // One kit call from before the social SDK was ready and one from after: readiness makes no
        // difference to the kit.
        EXPECT_EQ(sdks.Kit.Recorder.Count(c.KitCall), 2);
    }
}

TEST_F(AnalyticsManagerTest, InitializeSdksStartsTheSdksWithoutTheAdapterLogOrFlag) {
    Doubles sdks = InstallDoubles();
    // A social SDK that is already ready is activated at once, which is why no "initialize" is in
    // its sequence.
    sdks.Social.SetInitialized(true);
    Manager().InitializeSdks();
    EXPECT_EQ(sdks.GameAnalytics.Recorder.Count("initialize"), 1);
    EXPECT_EQ(sdks.Social.Recorder.Sequence(), std::vector<std::string>{"activate_app"});
    ASSERT_TRUE(sdks.Attribution.IsStarted());
    EXPECT_EQ(sdks.Attribution.LastConfig.AppToken, AssetData().AdjustAndroidToken);
    // From here on the checks cover what the start-up handler does besides starting SDKs: the
    // dependency check, the relay of kit events, the log line and the flag.
    EXPECT_EQ(sdks.AppAnalytics.PendingChecks(), 0);
    EXPECT_EQ(sdks.Kit.GameEventSubscribers(), 0);
    EXPECT_FALSE(Logs.Contains(Engine::LogLevel::Info, "OnInitialized"));
    EXPECT_FALSE(MarroImplementation::IsInitialized());
}
