/*
 * Turns ad enums into fixed text names and runs the closing callbacks of a shown ad.
 */
#include "platform/services/AdRequest.hpp"

namespace Engine::Sdk {

const char* NameOf(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the other
    // overloads end the same way.
    return "unknown";
}

const char* NameOf(BannerPosition position) {
    switch (position) {
    case BannerPosition::TopLeft:
        return "top_left";
    case BannerPosition::TopCenter:
        return "top_center";
    case BannerPosition::TopRight:
        return "top_right";
    case BannerPosition::Centered:
        return "centered";
    case BannerPosition::BottomLeft:
        return "bottom_left";
    case BannerPosition::BottomCenter:
        return "bottom_center";
    case BannerPosition::BottomRight:
        return "bottom_right";
    }
    return "unknown";
}

const char* NameOf(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Reward:
        return "reward";
    case AdOutcome::Closed:
        return "closed";
    case AdOutcome::FailedToDisplay:
        return "failed_to_display";
    }
    return "unknown";
}

// A rewarded ad with outcome Reward invokes ReceivedReward and then Hidden, so a Hidden callback
// can rely on the reward having been handed out. A rewarded ad that was Closed, or an interstitial
// with any outcome, invokes Hidden alone.
void FinishShownAd(const ShowAdRequest& request, AdFormat format, const std::string& adUnit,
                   AdOutcome outcome, const AdReward& reward) {
    if (format == AdFormat::Rewarded && outcome == AdOutcome::Reward)
        request.ReceivedReward.Invoke(adUnit, reward);
    request.Hidden.Invoke(adUnit);
}

} // namespace Engine::Sdk
