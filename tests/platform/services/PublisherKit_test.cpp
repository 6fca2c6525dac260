/*
 * Runs the local publisher kit frame by frame and compares the order of its callbacks with a
 * written trace. Loads and shows do not answer inside the call; their results arrive when the
 * runner steps, so most checks follow a StepFrame or a longer run. MakeKit sets up the kit that
 * the runtime owns, TracingRequest turns each callback into a line of text, and EventLines gives
 * the matching lines of the event log. The last test covers the recording double, which needs no
 * frames because the test itself ends each show.
 */
#include <gtest/gtest.h>

#include "RecordingPublisherKit.hpp"
#include "ServicesFixture.hpp"
#include "platform/Time.hpp"
#include "platform/services/LocalPublisherKit.hpp"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// Ad units are given in the order interstitial, rewarded, banner. The times are kept short and in
// whole frames: at 60 frames a second the start delay is 30 frames, an interstitial 60 and a
// rewarded ad 120.
KitSettings AdSettings() {
    KitSettings settings;
    settings.AndroidAdUnits = {"int-android", "rew-android", "ban-android"};
    settings.IosAdUnits = {"int-ios", "rew-ios", "ban-ios"};
    settings.InitializeDelaySeconds = 0.5;
    settings.InterstitialSeconds = 1;
    settings.RewardedSeconds = 2;
    settings.Reward = {"Coins", 5};
    return settings;
}

// A request whose callbacks write what happened, in order, into a shared trace.
ShowAdRequest TracingRequest(std::vector<std::string>& trace) {
    // The callbacks hold the trace by reference, so it must live until the last frame in which one
    // of them can still run.
    ShowAdRequest request;
    request.Displayed += [&trace](const std::string& unit) { trace.push_back("displayed " + unit); };
    request.Clicked += [&trace](const std::string& unit) { trace.push_back("clicked " + unit); };
    request.Hidden += [&trace](const std::string& unit) { trace.push_back("hidden " + unit); };
    request.FailedToDisplay += [&trace](const std::string& unit, int32_t code) {
        trace.push_back("failed " + unit + " " + std::to_string(code));
    };
    request.ReceivedReward += [&trace](const std::string& unit, const AdReward& reward) {
        trace.push_back("reward " + unit + " " + reward.ToString());
    };
    return request;
}

} // namespace

class PublisherKitTest : public ServicesTest {
protected:
    // The runtime owns the kit and the caller gets a reference, so the kit must not be used once
    // the runtime has been restarted.
    LocalPublisherKit& MakeKit(KitSettings settings = AdSettings()) {
        return Services().ConfigureKit(std::move(settings));
    }
};

TEST_F(PublisherKitTest, ReportsInitialisedOnceAfterItsRealTimeDelay) {
    LocalPublisherKit& kit = MakeKit();
    int early = 0;
    int leaving = 0;
    int early2 = 0;
    kit.SubscribeInitialized([&] { ++early; });
    // The middle one of three subscribers leaves, which shows that removing it disturbs neither
    // the one before nor the one after.
    int gone = kit.SubscribeInitialized([&] { ++leaving; });
    kit.SubscribeInitialized([&] { ++early2; });
    kit.UnsubscribeInitialized(gone);
    // Real time, not game time: a paused game does not hold the kit back.
    Time::SetTimeScale(0);

    // Half a second is 30 frames, so after 29 the kit must still be waiting, and the single step
    // that follows completes the delay.
    Runner->RunFrames(29);
    EXPECT_FALSE(kit.IsInitialized());
    EXPECT_EQ(early, 0);
    Runner->StepFrame();
    EXPECT_TRUE(kit.IsInitialized());
    EXPECT_EQ(early, 1);
    EXPECT_EQ(early2, 1);
    EXPECT_EQ(leaving, 0);

    // Later subscribers are not told again, and the notice never repeats.
    int late = 0;
    kit.SubscribeInitialized([&] { ++late; });
    Runner->RunFrames(60);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(early, 1);
    // The notice is also logged once, however many subscribers it had.
    EXPECT_EQ(EventLines("kit", "initialized").size(), 1u);
}

struct ShowCase {
    AdFormat Format;
    AdOutcome Outcome;
    std::vector<std::string> Trace;
};

