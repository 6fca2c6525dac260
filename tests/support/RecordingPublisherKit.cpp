/*
 * Ad requests are recorded and queued with their callbacks instead of being answered. Loads wait
 * in _loads until the test calls CompleteLoads, which finishes them all together. Shows of every
 * format wait in the single queue _shows, from which CompleteShow ends one at a time, oldest
 * first. Event relays and initialisation handlers work differently: they run directly inside the
 * call that raises them.
 */
#include "RecordingPublisherKit.hpp"

namespace Engine::Sdk {

int RecordingPublisherKit::SubscribeInitialized(std::function<void()> handler) {
    Recorder.Record("subscribe_initialized");
    return _initializedHandlers.Subscribe(std::move(handler));
}

void RecordingPublisherKit::UnsubscribeInitialized(int subscription) {
    Recorder.Record("unsubscribe_initialized");
    _initializedHandlers.Unsubscribe(subscription);
}

void RecordingPublisherKit::LoadInterstitial(LoadAdRequest request) {
    Recorder.Record("load", "interstitial", {{"ad_unit", InterstitialAdUnitId()}});
    // The ad unit id is stored beside the request because the callbacks, run later by
    // CompleteLoads, take it as their argument.
    _loads.push_back({InterstitialAdUnitId(), std::move(request)});
}

void RecordingPublisherKit::LoadRewarded(LoadAdRequest request) {
    Recorder.Record("load", "rewarded", {{"ad_unit", RewardedAdUnitId()}});
    _loads.push_back({RewardedAdUnitId(), std::move(request)});
}

void RecordingPublisherKit::CreateBanner(BannerPosition position, LoadAdRequest request) {
    Recorder.Record("create_banner", "banner",
                    {{"ad_unit", BannerAdUnitId()}, {"position", NameOf(position)}});
    // Set when the banner is asked for, not when it loads, so IsBannerCreated is true while the
    // load is pending and stays true if it fails.
    _bannerCreated = true;
    _loads.push_back({BannerAdUnitId(), std::move(request)});
}

void RecordingPublisherKit::ShowBanner(ShowAdRequest request) {
    Recorder.Record("show", "banner", {{"ad_unit", BannerAdUnitId()}});
    // Banners share the queue with the full-screen ads: a banner shown before an interstitial must
    // be ended first, or CompleteShow acts on the banner.
    _shows.push_back({AdFormat::Banner, BannerAdUnitId(), std::move(request)});
}

void RecordingPublisherKit::HideBanner() {
    // Nothing but the record changes: a pending banner show stays queued, and IsBannerCreated
    // keeps its value.
    Recorder.Record("hide", "banner");
}

void RecordingPublisherKit::Enqueue(AdFormat format, ShowAdRequest request, int levelNumber) {
    // Every format but Rewarded gets the interstitial unit, which suits the two callers, as they
    // pass only Interstitial and Rewarded.
    std::string adUnit = format == AdFormat::Rewarded ? RewardedAdUnitId() : InterstitialAdUnitId();
    Recorder.Record("show", NameOf(format), {{"ad_unit", adUnit}, {"level", levelNumber}});
    _shows.push_back({format, adUnit, std::move(request)});
}

void RecordingPublisherKit::ShowInterstitial(ShowAdRequest request, int levelNumber) {
    Enqueue(AdFormat::Interstitial, std::move(request), levelNumber);
}

void RecordingPublisherKit::ShowRewarded(ShowAdRequest request, int levelNumber) {
    Enqueue(AdFormat::Rewarded, std::move(request), levelNumber);
}

void RecordingPublisherKit::TrackLevel(const char* call, const std::string& level,
                                       std::optional<int64_t> score) {
    // The score key exists only when a score was given, so a test can tell a missing score from
    // zero: level "7" with score 0 gives {"level":"7","score":0}, without a score {"level":"7"}.
    nlohmann::json params = {{"level", level}};
    if (score)
        params["score"] = *score;
    Recorder.Record(call, level, params);
}

void RecordingPublisherKit::TrackLevelStarted(const std::string& level, std::optional<int64_t> score) {
    TrackLevel("level_started", level, score);
}

void RecordingPublisherKit::TrackLevelCompleted(const std::string& level, std::optional<int64_t> score) {
    TrackLevel("level_completed", level, score);
}

void RecordingPublisherKit::TrackLevelFailed(const std::string& level, std::optional<int64_t> score) {
    TrackLevel("level_failed", level, score);
}

void RecordingPublisherKit::TrackTutorialCompleted(std::optional<int> step) {
    // Without a step the parameters are JSON null, not an empty object.
    Recorder.Record("tutorial_completed", {}, step ? nlohmann::json{{"step", *step}} : nlohmann::json());
}

void RecordingPublisherKit::LogGameEvent(const GameEvent& gameEvent) {
    // Recorded before the relays run, so calls that a relay makes on this kit appear after the
    // event that caused them.
    Recorder.Record("game_event", gameEvent.EventName, ToJson(gameEvent.EventParams));
    _gameRelays.Invoke(gameEvent);
}

int RecordingPublisherKit::SubscribeGameEvents(std::function<void(const GameEvent&)> relay) {
    Recorder.Record("subscribe_game_events");
    return _gameRelays.Subscribe(std::move(relay));
}

void RecordingPublisherKit::UnsubscribeGameEvents(int subscription) {
    Recorder.Record("unsubscribe_game_events");
    _gameRelays.Unsubscribe(subscription);
}

int RecordingPublisherKit::SubscribeUaEvents(std::function<void(const GameEvent&)> relay) {
    Recorder.Record("subscribe_ua_events");
    return _uaRelays.Subscribe(std::move(relay));
}

void RecordingPublisherKit::UnsubscribeUaEvents(int subscription) {
    Recorder.Record("unsubscribe_ua_events");
    _uaRelays.Unsubscribe(subscription);
}

void RecordingPublisherKit::ReportInitialized() {
    // Set before the handlers run, so a handler that asks IsInitialized already gets true.
    _initialized = true;
    _initializedHandlers.Invoke();
}

void RecordingPublisherKit::CompleteLoads(bool succeed, int32_t errorCode) {
    std::deque<Load> loads;
    // A callback may ask for another load, which appends to _loads. Emptying the queue first keeps
    // the loop's own container unchanged and leaves the new load for the next CompleteLoads.
    loads.swap(_loads);
    for (const Load& load : loads) {
        if (succeed)
            load.Request.Loaded.Invoke(load.AdUnit);
        else
            load.Request.FailedToLoad.Invoke(load.AdUnit, errorCode);
    }
}

bool RecordingPublisherKit::CompleteShow(AdOutcome outcome, int32_t errorCode) {
    if (_shows.empty())
        return false;
    Show show = std::move(_shows.front());
    // Taken off the queue before its callbacks run, so a callback that shows another ad queues it
    // behind the remaining ones, and PendingShows no longer counts this one.
    _shows.pop_front();
    if (outcome == AdOutcome::FailedToDisplay) {
        show.Request.FailedToDisplay.Invoke(show.AdUnit, errorCode);
        return true;
    }
    show.Request.Displayed.Invoke(show.AdUnit);
    FinishShownAd(show.Request, show.Format, show.AdUnit, outcome, _settings.Reward);
    return true;
}

bool RecordingPublisherKit::ClickShow() {
    if (_shows.empty())
        return false;
    // The show stays at the front, so a test can click it repeatedly and still end it with
    // CompleteShow.
    _shows.front().Request.Clicked.Invoke(_shows.front().AdUnit);
    return true;
}

} // namespace Engine::Sdk
