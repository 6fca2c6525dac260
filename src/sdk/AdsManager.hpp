// The game's one door to advertising: keeps an interstitial and a rewarded ad loaded and the banner
// created, shows interstitials once enough levels were won in this run, and pays out rewarded ads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/IndestructibleSingletonBehaviour.hpp"
#include "platform/services/AdRequest.hpp"

class AdsManager : public Velto::Core::IndestructibleSingletonBehaviour<AdsManager> {
public:
    using ShowAdRequest = Engine::Sdk::ShowAdRequest;

    // Loads what the kit has ad units for and creates the banner, once per run, at the bottom centre.
    void PreloadAds();
    void ShowBannerAd(std::optional<ShowAdRequest> showAdRequest = std::nullopt);
    // Does nothing (not even a preload) until the levels completed in this run reach the minimum.
    void ShowInterstitialAd(std::optional<ShowAdRequest> showAdRequest = std::nullopt);
    // Shows a rewarded ad with logging callbacks after the caller's own. When it pays out, the next level
    // end shows no interstitial, and the win screen counts the multiplied coins (coins) or action runs.
    void ShowRewardedAd(bool coins, std::function<void()> action = {},
                        std::optional<ShowAdRequest> showAdRequest = std::nullopt);

    // The level number sent with every show request: the additive level or the level index, as the HUD
    // numbers levels.
    int LevelNumber() const;

    // Scene data.
    int32_t GetMinLevelToShowIntAds() const { return _minLevelToShowIntAds; }
    void SetMinLevelToShowIntAds(int32_t minLevel) { _minLevelToShowIntAds = minLevel; }

private:
    void OnReward(bool coins, const std::function<void()>& action, const Engine::Sdk::AdReward& reward,
                  const std::string& adUnitId);

    // Interstitials wait until this many levels were completed in this run.
    int32_t _minLevelToShowIntAds = 3;
};