TEST_F(PublisherKitTest, FullScreenAdsRunTheirCallbacksInOrderForEachOutcome) {
    const std::vector<ShowCase> cases = {
        {AdFormat::Rewarded,
         AdOutcome::Reward,
         {"displayed rew-android", "reward rew-android 5 Coins", "hidden rew-android"}},
        {AdFormat::Rewarded, AdOutcome::Closed, {"displayed rew-android", "hidden rew-android"}},
        {AdFormat::Rewarded, AdOutcome::FailedToDisplay, {"failed rew-android -4"}},
        // An interstitial pays nothing, whatever the outcome.
        {AdFormat::Interstitial, AdOutcome::Reward, {"displayed int-android", "hidden int-android"}},
        {AdFormat::Interstitial, AdOutcome::Closed, {"displayed int-android", "hidden int-android"}},
        {AdFormat::Interstitial, AdOutcome::FailedToDisplay, {"failed int-android -4"}},
    };
    // One kit serves all the rows, so each round has to end with no ad loaded and no overlay up,
    // or the next row would start from the wrong state.
    LocalPublisherKit& kit = MakeKit();
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.Format)) + " " + NameOf(c.Outcome));
        bool rewarded = c.Format == AdFormat::Rewarded;
        rewarded ? kit.LoadRewarded({}) : kit.LoadInterstitial({});
        // A load finishes on a later frame, not inside the call; showing before this step would
        // fail as not loaded.
        Runner->StepFrame();
        ASSERT_TRUE(kit.Mediation().IsLoaded(c.Format));

        std::vector<std::string> trace;
        // The outcome has to be queued before the show that will use it.
        kit.Mediation().QueueOutcome(c.Outcome);
        rewarded ? kit.ShowRewarded(TracingRequest(trace), 7)
                 : kit.ShowInterstitial(TracingRequest(trace), 7);
        EXPECT_TRUE(trace.empty()) << "callbacks never run inside the show call";
        Runner->StepFrame();
        // A failed display never puts up the overlay, so these checks apply to the other outcomes
        // alone.
        if (c.Outcome != AdOutcome::FailedToDisplay) {
            EXPECT_TRUE(kit.Overlay().IsShowing());
            EXPECT_EQ(kit.Overlay().Format(), c.Format);
            EXPECT_EQ(trace.size(), 1u) << "only displayed until the countdown ends";
        }
        // The limit keeps an ad that never closes from hanging the test. After a failed display
        // the overlay is already down, so there is nothing to wait for.
        Runner->RunUntil([&] { return !kit.Overlay().IsShowing(); }, 600);
        Runner->StepFrame();
        EXPECT_EQ(trace, c.Trace);
        EXPECT_FALSE(kit.Mediation().IsLoaded(c.Format)) << "a shown ad is used up";
    }
}

TEST_F(PublisherKitTest, TheOverlayCountsDownOnRealTimeAndTheCloseControlForfeitsAnEarlyReward) {
    KitSettings settings = AdSettings();
    // With auto-completion off the ad stays up until Close is called, which lets the test choose
    // the moment.
    settings.AutoComplete = false;
    LocalPublisherKit& kit = MakeKit(settings);
    std::vector<std::string> trace;

    kit.LoadRewarded({});
    Runner->StepFrame();
    kit.ShowRewarded(TracingRequest(trace), 1);
    Runner->RunFrames(61);
    // A rewarded ad lasts two seconds. The first of the 61 frames puts it up and the other 60 use
    // one second, which leaves 1.0.
    EXPECT_NEAR(kit.Overlay().RemainingSeconds(), 1.0, 1e-6);
    kit.Overlay().Click();
    // Closed with a second still to run, so the trace goes from the click straight to hidden, with
    // no reward line.
    kit.Overlay().Close();
    Runner->StepFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"displayed rew-android", "clicked rew-android",
                                               "hidden rew-android"}));

    trace.clear();
    kit.LoadRewarded({});
    Runner->StepFrame();
    kit.ShowRewarded(TracingRequest(trace), 1);
    // 200 frames are more than three seconds, well past the two the ad needs, so the reward is
    // earned before the close.
    Runner->RunFrames(200);
    EXPECT_TRUE(kit.Overlay().HasRunItsLength());
    EXPECT_TRUE(kit.Overlay().IsShowing()) << "without auto-completion the ad waits for its close control";
    kit.Overlay().Close();
    Runner->StepFrame();
    // There is no click this time, so the reward comes directly after displayed, and before
    // hidden.
    EXPECT_EQ(trace.at(1), "reward rew-android 5 Coins");
    EXPECT_EQ(trace.back(), "hidden rew-android");
}

