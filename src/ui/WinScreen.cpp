/*
 * Counts a won level's coins up on screen and pays them, then pays the extra part when the player
 * claims the multiplied reward. OnWillShow starts the plain run of AddCoins, which ends by showing
 * the continue button. ShowRewardAd leads either to the free multiplied run or to a rewarded ad.
 * Both runs look the level's reward up again, so the multiplier that Start reads must be in place
 * before a multiplied run.
 */
#include "ui/WinScreen.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "core/Duration.hpp"
#include "core/LevelAttempt.hpp"
#include "core/Mathfx.hpp"
#include "currency/CurrencyType.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "sdk/AdsManager.hpp"
#include "ui/UIManager.hpp"

WinScreen::WinScreen() {
    MenuScreenType = Velto::UI::MenuScreenType::Victory;
}

WinScreen::WinScreen(Setup setup) : WinScreen() {
    _coinAddDelay = setup.CoinAddDelay;
    _rewardedLevelCoins = setup.RewardedLevelCoins;
    _continueButton = setup.ContinueButton;
    _multiplierValue = setup.MultiplierValue;
    _continueButtonDelay = setup.ContinueButtonDelay;
    _multiplyButton = setup.MultiplyButton;
    _multiplyIcon = setup.MultiplyIcon;
}

void WinScreen::Start() {
    // Until this runs _multiplier is 0, and AddCoins(true) would count down to 0 and pass a
    // negative amount to SetCurrency.
    _multiplier = Velto::Data::DataManager::Instance().Data().RewardMultiplierValue;
    Engine::SetTextIfLive(_multiplierValue, "x" + std::to_string(_multiplier));
}

void WinScreen::OnWillShow() {
    MenuScreen::OnWillShow();
    if (Velto::Data::DataManager::Instance().Data().ShowInterstitialAds)
        AdsManager::Instance().ShowInterstitialAd();
    LevelAttempt::Run(*this, AddCoins(false));
}

Engine::Routine WinScreen::AddCoins(bool reward) {
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const Velto::Data::Level* level = data.GetLevelData(GameManager::Instance().GetCurrentGameLevel());
    // A level without a reward (the lookups log why) counts and pays nothing, but still moves on.
    std::optional<int32_t> levelReward =
        level != nullptr ? data.GetVictoryReward(level->VictoryRewardType) : std::nullopt;
    int64_t total = levelReward.value_or(0);
    int64_t start = 0;
    Velto::Core::Duration duration(_coinAddDelay, true);
    if (reward) {
        Engine::SetActiveIfLive(_multiplyButton, false);
        // The multiplied run counts on from what the plain run pays: a reward of 50 and a
        // multiplier of 3 count from 50 to 150.
        start = total;
        total = total * _multiplier;
    }
    while (!duration.IsDone()) {
        float counted = Velto::Core::Mathfx::Hermite(static_cast<float>(start), static_cast<float>(total),
                                                     duration.Progress01());
        Engine::SetTextIfLive(_rewardedLevelCoins, std::to_string(static_cast<int64_t>(std::floor(counted))));
        co_await Engine::WaitForNextFrame{};
    }
    // The loop ends without drawing the finished state, and float steps cannot hold each whole
    // number above 16777216, so the exact total is written last.
    Engine::SetTextIfLive(_rewardedLevelCoins, std::to_string(total));
    // Only the difference is paid, 150 - 50 = 100 in the example above, because the plain run pays
    // the first 50 itself.
    int64_t amount = reward ? total - start : total;
    GameManager::Instance().SetCurrency(Velto::Currency::CurrencyType::Soft, static_cast<int32_t>(amount));
    if (reward)
        co_return;
    co_await Engine::WaitForSeconds{_continueButtonDelay};
    ToggleNextLevelButton(true);
}

void WinScreen::ToggleNextLevelButton(bool active) {
    Engine::SetActiveIfLive(_continueButton, active);
    if (!active)
        Engine::SetActiveIfLive(_multiplyButton, true);
}

void WinScreen::ShowRewardAd() {
    ::Stats& stats = Velto::Player::Profile::Instance().State().Stats;
    if (stats.ClaimedFreeCoins) {
        DisplayRewardAd(true);
        return;
    }
    // The flag is set before the claim starts, so another press during the count-up takes the ad
    // path.
    stats.ClaimedFreeCoins = true;
    ClaimRewardForFree();
}

void WinScreen::ClaimRewardForFree() {
    // No ad is shown on this path, yet the UIManager is told of a watched one before the coins are
    // counted.
    Velto::UI::UIManager::Instance().WatchedRewardAd(true);
    LevelAttempt::Run(*this, AddCoins(true));
}

void WinScreen::DisplayRewardAd(bool isItCoins) {
    AdsManager::Instance().ShowRewardedAd(isItCoins);
}

void WinScreen::ReplaceMultiplicationIcon(bool setFree) {
    Engine::Image* icon = _multiplyIcon.Get();
    if (icon == nullptr)
        return;
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    Velto::UI::UIManager::ShowPicture(*icon, setFree ? data.FreeIcon : data.MultiplyIcon);
}
