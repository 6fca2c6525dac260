/*
 * Checks the adapter that ties the publisher kit to the social, attribution and two analytics
 * SDKs. Its hook runs ahead of the first scene, then it waits for the kit's notice, starts the
 * other SDKs and relays the kit's events to them. Some tests use recording doubles, whose notices
 * and completions are triggered by hand; others run the local SDKs frame by frame and read their
 * log. Doubles or a configured kit normally go in before Boot, since the hook subscribes to the
 * kit during it. The dependency check ends on a worker thread, but its result counts only once the
 * main thread runs a frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "NeedsThreads.hpp"
#include "SdkFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/services/AttributionAgent.hpp"
#include "platform/services/LocalAppAnalyticsSdk.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "sdk/AdjustCustomInitializer.hpp"
#include "sdk/FacebookCustomInitializer.hpp"
#include "sdk/GameAnalyticsCustomInitializer.hpp"
#include "sdk/MarroImplementation.hpp"

using namespace Engine::Sdk;

namespace {

constexpr const char* StartupScene = "startup";

// Looks only at root objects, so an agent on a child would not be counted. The persistent scene
// has to be among those visited, because the agent lives there.
int CountAgents(Engine::Runtime& runtime) {
    int count = 0;
    runtime.Scenes().ForEachScene([&](Engine::Scene& scene) {
        for (const auto& root : scene.GetRootObjects())
            if (root->GetComponent<AttributionAgent>() != nullptr)
                ++count;
    });
    return count;
}

} // namespace

class MarroImplementationTest : public SdkTest {
protected:
    // The start-up scene with the three initialisers, booted after the adapter's hook.
    void Boot(bool withInitializers = true) {
        // The flag is captured by value because the runtime keeps the builder beyond this call,
        // when the parameter is gone.
        Runtime->Scenes().RegisterBuilder(StartupScene, [withInitializers](Engine::Scene& scene) {
            if (!withInitializers)
                return;
            Engine::GameObject& sdks = scene.CreateObject("SDKs");
            sdks.AddComponent<AdjustCustomInitializer>();
            sdks.AddComponent<FacebookCustomInitializer>();
            sdks.AddComponent<GameAnalyticsCustomInitializer>();
        });
        // The hook has to be in place before Boot, which runs it ahead of the first scene.
        MarroImplementation::RegisterStartupHook(*Runtime, Defaults());
        Runtime->Boot(StartupScene);
    }
};

// Follows the order of a start: registering does nothing yet, booting writes the defaults and
// makes the agent, the scene's initialiser then replaces the social defaults, and the SDKs stay
// unstarted until the kit reports.
TEST_F(MarroImplementationTest, BeforeTheFirstSceneTheDefaultsAreWrittenAndTheKitIsAwaited) {
    Doubles sdks = InstallDoubles();
    std::vector<std::string> appIdsBeforeScene;
    Runtime->Scenes().RegisterBuilder(StartupScene, [&](Engine::Scene& scene) {
        // Copied while the scene is being built and before the initialiser is added, so it holds
        // what the hook alone has written.
        appIdsBeforeScene = sdks.Social.AppIds;
        EXPECT_EQ(CountAgents(*Runtime), 1) << "the agent exists before the first scene";
        scene.CreateObject("SDKs").AddComponent<FacebookCustomInitializer>();
    });
    MarroImplementation::RegisterStartupHook(*Runtime, Defaults());
    EXPECT_EQ(sdks.Kit.InitializedSubscribers(), 0) << "registering only adds the hook";
    Runtime->Boot(StartupScene);

    EXPECT_EQ(appIdsBeforeScene, std::vector<std::string>{Defaults().FacebookAppId});
    // Entry 0 is iOS and entry 1 Android. The defaults are still there after the boot because this
    // scene has no GameAnalytics initialiser to overwrite them.
    EXPECT_EQ(sdks.GameAnalytics.Platforms[0].GameKey, Defaults().GameAnalyticsIosGameKey);
    EXPECT_EQ(sdks.GameAnalytics.Platforms[0].SecretKey, Defaults().GameAnalyticsIosSecretGameKey);
    EXPECT_EQ(sdks.GameAnalytics.Platforms[1].GameKey, Defaults().GameAnalyticsAndroidGameKey);
    EXPECT_EQ(sdks.GameAnalytics.Platforms[1].SecretKey, Defaults().GameAnalyticsAndroidSecretGameKey);
    // The scene's initialiser has overwritten the defaults with the asset's values.
    EXPECT_EQ(sdks.Social.AppIds, std::vector<std::string>{AssetData().FacebookAppId});
    EXPECT_EQ(sdks.Social.ClientTokens, std::vector<std::string>{AssetData().FacebookClientToken});
    // The adapter is now subscribed and waiting; nothing has been started, so the flag is still
    // down.
    EXPECT_EQ(sdks.Kit.InitializedSubscribers(), 1);
    EXPECT_EQ(sdks.GameAnalytics.Recorder.Count("initialize"), 0);
    EXPECT_FALSE(MarroImplementation::IsInitialized());

    Runtime->Scenes().RegisterBuilder("scn_game", [](Engine::Scene&) {});
    // A single load replaces the start-up scene, which would take the agent with it if the agent
    // belonged to that scene.
    Runtime->Scenes().LoadScene("scn_game", Engine::LoadSceneMode::Single);
    EXPECT_EQ(CountAgents(*Runtime), 1) << "the attribution agent survives the scene change";
}

// Both states of the social SDK are tried: one that is not ready is asked to initialise, while one
// that is ready is activated straight away.
TEST_F(MarroImplementationTest, TheKitsNoticeStartsTheSdksInOrderAndRaisesTheFlagAtOnce) {
    struct Case {
        const char* Name;
        bool SocialReady;
        std::vector<std::string> SocialCalls;
    };
    for (const Case& c : {Case{"social SDK not ready", false, {"initialize"}},
                          Case{"social SDK ready", true, {"activate_app"}}}) {
        SCOPED_TRACE(c.Name);
        // The flag is static, so a new run is prepared for each case; one left raised by the first
        // would make the second meaningless.
        PrepareRun();
        Logs.Clear();
        Doubles sdks = InstallDoubles();
        // Set before the notice, because this state decides which of the two calls the handler
        // makes.
        sdks.Social.SetInitialized(c.SocialReady);
        Boot();
        // Boot has already used these SDKs, so the recorders are emptied to leave only the calls
        // caused by the notice.
        sdks.Social.Recorder.Clear();
        sdks.GameAnalytics.Recorder.Clear();
        ASSERT_FALSE(MarroImplementation::IsInitialized());

        // No frame is run after this line, so all that is checked below must happen inside the
        // notice itself.
        sdks.Kit.ReportInitialized();
        EXPECT_TRUE(MarroImplementation::IsInitialized()) << "set within the notice, before any frame";
        EXPECT_EQ(sdks.AppAnalytics.PendingChecks(), 1) << "the dependency check is still running";
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Info, "[MarroImp] OnInitialized"), 1);
        EXPECT_EQ(sdks.GameAnalytics.Recorder.Sequence(), std::vector<std::string>{"initialize"});
        EXPECT_EQ(sdks.Social.Recorder.Sequence(), c.SocialCalls);
        ASSERT_TRUE(sdks.Attribution.IsStarted());
        const AttributionConfig& config = sdks.Attribution.LastConfig;
        EXPECT_EQ(config.AppToken, AssetData().AdjustAndroidToken);
        EXPECT_EQ(config.Environment, AttributionEnvironment::Production);
        EXPECT_TRUE(config.AllowSuppressLogLevel);
        EXPECT_EQ(config.LogLevel, AttributionLogLevel::Info);
        EXPECT_TRUE(config.SendInBackground);
        // So far there is one listener for game events. A second joins only when the dependency
        // check has succeeded and a frame has run.
        EXPECT_EQ(sdks.Kit.GameEventSubscribers(), 1);
        EXPECT_EQ(sdks.Kit.UaEventSubscribers(), 1);

        // A social SDK that was asked to start is activated once it has.
        sdks.Social.CompleteInitialize();
        // One activation in both cases: the SDK that was not ready gets it from this completion,
        // and the ready one had it already and gets no second.
        EXPECT_EQ(sdks.Social.Recorder.Count("activate_app"), 1);
    }
}

// The same start on the local SDKs, with the order read from their shared log instead of from
// separate recorders.
TEST_F(MarroImplementationTest, TheHandlerRunsItsStepsInOrderOnTheLocalSdks) {
    Services().ConfigureKit(KitSettings{});
    Boot();
    // Marked after Boot, so the sequence compared below begins with the kit's initialisation and
    // not with lines from the boot.
    MarkLog();
    ASSERT_TRUE(Runner->RunUntil([] { return MarroImplementation::IsInitialized(); }, 120));
    std::vector<std::string> sequence = LogSequence();
    std::vector<std::string> expected = {"kit initialized", "game_analytics initialize", "social initialize",
                                         "attribution start", "app_analytics check_dependencies"};
    // Ends the test if lines are missing, since the range taken below would otherwise run past the
    // end of the sequence.
    ASSERT_GE(sequence.size(), expected.size());
    // The check's worker may already have written its own line after these.
    EXPECT_EQ(std::vector<std::string>(sequence.begin(), sequence.begin() + expected.size()), expected);
}

// Each check result takes two steps: the worker delivers it, which must leave the kit and the log
// as they were, and the next frame acts on it.
TEST_F(MarroImplementationTest, ACheckCompletingOnAnotherThreadChangesNothingUntilTheMainThreadRunsIt) {
    PELLO_NEEDS_THREADS();
    struct Case {
        DependencyStatus Status;
        // Used twice: as the number of listeners added to the kit and as the number of events that
        // reach the analytics SDK.
        int AppAnalyticsRelays;
        const char* Warning;
    };
    for (Case c :
         {Case{DependencyStatus::Available, 1, nullptr},
          Case{DependencyStatus::Missing, 0, "Firebase: Could not resolve all Firebase dependencies:Missing"},
          Case{DependencyStatus::UpdateRequired, 0,
               "Firebase: Could not resolve all Firebase dependencies:UpdateRequired"}}) {
        SCOPED_TRACE(NameOf(c.Status));
        PrepareRun();
        Logs.Clear();
        Doubles sdks = InstallDoubles();
        Boot();
        sdks.Kit.ReportInitialized();
        ASSERT_EQ(sdks.AppAnalytics.PendingChecks(), 1);

        std::thread worker([&] { sdks.AppAnalytics.CompleteChecks(c.Status); });
        // Joining first means the worker has finished before anything is read, so the unchanged
        // counts below are not just a matter of timing.
        worker.join();
        EXPECT_EQ(sdks.Kit.GameEventSubscribers(), 1) << "the worker does not touch the kit";
        EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning), 0);

        Runner->StepFrame();
        // An available check gives 1 + 1 = 2 listeners; a failed one stays at the single social
        // relay.
        EXPECT_EQ(sdks.Kit.GameEventSubscribers(), 1 + c.AppAnalyticsRelays);
        if (c.Warning != nullptr) {
            // The total and the count by text are both one, so the expected warning is there and
            // no other comes with it.
            EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning), 1);
            EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning, c.Warning), 1);
        } else {
            EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning), 0);
        }

        sdks.Kit.RaiseGameEvent({"ad_shown", {{"placement", std::string("win")}, {"coins", int64_t{40}}}});
        // Without the relay the list must be empty; with it, this assertion also makes the access
        // to entry 0 valid.
        ASSERT_EQ(sdks.AppAnalytics.Events.size(), static_cast<size_t>(c.AppAnalyticsRelays));
        if (c.AppAnalyticsRelays == 1) {
            const auto& logged = sdks.AppAnalytics.Events[0];
            EXPECT_EQ(logged.Name, "ad_shown");
            ASSERT_EQ(logged.Params.size(), 2u);
            // The map's order: "coins" before "placement"; the number has no text value.
            EXPECT_EQ(logged.Params[0].Name, "coins");
            EXPECT_FALSE(logged.Params[0].Value.has_value());
            EXPECT_EQ(logged.Params[1].Name, "placement");
            EXPECT_EQ(logged.Params[1].Value, std::optional<std::string>("win"));
        }
    }
}

// The same rule with the real worker of the local SDK: even a finished check lets no event through
// until a frame has been run.
TEST_F(MarroImplementationTest, TheLocalChecksWorkerThreadLeadsToTheRelayOnlyInALaterFrame) {
    PELLO_NEEDS_THREADS();
    Services().ConfigureKit(KitSettings{});
    Boot();
    ASSERT_TRUE(Runner->RunUntil([] { return MarroImplementation::IsInitialized(); }, 120));
    // The cast relies on the local SDK being installed, which holds here because no doubles are
    // put in.
    auto& appAnalytics = static_cast<LocalAppAnalyticsSdk&>(Services().AppAnalytics());
    IPublisherKit& kit = Services().Kit();
    // Waits for the worker to end, so the thread list can be read and only the main thread's part
    // is left to do.
    appAnalytics.WaitForChecks();
    ASSERT_EQ(appAnalytics.CheckThreads().size(), 1u);
    EXPECT_NE(appAnalytics.CheckThreads()[0], std::this_thread::get_id());
    // The check is over, but its result has not been handled, so this event finds no analytics
    // listener.
    kit.LogGameEvent({"before_relay", {}});
    EXPECT_TRUE(NewLines("app_analytics", "log_event").empty());

    Runner->StepFrame();
    kit.LogGameEvent({"after_relay", {{"level", std::string("001")}, {"score", int64_t{3}}}});
    auto relayed = NewLines("app_analytics", "log_event");
    // Exactly one line: the event sent before the relay is lost, not kept back and delivered late.
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0]["name"], "after_relay");
    EXPECT_EQ(relayed[0]["params"]["level"], "001");
    // Numbers arrive without a value on this path, just as the number did with the double.
    EXPECT_TRUE(relayed[0]["params"]["score"].is_null());
    EXPECT_FALSE(relayed[0].contains("refused"));
}

// Shows what each relay passes on: attribution receives only the event's name, as its token, while
// the social SDK receives the name with the parameters.
TEST_F(MarroImplementationTest, TheKitsRelaysReachTheSocialAndAttributionSdks) {
    Doubles sdks = InstallDoubles();
    Boot();
    sdks.Kit.ReportInitialized();

    GameEvent uaEvent{"rewarded_displayed", {{"ad_unit", std::string("unit-7")}}};
    sdks.Kit.RaiseUaEvent(uaEvent);
    ASSERT_EQ(sdks.Attribution.Events.size(), 1u);
    EXPECT_EQ(sdks.Attribution.Events[0].EventToken, "rewarded_displayed");
    EXPECT_TRUE(sdks.Attribution.Events[0].CallbackParams.empty()) << "the parameters are dropped";

    sdks.Kit.RaiseGameEvent({"level_started", {{"level", std::string("001")}}});
    EXPECT_EQ(sdks.Social.Recorder.Count("log_app_event"), 0) << "dropped while the social SDK is not ready";
    sdks.Social.CompleteInitialize();
    // The added score tells this event from the one dropped above, so the recorded call can only
    // come from here.
    sdks.Kit.RaiseGameEvent({"level_started", {{"level", std::string("001")}, {"score", int64_t{9}}}});
    const RecordedCall* social = sdks.Social.Recorder.Last("log_app_event");
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->Name, "level_started");
    EXPECT_TRUE(social->Params["value_to_sum"].is_null());
    // The score stays the number 9 here, whereas the app analytics relay passes numbers on without
    // a value.
    EXPECT_EQ(social->Params["parameters"], (nlohmann::json{{"level", "001"}, {"score", 9}}));
}

// The kit's notice has already gone out before the hook exists, so the adapter must see that the
// kit is ready and start the SDKs during Boot.
TEST_F(MarroImplementationTest, AKitReadyBeforeTheHookStillStartsTheSdks) {
    Doubles sdks = InstallDoubles();
    sdks.Kit.ReportInitialized();
    Boot();
    EXPECT_TRUE(MarroImplementation::IsInitialized());
    // No subscription to the notice may remain, as waiting for it would serve no purpose now.
    EXPECT_EQ(sdks.Kit.InitializedSubscribers(), 0);
    EXPECT_TRUE(sdks.Attribution.IsStarted());
    EXPECT_EQ(sdks.Kit.GameEventSubscribers(), 1);
}

// Boots on the SDKs already in place, then checks the single agent and the configuration the
// initialiser built from the asset.
TEST_F(MarroImplementationTest, TheAttributionAgentIsMadeOnceAndTheConfigurationFromTheAsset) {
    Boot();
    EXPECT_EQ(CountAgents(*Runtime), 1);
    ASSERT_TRUE(AdjustCustomInitializer::Exists());
    const AttributionConfig& config = AdjustCustomInitializer::Instance().GetAdjustConfig();
    EXPECT_EQ(config.AppToken, AssetData().AdjustAndroidToken);
    EXPECT_EQ(config.Environment, AttributionEnvironment::Production);
    // Found in the persistent scene, which is why it outlives the scene that was active when it
    // was made.
    Engine::GameObject* agent = Runtime->Scenes().DontDestroyOnLoadScene().Find(AttributionAgent::ObjectName);
    ASSERT_NE(agent, nullptr);

    // The agent tells the SDK of every pause and resume exactly once.
    Doubles sdks = InstallDoubles();
    // The doubles went in after Boot, so the recorder holds nothing from the start, and the agent
    // has to reach the SDK installed at the time of the call.
    Runtime->SendApplicationPause(true);
    Runtime->SendApplicationPause(false);
    EXPECT_EQ(sdks.Attribution.Recorder.Sequence(), (std::vector<std::string>{"pause", "resume"}));
}

// No hook is registered here, so the identifiers can only come from the two initialisers and not
// from the defaults.
TEST_F(MarroImplementationTest, TheInitialisersHandTheAssetsIdentifiersToTheSdks) {
    Doubles sdks = InstallDoubles();
    LoadTestScene("sdks", [](Engine::Scene& scene) {
        Engine::GameObject& object = scene.CreateObject("SDKs");
        object.AddComponent<FacebookCustomInitializer>();
        object.AddComponent<GameAnalyticsCustomInitializer>();
    });
    const Velto::Data::SdkData data = AssetData();
    EXPECT_EQ(sdks.Social.AppIds, std::vector<std::string>{data.FacebookAppId});
    EXPECT_EQ(sdks.Social.ClientTokens, std::vector<std::string>{data.FacebookClientToken});
    EXPECT_EQ(sdks.GameAnalytics.Platforms[0].GameKey, data.GameAnalyticsIosGameKey);
    EXPECT_EQ(sdks.GameAnalytics.Platforms[0].SecretKey, data.GameAnalyticsIosSecretGameKey);
    EXPECT_EQ(sdks.GameAnalytics.Platforms[1].GameKey, data.GameAnalyticsAndroidGameKey);
    EXPECT_EQ(sdks.GameAnalytics.Platforms[1].SecretKey, data.GameAnalyticsAndroidSecretGameKey);
}

// Runs a full start on the local SDKs, then searches both outputs for the confidential values of
// the asset and of the defaults.
TEST_F(MarroImplementationTest, NoSecretReachesTheEventLogOrTheConsole) {
    Services().ConfigureKit(KitSettings{});
    Boot();
    ASSERT_TRUE(Runner->RunUntil([] { return MarroImplementation::IsInitialized(); }, 120));
    // A few more frames give lines written after the start a chance to appear before the log is
    // read.
    Runner->RunFrames(3);
    const std::string log = TempFolder::ReadBytes(Folder / SdkEventLog::FileName);
    // An empty log would pass the search below without proving anything.
    ASSERT_FALSE(log.empty());
    std::string console;
    for (const Engine::LogLine& line : Logs.Lines())
        console += line.Text + "\n";
    const Velto::Data::SdkData data = AssetData();
    const SdkDefaults defaults = Defaults();
    // Both sets are searched for, because the defaults are handed to the SDKs before the asset's
    // values replace them.
    for (const std::string& secret :
         {data.GameAnalyticsIosSecretGameKey, data.GameAnalyticsAndroidSecretGameKey,
          data.FacebookClientToken, data.AdjustAndroidToken, defaults.GameAnalyticsIosSecretGameKey,
          defaults.GameAnalyticsAndroidSecretGameKey, defaults.FacebookClientToken}) {
        EXPECT_EQ(log.find(secret), std::string::npos);
        EXPECT_EQ(console.find(secret), std::string::npos);
    }
}
