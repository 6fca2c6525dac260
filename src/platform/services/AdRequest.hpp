// What the kit's ad calls take: the show request with its callback lists, the load request, the reward
// and the settings (ad unit identifiers per platform) the kit is made with.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services/CallbackList.hpp"
#include "platform/services/SdkTypes.hpp"

namespace Engine::Sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* NameOf(AdFormat format);

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };
const char* NameOf(BannerPosition position);

// Error codes the kit passes to failed-to-display and failed-to-load callbacks.
namespace AdError {
inline constexpr int32_t NoAdUnit = -1;
inline constexpr int32_t NotLoaded = -2;
inline constexpr int32_t AlreadyShowing = -3;
inline constexpr int32_t DisplayFailed = -4;
} // namespace AdError

struct AdReward {
    std::string Label;
    int32_t Amount = 0;
    // The kit's text form of a reward.
    std::string ToString() const { return std::to_string(Amount) + " " + Label; }
};

// Every callback gets the ad unit identifier of the ad concerned.
struct ShowAdRequest {
    CallbackList<const std::string&> Displayed;
    CallbackList<const std::string&> Clicked;
    CallbackList<const std::string&> Hidden;
    CallbackList<const std::string&, int32_t> FailedToDisplay;
    CallbackList<const std::string&, const AdReward&> ReceivedReward;
};

struct LoadAdRequest {
    CallbackList<const std::string&> Loaded;
    CallbackList<const std::string&, int32_t> FailedToLoad;
};

// How a shown ad ends when nobody closes it by hand (headless runs and tests choose it).
enum class AdOutcome { Reward, Closed, FailedToDisplay };
const char* NameOf(AdOutcome outcome);

// Runs the end of a displayed ad in the kit's order: the reward (rewarded ads that paid out), then hidden.
void FinishShownAd(const ShowAdRequest& request, AdFormat format, const std::string& adUnit,
                   AdOutcome outcome, const AdReward& reward);

struct AdUnitIds {
    std::string Interstitial;
    std::string Rewarded;
    std::string Banner;
};

struct KitSettings {
    DevicePlatform Platform = DevicePlatform::Android;
    AdUnitIds AndroidAdUnits;
    AdUnitIds IosAdUnits;
    // The publisher's key for the kit. A secret: never logged.
    std::string SdkKey;
    // Real-time seconds from creation until the kit reports itself initialised.
    double InitializeDelaySeconds = 0.5;
    // Real-time seconds a full-screen ad stays up before it can end.
    double InterstitialSeconds = 5;
    double RewardedSeconds = 15;
    // Whether a shown ad ends by itself after its countdown (headless); otherwise it waits for Close.
    bool AutoComplete = true;
    AdOutcome DefaultOutcome = AdOutcome::Reward;
    AdReward Reward{"Coins", 1};

    const AdUnitIds& AdUnits() const { return Platform == DevicePlatform::Ios ? IosAdUnits : AndroidAdUnits; }
};

} // namespace Engine::Sdk
