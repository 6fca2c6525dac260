// The desktop's publisher kit: reports itself initialised after a delay of real time, runs ads through its
// local mediation, logs its analytics and relays every event it logs. Advanced once per frame.
#pragma once

#include "platform/Runtime.hpp"
#include "platform/services/IPublisherKit.hpp"
#include "platform/services/LocalAdMediation.hpp"
#include "platform/services/SdkContext.hpp"

namespace Engine::Sdk {

// Registers itself with the runtime for the Input phase on construction and leaves it on
// destruction, so its owner only has to keep it alive and needn't advance it.
class LocalPublisherKit final : public IPublisherKit, public IFrameSystem {
public:
    // The initialisation delay counts from now on the runtime's real-time clock.
    LocalPublisherKit(Runtime& runtime, SdkContext context, KitSettings settings);
    ~LocalPublisherKit() override;
    // The runtime and the mediation's callback both hold this object's address; a copy would be
    // unregistered and its ad reports would go to the original.
    LocalPublisherKit(const LocalPublisherKit&) = delete;
    LocalPublisherKit& operator=(const LocalPublisherKit&) = delete;

    // Turns true in RunPhase and never goes back.
    bool IsInitialized() const override { return _initialized; }
    int SubscribeInitialized(std::function<void()> handler) override;
    void UnsubscribeInitialized(int subscription) override;

    // The ad unit ids are read from the settings on each call instead of being stored a second
    // time.
    std::string InterstitialAdUnitId() const override { return _settings.AdUnits().Interstitial; }
    std::string RewardedAdUnitId() const override { return _settings.AdUnits().Rewarded; }
    std::string BannerAdUnitId() const override { return _settings.AdUnits().Banner; }

    void LoadInterstitial(LoadAdRequest request) override;
    void LoadRewarded(LoadAdRequest request) override;
    void CreateBanner(BannerPosition position, LoadAdRequest request) override;
    bool IsBannerCreated() const override { return _mediation.IsBannerCreated(); }
    void ShowBanner(ShowAdRequest request) override;
    void HideBanner() override;
    void ShowInterstitial(ShowAdRequest request, int levelNumber) override;
    void ShowRewarded(ShowAdRequest request, int levelNumber) override;

    void TrackLevelStarted(const std::string& level, std::optional<int64_t> score) override;
    void TrackLevelCompleted(const std::string& level, std::optional<int64_t> score) override;
    void TrackLevelFailed(const std::string& level, std::optional<int64_t> score) override;
    void TrackTutorialCompleted(std::optional<int> step) override;
    void LogGameEvent(const GameEvent& gameEvent) override;

    int SubscribeGameEvents(std::function<void(const GameEvent&)> relay) override;
    void UnsubscribeGameEvents(int subscription) override;
    int SubscribeUaEvents(std::function<void(const GameEvent&)> relay) override;
    void UnsubscribeUaEvents(int subscription) override;

    void RunPhase(FramePhase phase) override;

    const KitSettings& Settings() const { return _settings; }
    LocalAdMediation& Mediation() { return _mediation; }
    // The full-screen ad a window draws over the game.
    const AdOverlay& Overlay() const { return _mediation.Overlay(); }
    AdOverlay& Overlay() { return _mediation.Overlay(); }

private:
    // Tracked levels, tutorial steps, game events and ad reports all pass through here after being
    // logged; userAcquisition adds the second relay list.
    void Emit(const GameEvent& gameEvent, bool userAcquisition);
    void TrackLevel(const char* call, const std::string& level, std::optional<int64_t> score);
    void ReportAd(const char* what, AdFormat format, const std::string& adUnit);

    // Held by reference and used again in the destructor, so the runtime has to outlive the kit.
    Runtime& _runtime;
    SdkContext _context;
    // Must stay declared before _mediation, which is constructed from it.
    KitSettings _settings;
    LocalAdMediation _mediation;
    // Unscaled clock time at construction, in seconds: created at 12.0 with a delay of 0.5, the
    // kit initialises in the first Input phase at 12.5 or later.
    double _createdAt = 0;
    bool _initialized = false;
    SubscriberList<> _initializedHandlers;
    SubscriberList<const GameEvent&> _gameRelays;
    // Gets ad reports, which go to _gameRelays as well, so a handler subscribed to both hears each
    // of them twice.
    SubscriberList<const GameEvent&> _uaRelays;
};

} // namespace Engine::Sdk
