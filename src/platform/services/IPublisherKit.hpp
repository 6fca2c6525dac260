// The publisher SDK kit: its initialised notice, ads through its mediation, its analytics and the relays
// of the events it logs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/AdRequest.hpp"
#include "platform/services/SdkTypes.hpp"

namespace Engine::Sdk {

class IPublisherKit {
public:
    virtual ~IPublisherKit() = default;

    // Initialised notice. A subscriber added after the kit has reported itself initialised is not called.
    virtual bool IsInitialized() const = 0;
    virtual int SubscribeInitialized(std::function<void()> handler) = 0;
    virtual void UnsubscribeInitialized(int subscription) = 0;

    // Ad unit identifiers of the running platform; empty when not configured.
    virtual std::string InterstitialAdUnitId() const = 0;
    virtual std::string RewardedAdUnitId() const = 0;
    virtual std::string BannerAdUnitId() const = 0;

    virtual void LoadInterstitial(LoadAdRequest request) = 0;
    virtual void LoadRewarded(LoadAdRequest request) = 0;
    // The banner exists from this call on; a second call only warns.
    virtual void CreateBanner(BannerPosition position, LoadAdRequest request) = 0;
    virtual bool IsBannerCreated() const = 0;
    virtual void ShowBanner(ShowAdRequest request) = 0;
    virtual void HideBanner() = 0;
    // levelNumber is the level the player is on, for the kit's own frequency rules and reports.
    virtual void ShowInterstitial(ShowAdRequest request, int levelNumber) = 0;
    virtual void ShowRewarded(ShowAdRequest request, int levelNumber) = 0;

    // The kit's analytics; level is the game's level label.
    virtual void TrackLevelStarted(const std::string& level, std::optional<int64_t> score) = 0;
    virtual void TrackLevelCompleted(const std::string& level, std::optional<int64_t> score) = 0;
    virtual void TrackLevelFailed(const std::string& level, std::optional<int64_t> score) = 0;
    virtual void TrackTutorialCompleted(std::optional<int> step) = 0;
    // A custom event of the game; the kit relays it like its own.
    virtual void LogGameEvent(const GameEvent& gameEvent) = 0;

    // Relays: every event the kit logs, and the user-acquisition events among them.
    virtual int SubscribeGameEvents(std::function<void(const GameEvent&)> relay) = 0;
    virtual void UnsubscribeGameEvents(int subscription) = 0;
    virtual int SubscribeUaEvents(std::function<void(const GameEvent&)> relay) = 0;
    virtual void UnsubscribeUaEvents(int subscription) = 0;
};

} // namespace Engine::Sdk