TEST_F(PublisherKitTest, ShowsThatCannotRunFailWithTheirCode) {
    KitSettings settings = AdSettings();
    // The kit runs as Android here, so clearing this one id leaves the interstitial without a unit
    // while rewarded ads keep theirs.
    settings.AndroidAdUnits.Interstitial.clear();
    LocalPublisherKit& kit = MakeKit(settings);
    std::vector<std::string> trace;

    kit.ShowInterstitial(TracingRequest(trace), 1); // no ad unit configured
    kit.ShowRewarded(TracingRequest(trace), 1);     // nothing loaded
    kit.LoadRewarded({});
    // Finishes the load, so that the next show can run and the one after it meets an ad already
    // up.
    Runner->StepFrame();
    kit.ShowRewarded(TracingRequest(trace), 1);
    kit.ShowRewarded(TracingRequest(trace), 1); // another is already up
    Runner->StepFrame();
    // The refusal of the second show is reported before the first show's displayed callback,
    // although the first was called earlier. The two spaces in the first line come from the empty
    // unit name between them.
    EXPECT_EQ(trace, (std::vector<std::string>{"failed  -1", "failed rew-android -2", "failed rew-android -3",
                                               "displayed rew-android"}));
}

TEST_F(PublisherKitTest, AHiddenCallbackCanLoadAndShowTheNextAd) {
    LocalPublisherKit& kit = MakeKit();
    std::vector<std::string> trace;
    ShowAdRequest request = TracingRequest(trace);
    // Added next to the tracing callback, not in its place, so the hidden line is still written
    // and the new load and show then start from within the callback.
    request.Hidden += [&](const std::string&) {
        kit.LoadInterstitial({});
        kit.ShowInterstitial(TracingRequest(trace), 2);
    };
    kit.LoadInterstitial({});
    Runner->StepFrame();
    kit.ShowInterstitial(std::move(request), 1);
    // The interstitial takes one second; the extra half leaves frames for the second show to
    // report its failure.
    Runner->RunSeconds(1.5);
    // The second show came before its load finished, so it fails; the state was clean for it.
    EXPECT_EQ(trace, (std::vector<std::string>{"displayed int-android", "hidden int-android",
                                               "failed int-android -2"}));
    EXPECT_FALSE(kit.Overlay().IsShowing());
}

TEST_F(PublisherKitTest, BannerIsCreatedOnceAtItsPositionAndShownOnRequest) {
    LocalPublisherKit& kit = MakeKit();
    std::vector<std::string> loaded;
    LoadAdRequest load;
    load.Loaded += [&](const std::string& unit) { loaded.push_back(unit); };
    EXPECT_FALSE(kit.IsBannerCreated());
    // The created state is set inside the call, not on the next frame, so the second and third
    // rounds skip the creation even though no frame has passed.
    for (int i = 0; i < 3; ++i)
        if (!kit.IsBannerCreated())
            kit.CreateBanner(BannerPosition::BottomCenter, load);
    kit.CreateBanner(BannerPosition::TopCenter, {});
    EXPECT_TRUE(kit.IsBannerCreated());
    Runner->StepFrame();
    EXPECT_EQ(loaded, std::vector<std::string>{"ban-android"});
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "already created"));

    std::vector<std::string> trace;
    kit.ShowBanner(TracingRequest(trace));
    // Creating the banner reported the load alone; displayed comes after the separate show call
    // and one more frame.
    Runner->StepFrame();
    EXPECT_EQ(trace, std::vector<std::string>{"displayed ban-android"});
    EXPECT_TRUE(kit.Mediation().IsBannerShowing());

    // The refused call is logged too, marked with its reason, so there are two lines: one from the
    // loop and one from the attempt at the top.
    auto creates = EventLines("mediation", "create_banner");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0]["params"]["position"], "bottom_center");
    EXPECT_FALSE(creates[0].contains("refused"));
    EXPECT_EQ(creates[1]["refused"], "already created");
}

TEST_F(PublisherKitTest, AdUnitsFollowTheRunningPlatform) {
    KitSettings settings = AdSettings();
    settings.Platform = DevicePlatform::Ios;
    LocalPublisherKit& kit = MakeKit(settings);
    EXPECT_EQ(kit.InterstitialAdUnitId(), "int-ios");
    EXPECT_EQ(kit.RewardedAdUnitId(), "rew-ios");
    EXPECT_EQ(kit.BannerAdUnitId(), "ban-ios");
}

