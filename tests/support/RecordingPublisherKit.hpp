// The kit's test double: records every call and lets the test decide when the kit is initialised, when
// loads finish, how each shown ad ends, and which events the kit relays.
#pragma once

#include <deque>

#include "CallRecorder.hpp"
#include "platform/services/IPublisherKit.hpp"

namespace Engine::Sdk {

class RecordingPublisherKit final : public IPublisherKit {
public:
    explicit RecordingPublisherKit(KitSettings settings = {}) : _settings(std::move(settings)) {}

    bool IsInitialized() const override { return _initialized; }
    int SubscribeInitialized(std::function<void()> handler) override;
    void UnsubscribeInitialized(int subscription) override;
    std::string InterstitialAdUnitId() const override { return _settings.AdUnits().Interstitial; }
    std::string RewardedAdUnitId() const override { return _settings.AdUnits().Rewarded; }
    std::string BannerAdUnitId() const override { return _settings.AdUnits().Banner; }
    void LoadInterstitial(LoadAdRequest request) override;
    void LoadRewarded(LoadAdRequest request) override;
    void CreateBanner(BannerPosition position, LoadAdRequest request) override;
    bool IsBannerCreated() const override { return _bannerCreated; }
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

    // The test's side.
    CallRecorder Recorder;
    // Marks the kit initialised and sends the notice to the current subscribers.
    void ReportInitialized();
    // Finishes the pending loads, in order: loaded, or failed to load with the code.
    void CompleteLoads(bool succeed = true, int32_t errorCode = AdError::NotLoaded);
    // Ends the oldest shown ad that has not ended: displayed then reward/hidden, or failed to display.
    // False when no show is pending.
    bool CompleteShow(AdOutcome outcome, int32_t errorCode = AdError::DisplayFailed);
    // A tap on the oldest pending ad (its clicked callbacks).
    bool ClickShow();
    int PendingShows() const { return static_cast<int>(_shows.size()); }
    void RaiseGameEvent(const GameEvent& gameEvent) { _gameRelays.Invoke(gameEvent); }
    void RaiseUaEvent(const GameEvent& gameEvent) { _uaRelays.Invoke(gameEvent); }
    int InitializedSubscribers() const { return static_cast<int>(_initializedHandlers.Size()); }
    int GameEventSubscribers() const { return static_cast<int>(_gameRelays.Size()); }
    int UaEventSubscribers() const { return static_cast<int>(_uaRelays.Size()); }

private:
    struct Show {
        AdFormat Format;
        std::string AdUnit;
        ShowAdRequest Request;
    };
    struct Load {
        std::string AdUnit;
        LoadAdRequest Request;
    };
    void TrackLevel(const char* call, const std::string& level, std::optional<int64_t> score);
    void Enqueue(AdFormat format, ShowAdRequest request, int levelNumber);

    KitSettings _settings;
    bool _initialized = false;
    bool _bannerCreated = false;
    std::deque<Show> _shows;
    std::deque<Load> _loads;
    SubscriberList<> _initializedHandlers;
    SubscriberList<const GameEvent&> _gameRelays;
    SubscriberList<const GameEvent&> _uaRelays;
};

} // namespace Engine::Sdk
