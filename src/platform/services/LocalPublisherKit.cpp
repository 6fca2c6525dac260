/*
 * Turns the game's calls into ads, log entries and relayed events. Ad calls go straight to the
 * mediation, which reports back through a callback into ReportAd, while tracking calls build a
 * GameEvent themselves. Both log the event and then pass it to Emit, which invokes the relays.
 * Time comes from the runtime: in the Input phase RunPhase first checks the initialisation delay
 * and then advances the mediation. Nothing here holds back ad or tracking calls made before
 * initialisation.
 */
#include "platform/services/LocalPublisherKit.hpp"

#include "platform/Log.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

constexpr const char* PublisherKitName = "kit";

} // namespace

// The mediation is built from _settings and not from the parameter, which has been moved from by
// then. Its callback captures this, so reports come back to this very object.
LocalPublisherKit::LocalPublisherKit(Runtime& runtime, SdkContext context, KitSettings settings)
    : _runtime(runtime), _context(context), _settings(std::move(settings)),
      _mediation(_settings, context.Log,
                 [this](const char* what, AdFormat format, const std::string& adUnit) {
                     ReportAd(what, format, adUnit);
                 }),
      _createdAt(runtime.GetClock().UnscaledTime()) {
    // The key is a secret: the log only says whether one was given.
    _context.Log.Append(PublisherKitName, "start", {},
                        {{"platform", _settings.Platform == DevicePlatform::Ios ? "ios" : "android"},
                         {"sdk_key_set", !_settings.SdkKey.empty()},
                         {"initialize_delay_s", _settings.InitializeDelaySeconds}});
    _runtime.AddSystem(FramePhase::Input, *this);
}

// Leaves the same phase the constructor joined, so the runtime doesn't go on calling a destroyed
// system.
LocalPublisherKit::~LocalPublisherKit() {
    _runtime.RemoveSystem(FramePhase::Input, *this);
}

// Handlers are invoked once, when RunPhase sets the flag; a caller coming later learns the state
// from IsInitialized.
int LocalPublisherKit::SubscribeInitialized(std::function<void()> handler) {
    return _initializedHandlers.Subscribe(std::move(handler));
}

void LocalPublisherKit::UnsubscribeInitialized(int subscription) {
    _initializedHandlers.Unsubscribe(subscription);
}

void LocalPublisherKit::LoadInterstitial(LoadAdRequest request) {
    _mediation.Load(AdFormat::Interstitial, std::move(request));
}

void LocalPublisherKit::LoadRewarded(LoadAdRequest request) {
    _mediation.Load(AdFormat::Rewarded, std::move(request));
}

void LocalPublisherKit::CreateBanner(BannerPosition position, LoadAdRequest request) {
    _mediation.CreateBanner(position, std::move(request));
}

void LocalPublisherKit::ShowBanner(ShowAdRequest request) {
    _mediation.ShowBanner(std::move(request));
}

void LocalPublisherKit::HideBanner() {
    _mediation.HideBanner();
}

void LocalPublisherKit::ShowInterstitial(ShowAdRequest request, int levelNumber) {
    _mediation.Show(AdFormat::Interstitial, std::move(request), levelNumber);
}

void LocalPublisherKit::ShowRewarded(ShowAdRequest request, int levelNumber) {
    _mediation.Show(AdFormat::Rewarded, std::move(request), levelNumber);
}

// call names both the log entry and the event. The score is added only when given, so a score of 0
// stays distinct from none: level 3 with score 0 yields both fields, without a score just the
// level.
void LocalPublisherKit::TrackLevel(const char* call, const std::string& level, std::optional<int64_t> score) {
    GameEvent gameEvent{call, {{"level", level}}};
    if (score)
        gameEvent.EventParams["score"] = *score;
    _context.Log.Append(PublisherKitName, call, level, ToJson(gameEvent.EventParams));
    Emit(gameEvent, false);
}

void LocalPublisherKit::TrackLevelStarted(const std::string& level, std::optional<int64_t> score) {
    TrackLevel("level_started", level, score);
}

void LocalPublisherKit::TrackLevelCompleted(const std::string& level, std::optional<int64_t> score) {
    TrackLevel("level_completed", level, score);
}

void LocalPublisherKit::TrackLevelFailed(const std::string& level, std::optional<int64_t> score) {
    TrackLevel("level_failed", level, score);
}

void LocalPublisherKit::TrackTutorialCompleted(std::optional<int> step) {
    GameEvent gameEvent{"tutorial_completed", {}};
    if (step)
        gameEvent.EventParams["step"] = static_cast<int64_t>(*step);
    _context.Log.Append(PublisherKitName, "tutorial_completed", {}, ToJson(gameEvent.EventParams));
    Emit(gameEvent, false);
}

void LocalPublisherKit::LogGameEvent(const GameEvent& gameEvent) {
    _context.Log.Append(PublisherKitName, "game_event", gameEvent.EventName, ToJson(gameEvent.EventParams));
    Emit(gameEvent, false);
}

// Reached through the mediation's callback. The event name joins the format's name, an underscore
// and what, so it tells which format the report is about.
void LocalPublisherKit::ReportAd(const char* what, AdFormat format, const std::string& adUnit) {
    GameEvent gameEvent{std::string(NameOf(format)) + "_" + what, {{"ad_unit", adUnit}}};
    // Watched ads are what user acquisition pays for; the kit reports them on both relays.
    _context.Log.Append(PublisherKitName, "ua_event", gameEvent.EventName, ToJson(gameEvent.EventParams));
    Emit(gameEvent, true);
}

// Game relays hear every event passed in, and hear it before the user acquisition relays do.
void LocalPublisherKit::Emit(const GameEvent& gameEvent, bool userAcquisition) {
    _gameRelays.Invoke(gameEvent);
    if (userAcquisition)
        _uaRelays.Invoke(gameEvent);
}

int LocalPublisherKit::SubscribeGameEvents(std::function<void(const GameEvent&)> relay) {
    return _gameRelays.Subscribe(std::move(relay));
}

void LocalPublisherKit::UnsubscribeGameEvents(int subscription) {
    _gameRelays.Unsubscribe(subscription);
}

int LocalPublisherKit::SubscribeUaEvents(std::function<void(const GameEvent&)> relay) {
    return _uaRelays.Subscribe(std::move(relay));
}

void LocalPublisherKit::UnsubscribeUaEvents(int subscription) {
    _uaRelays.Unsubscribe(subscription);
}

void LocalPublisherKit::RunPhase(FramePhase phase) {
    // Time is counted in one phase only; reacting to others as well would advance the ads more
    // than once a frame.
    if (phase != FramePhase::Input)
        return;
    const Clock& clock = _runtime.GetClock();
    // The nanosecond of slack keeps summed frame steps (1/60 s each) from missing a whole-frame delay.
    if (!_initialized && clock.UnscaledTime() - _createdAt + 1e-9 >= _settings.InitializeDelaySeconds) {
        // Set before the handlers run, so IsInitialized is true inside them and this branch isn't
        // entered again.
        _initialized = true;
        _context.Log.Append(PublisherKitName, "initialized");
        _initializedHandlers.Invoke();
    }
    // Runs whether or not the kit is initialised, and after the handlers, so an ad requested in
    // one of them has reached the mediation before this frame's step.
    _mediation.Advance(clock.UnscaledDeltaTime());
}

} // namespace Engine::Sdk
