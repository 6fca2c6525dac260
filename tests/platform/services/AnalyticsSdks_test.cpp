/*
 * Drives the analytics, social and attribution SDKs through the service container and reads back
 * the event log they write. Calls that an SDK turns away are logged too, with a "refused" field,
 * so the tests count lines as well as checking state. Completions and posted work wait in a
 * main-thread queue until Runner->StepFrame() drains it, which is why many checks come in pairs,
 * before and after a step. Worker threads must have posted their work before that step.
 */
#include <gtest/gtest.h>

#include <thread>

#include "NeedsThreads.hpp"
#include "RecordingSdks.hpp"
#include "ServicesFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/services/AttributionAgent.hpp"
#include "platform/services/LocalAppAnalyticsSdk.hpp"
#include "platform/services/LocalAttributionSdk.hpp"
#include "platform/services/LocalGameAnalyticsSdk.hpp"
#include "platform/services/LocalSocialSdk.hpp"

using namespace Engine;
using namespace Engine::Sdk;

class AnalyticsSdksTest : public ServicesTest {};

TEST_F(AnalyticsSdksTest, TheDependencyCheckRunsOnAWorkerAndCompletesOnTheMainThread) {
    PELLO_NEEDS_THREADS();
    struct Case {
        DependencyStatus Outcome;
        bool EventsTaken;
    };
    for (Case c : {Case{DependencyStatus::Available, true}, Case{DependencyStatus::UpdateRequired, false}}) {
        SCOPED_TRACE(NameOf(c.Outcome));
        RestartRuntime(Folder.Path());
        auto& sdk =
            Services().Install(std::make_unique<LocalAppAnalyticsSdk>(Services().Context(), c.Outcome));
        std::vector<DependencyStatus> delivered;
        std::thread::id deliveredOn;
        // The completion writes to locals by reference, so they have to live until the step below
        // has delivered it.
        sdk.CheckAndFixDependencies([&](DependencyStatus status) {
            delivered.push_back(status);
            deliveredOn = std::this_thread::get_id();
        });
        // Waits for the worker to finish without delivering anything. Without this wait, an empty
        // list could simply mean that the check was still running.
        sdk.WaitForChecks();
        EXPECT_TRUE(delivered.empty()) << "the completion waits for the main thread's frame";
        ASSERT_EQ(sdk.CheckThreads().size(), 1u);
        EXPECT_NE(sdk.CheckThreads()[0], std::this_thread::get_id());

        Runner->StepFrame();
        EXPECT_EQ(delivered, std::vector<DependencyStatus>{c.Outcome});
        EXPECT_EQ(deliveredOn, std::this_thread::get_id());

        // The coins parameter has no value; it must reach the log as a JSON null and not be left
        // out.
        sdk.LogEvent("level_complete", {{"level", "002"}, {"coins", std::nullopt}});
        auto events = EventLines("app_analytics", "log_event");
        ASSERT_EQ(events.size(), 1u);
        // After UpdateRequired the event is still written, but marked as refused; after Available
        // the mark is absent.
        EXPECT_EQ(events[0].contains("refused"), !c.EventsTaken);
        EXPECT_TRUE(events[0]["params"]["coins"].is_null());
        EXPECT_EQ(EventLines("app_analytics", "dependencies_checked").at(0)["params"]["status"],
                  NameOf(c.Outcome));
        // Both cases log into the same folder. If the file stayed, the second case would find two
        // log_event lines, and index 0 would be the first case's status.
        std::filesystem::remove(Folder / SdkEventLog::FileName);
    }
}

TEST_F(AnalyticsSdksTest, ACheckStillRunningWhenTheRuntimeEndsIsJoinedAndDropped) {
    bool called = false;
    // The test steps no frame between the request and the restart, so nothing here asks for the
    // completion to be delivered. The flag is a local captured by reference, so a late call would
    // be unsafe as well as wrong.
    Services().AppAnalytics().CheckAndFixDependencies([&](DependencyStatus) { called = true; });
    RestartRuntime("");
    EXPECT_FALSE(called);
}

