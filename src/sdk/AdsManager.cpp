/*
 * Passes each show request to the publisher kit and then calls PreloadAds, so the next ad is asked
 * for as soon as one is used. A rewarded ad takes a longer path: ShowRewardedAd adds its handlers
 * to the request, the kit fires ReceivedReward, and OnReward either runs the caller's action or
 * starts the coin count on the win screen.
 */
#include "sdk/AdsManager.hpp"

#include <string>

#include "core/LevelAttempt.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/Log.hpp"
#include "platform/services/DeviceServices.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/UIManager.hpp"
#include "ui/WinScreen.hpp"

namespace {

// Looked up on each call and not stored, so it follows whichever device services are current.
Engine::Sdk::IPublisherKit& Kit() {
    return Engine::DeviceServices::Current().Kit();
}

} // namespace

void AdsManager::PreloadAds() {
    Engine::Sdk::IPublisherKit& kit = Kit();
    // An empty ad unit id means the kit has no such ad, and that kind is skipped.
    if (!kit.InterstitialAdUnitId().empty())
        kit.LoadInterstitial({});
    if (!kit.RewardedAdUnitId().empty())
        kit.LoadRewarded({});
    // Shows call this method again and again, so the created check is what keeps the banner to
    // one.
    if (!kit.IsBannerCreated() && !kit.BannerAdUnitId().empty())
        kit.CreateBanner(Engine::Sdk::BannerPosition::BottomCenter, {});
}

void AdsManager::ShowBannerAd(std::optional<ShowAdRequest> showAdRequest) {
    Kit().ShowBanner(std::move(showAdRequest).value_or(ShowAdRequest{}));
    PreloadAds();
}

void AdsManager::ShowInterstitialAd(std::optional<ShowAdRequest> showAdRequest) {
    // With the default minimum of 3, counts 0, 1 and 2 return here and 3 is the first to show an
    // ad.
    if (GameManager::Instance().GetLevelsCompleted() < _minLevelToShowIntAds)
        return;
    const int levelNumber = LevelNumber();
    Kit().ShowInterstitial(std::move(showAdRequest).value_or(ShowAdRequest{}), levelNumber);
    PreloadAds();
}

void AdsManager::ShowRewardedAd(bool coins, std::function<void()> action,
                                std::optional<ShowAdRequest> showAdRequest) {
    // Read before the kit is called, so a callback that changes the level during the show cannot
    // alter the number sent.
    const int levelNumber = LevelNumber();
    ShowAdRequest request = std::move(showAdRequest).value_or(ShowAdRequest{});
    request.Displayed += [](const std::string& adUnitId) {
        Engine::Log::Info("Displayed Rewarded Ad :: Ad Unit ID = " + adUnitId);
    };
    request.Clicked += [](const std::string& adUnitId) {
        Engine::Log::Info("Clicked Rewarded Ad :: Ad Unit ID = " + adUnitId);
    };
    request.Hidden += [](const std::string& adUnitId) {
        Engine::Log::Info("Closed Rewarded Ad :: Ad Unit ID = " + adUnitId);
    };
    request.FailedToDisplay += [](const std::string& adUnitId, int32_t errorCode) {
        Engine::Log::Warning("Failed To DisplayAdManager.Rewarded Ad :: Error = " +
                             std::to_string(errorCode) + " :: Ad CanvasScaler.Unit ID = " + adUnitId);
    };
    // The kit may call back after this manager is gone (the run ending with an ad on screen).
    Engine::Ref<AdsManager> self(this);
    // The action is moved into the handler and lives as long as the handler does. Once the manager
    // is gone, the reference gives null and the reward is dropped, action included.
    request.ReceivedReward += [self, coins, action = std::move(action)](const std::string& adUnitId,
                                                                        const Engine::Sdk::AdReward& reward) {
        if (AdsManager* manager = self.Get())
            manager->OnReward(coins, action, reward, adUnitId);
    };
    Kit().ShowRewarded(std::move(request), levelNumber);
    PreloadAds();
}

int AdsManager::LevelNumber() const {
    GameManager& gameManager = GameManager::Instance();
    return Velto::Data::DataManager::Instance().Data().DisplayAdditiveLevelNumbers
               ? gameManager.GetAdditiveGameLevel()
               : gameManager.GetCurrentGameLevel();
}

void AdsManager::OnReward(bool coins, const std::function<void()>& action,
                          const Engine::Sdk::AdReward& reward, const std::string& adUnitId) {
    Engine::Log::Info("Received Reward :: Reward= " + reward.ToString() +
                      " :: Ad CanvasScaler.Unit ID = " + adUnitId);
    Velto::UI::UIManager& uiManager = Velto::UI::UIManager::Instance();
    // Marked before the branch, so both kinds of reward count as a watched ad, even when the win
    // screen is not found below.
    uiManager.WatchedRewardAd(true);
    // The two payouts exclude each other: with coins set, a given action is not run.
    if (!coins) {
        if (action)
            action();
        return;
    }
    Velto::UI::MenuScreen* victory = uiManager.GetMenuScreen(Velto::UI::MenuScreenType::Victory);
    // The win screen is looked for on the Victory menu's own object.
    WinScreen* winScreen = victory != nullptr ? victory->GetGameObject().GetComponent<WinScreen>() : nullptr;
    if (winScreen == nullptr) {
        // The registry has already said the menu is missing; a menu without the win screen is named here.
        if (victory != nullptr)
            Engine::Log::Error("[ADS MANAGER] The Victory menu has no win screen to pay the rewarded coins.");
        return;
    }
    // Runs in the level's attempt (or on this manager's object), so the count-up survives the win screen
    // being hidden meanwhile, but not a restart.
    LevelAttempt::Run(*this, winScreen->AddCoins(true));
}