TEST_F(PublisherKitTest, RelaysEveryLoggedEventAndUserAcquisitionEventsToTheirSubscribers) {
    LocalPublisherKit& kit = MakeKit();
    std::vector<std::string> game;
    std::vector<std::string> ua;
    int gameId = kit.SubscribeGameEvents([&](const GameEvent& e) { game.push_back(e.EventName); });
    kit.SubscribeUaEvents([&](const GameEvent& e) { ua.push_back(e.EventName); });

    kit.TrackLevelCompleted("004", 120);
    kit.TrackTutorialCompleted(std::nullopt);
    kit.LogGameEvent({"shop_open", {}});
    kit.LoadRewarded({});
    Runner->StepFrame();
    // The request has no callbacks at all, yet the ad's events are still raised: they do not
    // depend on what the game attached.
    kit.ShowRewarded({}, 4);
    // Three seconds cover the whole two-second ad, so the reward event is in as well.
    Runner->RunSeconds(3);
    EXPECT_EQ(game, (std::vector<std::string>{"level_completed", "tutorial_completed", "shop_open",
                                              "rewarded_displayed", "rewarded_rewarded"}));
    // The ad events go to both kinds of subscriber, while the two tracked calls and the game's own
    // event stay out of this list.
    EXPECT_EQ(ua, (std::vector<std::string>{"rewarded_displayed", "rewarded_rewarded"}));
    EXPECT_EQ(EventLines("kit", "level_completed").at(0)["params"]["score"], 120);

    kit.UnsubscribeGameEvents(gameId);
    kit.TrackLevelFailed("004", std::nullopt);
    // Three logged events and two from the ad made five; the failed level comes after the
    // unsubscribe and must not be added.
    EXPECT_EQ(game.size(), 5u);
}

// Game tests drive ads through the double; its order must be the local kit's.
TEST(RecordingPublisherKit, RecordsCallsAndEndsShowsInTheKitsOrder) {
    // Nothing in the double happens by itself: the test reports the initialisation and ends each
    // show when it wants to.
    RecordingPublisherKit kit(AdSettings());
    int initialised = 0;
    kit.SubscribeInitialized([&] { ++initialised; });
    kit.ReportInitialized();
    EXPECT_EQ(initialised, 1);

    std::vector<std::string> trace;
    // Unlike the local kit, the double accepts several shows at once and ends them in the order
    // they were made, one for each CompleteShow.
    kit.ShowRewarded(TracingRequest(trace), 3);
    kit.ShowRewarded(TracingRequest(trace), 3);
    kit.ShowInterstitial(TracingRequest(trace), 4);
    // The click goes to the oldest open show. It precedes displayed in the trace because the
    // double reports displayed when the show is completed.
    EXPECT_TRUE(kit.ClickShow());
    EXPECT_TRUE(kit.CompleteShow(AdOutcome::Reward));
    EXPECT_TRUE(kit.CompleteShow(AdOutcome::FailedToDisplay, -7));
    // The remaining show is the interstitial, so even a reward outcome gives displayed and hidden
    // without a reward line.
    EXPECT_TRUE(kit.CompleteShow(AdOutcome::Reward));
    // The three shows have ended, so there is nothing left to complete and the call says so.
    EXPECT_FALSE(kit.CompleteShow(AdOutcome::Closed));
    EXPECT_EQ(trace, (std::vector<std::string>{"clicked rew-android", "displayed rew-android",
                                               "reward rew-android 5 Coins", "hidden rew-android",
                                               "failed rew-android -7", "displayed int-android",
                                               "hidden int-android"}));
    EXPECT_EQ(kit.Recorder.Count("show"), 3);
    // The number passed to a show call is recorded as its level; the last show was the
    // interstitial with 4.
    EXPECT_EQ(kit.Recorder.Last("show")->Params["level"], 4);

    kit.CreateBanner(BannerPosition::BottomCenter, {});
    EXPECT_TRUE(kit.IsBannerCreated());
    std::vector<std::string> relayed;
    kit.SubscribeUaEvents([&](const GameEvent& e) { relayed.push_back(e.EventName); });
    kit.RaiseUaEvent({"install", {}});
    EXPECT_EQ(relayed, std::vector<std::string>{"install"});
}