TEST_F(AnalyticsSdksTest, WorkPostedFromManyThreadsRunsOnTheMainThreadInPostingOrderPerThread) {
    PELLO_NEEDS_THREADS();
    MainThreadQueue& queue = Services().MainThread();
    constexpr int threads = 3;
    constexpr int perThread = 100;
    // The posters only pass the reference on; the lists are filled by the queued work, which runs
    // on the main thread, so they need no lock.
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&queue, &seen, t] {
            for (int i = 0; i < perThread; ++i)
                queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    // Blocks until all 3 * 100 = 300 items are posted, so the single step below can drain the lot.
    queue.WaitForPosted(threads * perThread);
    for (std::thread& poster : posters)
        poster.join();
    Runner->StepFrame();
    for (int t = 0; t < threads; ++t) {
        // Each list must read 0 to 99 in order. How the three threads' items interleave is left
        // open, since the scheduler decides it.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread));
        for (int i = 0; i < perThread; ++i)
            EXPECT_EQ(seen[t][i], i);
    }

    // Work posted by work waits for the next frame.
    int second = 0;
    queue.Post([&] { queue.Post([&] { ++second; }); });
    Runner->StepFrame();
    EXPECT_EQ(second, 0);
    Runner->StepFrame();
    EXPECT_EQ(second, 1);
}

TEST_F(AnalyticsSdksTest, WorkOfAnOwnerThatWentAwayNeverRuns) {
    MainThreadQueue& queue = Services().MainThread();
    // Only the addresses of these two ints matter, as keys for their owners' work; their values
    // are never used.
    int owner = 0;
    int other = 0;
    std::vector<std::string> ran;
    queue.Post([&] { ran.push_back("first"); }, &owner);
    queue.Post([&] { ran.push_back("other"); }, &other);
    queue.Cancel(&owner);
    // Work that ends an owner during a drain also stops that owner's later items in the same drain.
    queue.Post([&] { queue.Cancel(&other); });
    queue.Post([&] { ran.push_back("other again"); }, &other);
    // "first" was cancelled before the step. The drain then runs "other" and the cancelling item,
    // which removes "other again" just before its turn, so one entry remains.
    Runner->StepFrame();
    EXPECT_EQ(ran, std::vector<std::string>{"other"});
    // A cancellation does not stick to the address: new work under it runs.
    queue.Post([&] { ran.push_back("reused"); }, &owner);
    Runner->StepFrame();
    EXPECT_EQ(ran.back(), "reused");

    // The social SDK replaced while its start waits for the frame: the start is dropped with it.
    ISocialSdk& social = Services().Social();
    // The id has to be set, because Initialize without one never completes and the check below
    // would then pass without testing the replacement.
    social.SetAppId(0, "123456789012345");
    bool started = false;
    social.Initialize([&] { started = true; });
    // Installing a new social SDK ends the old one, so the social reference must not be used after
    // this.
    Services().Install(std::make_unique<RecordingSocialSdk>());
    Runner->StepFrame();
    EXPECT_FALSE(started);
}

TEST_F(AnalyticsSdksTest, TheSocialSdkStartsOnTheNextFrameAndRefusesEventsBeforeThat) {
    ISocialSdk& social = Services().Social();
    int completions = 0;
    // Without an id the start fails when the frame runs: an error is logged and the completion is
    // not called. The SDK can still be started later, as the second Initialize shows.
    social.Initialize([&] { ++completions; });
    Runner->StepFrame();
    EXPECT_FALSE(social.IsInitialized()) << "no application id";
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "no application id"));
    EXPECT_EQ(completions, 0);

    social.SetAppId(0, "123456789012345");
    social.LogAppEvent("Level Started", std::nullopt, {{"LevelName", "001"}});
    social.ActivateApp();
    // The completion calls ActivateApp itself, which is accepted, so the SDK must already count as
    // initialized when it runs its completion.
    social.Initialize([&] {
        ++completions;
        Services().Social().ActivateApp();
    });
    EXPECT_FALSE(social.IsInitialized());
    Runner->StepFrame();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completions, 1);
    social.LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                       {{"fb_content_id", "Tutorial Completed"}, {"fb_success", int64_t{1}}});

    auto events = EventLines("social", "log_app_event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["refused"], "not initialized");
    EXPECT_FALSE(events[1].contains("refused"));
    EXPECT_EQ(events[1]["params"]["fb_success"], 1);
    auto activations = EventLines("social", "activate_app");
    // Two activations are logged, but Activations() gives 1: the early call was refused and only
    // the one made from the completion counts.
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_TRUE(activations[0].contains("refused"));
    EXPECT_EQ(static_cast<LocalSocialSdk&>(social).Activations(), 1);
}

TEST_F(AnalyticsSdksTest, GameAnalyticsNeedsTheRunningPlatformsKeys) {
    IGameAnalyticsSdk& analytics = Services().GameAnalytics();
    analytics.SetPlatformKeys(0, "ios-game", "ios-secret");
    // An entry number outside the known platforms is reported as an error and does not stop later
    // calls.
    analytics.SetPlatformKeys(5, "x", "y");
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "Platform entry 5"));
    analytics.Initialize();
    EXPECT_FALSE(analytics.IsInitialized()) << "the Android build needs entry 1";
    analytics.AddProgressionEvent(ProgressionStatus::Start, "001");
    analytics.SetPlatformKeys(1, "android-game", "android-secret");
    // A failed Initialize is not final: once entry 1 is filled in, calling it again succeeds. The
    // event sent in between stays in the log as refused and is not replayed.
    analytics.Initialize();
    EXPECT_TRUE(analytics.IsInitialized());
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "001");

    auto events = EventLines("game_analytics", "progression_event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["refused"], "not initialized");
    EXPECT_EQ(events[1]["params"]["status"], "Fail");
    EXPECT_FALSE(events[1].contains("refused"));
}

TEST_F(AnalyticsSdksTest, AttributionStartsOnceWithATokenAndTracksEventsByToken) {
    auto& attribution = static_cast<LocalAttributionSdk&>(Services().Attribution());
    attribution.TrackEvent({"early", {}});
    attribution.Start({"", AttributionEnvironment::Production});
    EXPECT_FALSE(attribution.IsStarted());
    AttributionConfig config{"abcdefabcdef", AttributionEnvironment::Production, true,
                             AttributionLogLevel::Info, true};
    attribution.Start(config);
    // A second start changes nothing: the token from the first accepted config stays, and the
    // attempt is logged as refused.
    attribution.Start({"other0000000", AttributionEnvironment::Sandbox});
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_EQ(attribution.Config().AppToken, "abcdefabcdef");
    attribution.TrackEvent({"rewarded_rewarded", {}});

    auto starts = EventLines("attribution", "start");
    // All three attempts are logged, so the accepted start is at index 1, between one that did not
    // start the SDK and the repeat.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1]["params"]["environment"], "production");
    EXPECT_EQ(starts[1]["params"]["send_in_background"], true);
    EXPECT_FALSE(starts[1].contains("refused"));
    EXPECT_EQ(starts[2]["refused"], "already started");
    auto tracks = EventLines("attribution", "track_event");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]["refused"], "not started");
    EXPECT_EQ(tracks[1]["name"], "rewarded_rewarded");
}

// A plain TEST, since these recording SDKs are built directly and need no runtime. They hold each
// completion until the test releases it.
TEST(RecordingSdks, LetTheTestDecideWhatTheSdksReport) {
    PELLO_NEEDS_THREADS();
    RecordingSocialSdk social;
    int activated = 0;
    social.Initialize([&] { ++activated; });
    EXPECT_FALSE(social.IsInitialized());
    social.CompleteInitialize();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(activated, 1);

    RecordingAppAnalyticsSdk app;
    // Starts at a value other than the one delivered, so reading Missing proves that the callback
    // ran.
    DependencyStatus got = DependencyStatus::Available;
    app.CheckAndFixDependencies([&](DependencyStatus s) { got = s; });
    std::thread worker([&] { app.CompleteChecks(DependencyStatus::Missing); });
    // No frame is stepped here: the callback has run by the time the worker ends. Joining before
    // reading got keeps the two threads from racing on it.
    worker.join();
    EXPECT_EQ(got, DependencyStatus::Missing);
    EXPECT_EQ(app.PendingChecks(), 0);
}

TEST_F(AnalyticsSdksTest, TheAttributionAgentTellsTheSdkOfPauseAndResume) {
    // Installed before the scene creates the agent, so the agent can only reach the recording SDK.
    auto& attribution = Services().Install(std::make_unique<RecordingAttributionSdk>());
    LoadTestScene("attribution", [](Scene& scene) {
        scene.CreateObject(AttributionAgent::ObjectName).AddComponent<AttributionAgent>();
    });
    Runner->StepFrame();
    Runtime->SendApplicationPause(true);
    Runtime->SendApplicationPause(false);
    // The whole sequence is compared, so an extra call from the agent, at its start for example,
    // would fail the test too.
    EXPECT_EQ(attribution.Recorder.Sequence(), (std::vector<std::string>{"pause", "resume"}));
}
